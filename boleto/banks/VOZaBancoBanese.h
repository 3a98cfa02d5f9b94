#pragma once
// The bank layout of Banese (047): the nosso número of 9 digits with its
// modulus-11 digit over the agency, the bar code whose free field is the
// bank's ASBACE key, the slip fields, the CNAB 400 remittance and return
// (shared with Banestes), the CNAB 240 remittance of one batch with
// segments P, Q and R per title and its return.
//
// The beneficiary is taken from a return only when the component reads it
// from the return (LeCedenteRetorno); otherwise the file must be its own.

#include "boleto/VOZaBoleto.h"

class TVOZaBancoBanese : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoBanese(TVOZaBanco* AOwner);

  QString CalcularDigitoVerificador(const TVOZaTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
  QString TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) override;
  using TVOZaBancoClass::CodMotivoRejeicaoToDescricao;
  QString CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) override;
  // Also keeps the title's ASBACE key (ASBACE).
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

  // The 25-digit ASBACE key: agency (2), account and its digit (9), the
  // printed nosso número (9), "047" and the two ASBACE check digits.  A
  // beneficiary or number that does not give 2, 9 and 9 digits is refused.
  QString CalcularCampoASBACE(const TVOZaTitulo& Titulo);
  // The channel a title was paid through, by the return's code.
  QString CodigoLiquidacao_Descricao(int CodLiquidacao) const;
  // The key of the last bar code built, in groups of 4-4-4-4-4-4-1.
  QString ASBACE() const;

 private:
  // The batch being written: its titles' total, segments and titles.
  Currency fValorTotalDocs;
  int fQtRegLote = 0;
  int fRegLote = 0;
  QString fASBACE;
};
