#pragma once
// The bank layout of slips of Banco do Brasil (001) registered through
// SICOOB (756, the correspondent): the 17-character nosso número of
// agreement and number with its modulus-11 digit (the remainder itself),
// the bar code, the slip fields, the 240-column remittance of its own shape
// (header, segments P and Q, trailer) and its return reader; no CNAB 400.
//
// A return is the beneficiary's, or it is refused before anything is read:
// the beneficiary is taken from the file only when the component reads it
// from the return (LeCedenteRetorno).

#include "boleto/VOZaBoleto.h"

class TVOZaBancoBrasilSICOOB : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoBrasilSICOOB(TVOZaBanco* AOwner);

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
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  QString GerarRegistroTransacao240(TVOZaTitulo& Titulo) override;
  QString GerarRegistroTrailler240(QStringList& ARemessa) override;
  void LerRetorno240(const QStringList& ARetorno) override;
};
