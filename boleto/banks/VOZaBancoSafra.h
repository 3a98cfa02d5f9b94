#pragma once
// The bank layout of Banco Safra (422): the nosso número of 9 digits with
// its modulus-11 digit, the bar code with agency, account and nosso número,
// the slip fields, the CNAB 240 and CNAB 400 remittances and returns, and
// the occurrence and motive tables.  The trailers' totals are the
// remittance's own: the header resets them, and a title that is refused
// counts in none of them.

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
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  void GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) override;
  QString GerarRegistroTransacao240(TVOZaTitulo& Titulo) override;
  void GerarRegistroTrailler400(QStringList& ARemessa) override;
  QString GerarRegistroTrailler240(QStringList& ARemessa) override;
  void LerRetorno400(const QStringList& ARetorno) override;
  void LerRetorno240(const QStringList& ARetorno) override;

  // The kinds of collection a CNAB 240 batch counts: simple, linked,
  // secured and discounted.
  static constexpr int kCobrancas240 = 4;

 private:
  int FNumeroRemessa = 0;
  // The CNAB 240 batch being written: the segments so far and, for each
  // kind of collection, the titles and the sum of their values.
  int FSequencia = 0;
  int FQuantidadeCobranca[kCobrancas240] = {};
  Currency FValorCobranca[kCobrancas240];
};
