#pragma once
// The bank layout of Banco ABC Brasil (246): nosso número check digit, bar
// code and slip fields, the CNAB 240 remittance (segments P, Q and R, the
// batch trailer counting the titles of each kind of wallet), the CNAB 400
// remittance (a detail and one message record per line) and the CNAB 240
// return.  A CNAB 400 return gives no titles.

#include "boleto/VOZaBoleto.h"

class TVOZaBancoABCBrasil : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoABCBrasil(TVOZaBanco* AOwner);

  QString GetLocalPagamento() const override;
  QString CalcularDigitoVerificador(const TVOZaTitulo& Titulo) override;
  // Raise "Tipo de Ocorrência de Retorno não suportada!" for a kind without a code.
  QString TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
  QString TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) override;
  using TVOZaBancoClass::CodMotivoRejeicaoToDescricao;
  QString CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, const QString& CodMotivo) override;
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
};
