#pragma once
// The bank layout of Itaú (341): the nosso número check digit (DAC), bar
// code and slip fields, CNAB 400 remittance records (direct portfolios
// included) and CNAB 240 remittance records, both return readers, and the
// occurrence, reason and settlement-channel tables.
//
// A portfolio that is not a number of up to three digits is refused: it
// would give a bar code of other than 44 digits.

#include "boleto/VOZaBoleto.h"

class TVOZaBancoItau : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoItau(TVOZaBanco* AOwner);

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
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  void GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) override;
  QString GerarRegistroTransacao240(TVOZaTitulo& Titulo) override;
  void GerarRegistroTrailler400(QStringList& ARemessa) override;
  QString GerarRegistroTrailler240(QStringList& ARemessa) override;
  void LerRetorno400(const QStringList& ARetorno) override;
  void LerRetorno240(const QStringList& ARetorno) override;

  // The text of a settlement-channel code of the CNAB 400 return (trimmed,
  // any letter case); empty for a code not listed.
  QString CodigoLiquidacao_Descricao(const QString& CodLiquidacao) const;
  // The message record ("62") of a direct-portfolio title, preceded by a
  // line break; empty when the title has no message.
  QString MontarRegistroMensagens(const TVOZaTitulo& Titulo, const QStringList& ARemessa);

  // The movement code of the last title written in CNAB 240.
  const QString& TipoOcorrenciaRemessa() const { return fTipoOcorrenciaRemessa; }

 private:
  // The detail records and the sum of the titles of the CNAB 240 batch
  // being written live in the remittance totals, which the header resets.
  QString fTipoOcorrenciaRemessa;
};
