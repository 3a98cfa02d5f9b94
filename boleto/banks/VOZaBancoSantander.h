#pragma once
// The bank layout of Banco Santander (033, also read as 353): the nosso
// número of 12 digits with its modulus-11 digit, the bar code with the
// beneficiary code and the issuer's portfolio, the slip fields, the CNAB
// 240 and CNAB 400 remittance records, both return readers, and the
// occurrence and motive tables.
//
// A CNAB 240 remittance numbers its segments in the order written and its
// trailers count the records written.  A return is the beneficiary's, or
// it is refused before anything is read: the beneficiary is taken from the
// file only when the component reads it from the return (LeCedenteRetorno).

#include "boleto/VOZaBoleto.h"

class TVOZaBancoSantander : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoSantander(TVOZaBanco* AOwner);

  QString CalcularDigitoVerificador(const TVOZaTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
  QString TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) override;
  using TVOZaBancoClass::CodMotivoRejeicaoToDescricao;
  QString CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
  QString MontarCodigoBarras(const TVOZaTitulo& Titulo) override;
  // Also writes the portfolio of the title as the bank knows it: 4 as
  // "102", 5 as "101", 6 as "201".
  QString MontarCampoNossoNumero(const TVOZaTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  void GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) override;
  QString GerarRegistroTransacao240(TVOZaTitulo& Titulo) override;
  void GerarRegistroTrailler400(QStringList& ARemessa) override;
  QString GerarRegistroTrailler240(QStringList& ARemessa) override;
  void LerRetorno400(const QStringList& ARetorno) override;
  void LerRetorno240(const QStringList& ARetorno) override;
};
