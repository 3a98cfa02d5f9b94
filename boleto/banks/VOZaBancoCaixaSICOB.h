#pragma once
// The older layout of Caixa Econômica Federal (104), SICOB: the nosso
// número of 10 digits with its portfolio prefix ("82" without
// registration, "9" registered, or 15 digits after "8" for the electronic
// 870 convênio) and the Caixa modulus-11 digit, the beneficiary-code and
// agency-account digits (standard modulus 11), the bar code without a
// free-field digit, the CNAB 240 (three segments per title, numbered by the
// title's place) and CNAB 400 records, both return readers and the code
// tables.  Every wallet is accepted.

#include "boleto/VOZaBoleto.h"

class TVOZaCaixaEconomicaSICOB : public TVOZaBancoClass {
 public:
  explicit TVOZaCaixaEconomicaSICOB(TVOZaBanco* AOwner);

  QString GetLocalPagamento() const override;
  QString CalcularDigitoVerificador(const TVOZaTitulo& Titulo) override;
  // 15 for "SR" with an 870 convênio, 10 for "CR", else the number's length.
  int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero,
                                   const QString& Convenio) override;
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

  // The beneficiary-code digit, of agency and code (UsaAgencia) or of the
  // code's last eight characters.
  QString CalcularDVCedente(const TVOZaTitulo& Titulo, bool UsaAgencia);
  // The agency-account digit with the account of 8 (ContaCurta) or 12.
  QString CalcularDVAgenciaConta(bool ContaCurta);
  // The nosso número with its portfolio prefix (10 or 15 characters).
  QString NossoNumeroFormatado(const TVOZaTitulo& Titulo);
  // "CS" 11, "CR" 12, "SR" 14, "DE" 41, any other 11.
  static int CodigoCarteira(const QString& Carteira);
};
