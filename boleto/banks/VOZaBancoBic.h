#pragma once
// The bank layout of Bic Banco's slips collected through Bradesco (237):
// the nosso número of 6 digits with the slip's check digit (a digit or "P")
// and the file's, the bar code, the CNAB 400 remittance to Bic (320) with
// two detail records per title, and the code tables, which are HSBC's with
// codes of its own.  It reads no return files.
//
// Fields the remittance cannot hold at their width (the transmission code,
// a portfolio other than 09, a document kind) are refused, never cut.

#include "boleto/VOZaBoleto.h"

class TVOZaBancoBic : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoBic(TVOZaBanco* AOwner);

  QString CalcularDigitoVerificador(const TVOZaTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
  QString TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) override;
  using TVOZaBancoClass::CodMotivoRejeicaoToDescricao;
  QString CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
  QString MontarCodigoBarras(const TVOZaTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TVOZaTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
  void GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) override;
  void GerarRegistroTrailler400(QStringList& ARemessa) override;

  // The check digit of the nosso número in the remittance file: modulus 11
  // (weights 2 to 9) of the modality and the number; "1" for remainders 0
  // and 10, "0" for 1.
  QString CalcularDigitoVerificadorArquivo(const TVOZaTitulo& Titulo);
};
