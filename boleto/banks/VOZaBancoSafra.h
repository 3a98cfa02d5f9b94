#pragma once
// The bank layout of Banco Safra (422): the nosso número of 9 digits with
// its modulus-11 digit, the bar code with agency, account and nosso número,
// the slip fields, the CNAB 400 remittance and return, and the occurrence
// and motive tables.  The trailer's totals are the remittance's own: the
// header resets them.

#include "boleto/VOZaBoleto.h"

class TVOZaBancoSafra : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoSafra(TVOZaBanco* AOwner);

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

 private:
  int FNumeroRemessa = 0;
};
