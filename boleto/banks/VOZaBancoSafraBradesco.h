#pragma once
// The bank layout of Banco Safra (422) slips registered and paid through
// Bradesco (237): the nosso número of 9 digits with its modulus-11 digit
// (weights 2 to 7, "P" for remainder 1) over portfolio, the document's year
// and the number; Bradesco's bar code; Safra's CNAB 400 remittance and
// return; the occurrence and motive tables.
//
// The year of the digit, the bar code and the box is the year of the
// title's DataDocumento, so a slip does not change after New Year.  The
// trailer's totals are the remittance's own: the header resets them.

#include "boleto/VOZaBoleto.h"

class TVOZaBancoSafraBradesco : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoSafraBradesco(TVOZaBanco* AOwner);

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
  void LerRetorno400(const QStringList& ARetorno) override;

  // The remittance number of the last header.
  int NumeroRemessa() const { return FNumeroRemessa; }

 private:
  int FNumeroRemessa = 0;
};
