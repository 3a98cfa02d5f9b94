#pragma once
// The bank layout of CrediSIS (097): the nosso número of 6 digits with its
// modulus-11 digit, the printed field of bank, digit, agency, agreement and
// number that is also the bar code's free field, the slip fields, the
// CNAB 400 remittance (a detail by the size of the agreement and a fine
// record per title) with its two return readers, and the CNAB 240
// remittance (segments P, Q and R per title) and return.

#include "boleto/VOZaBoleto.h"

class TVOZaBancoCredisis : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoCredisis(TVOZaBanco* AOwner);

  QString CalcularDigitoVerificador(const TVOZaTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
  QString TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) override;
  using TVOZaBancoClass::CodMotivoRejeicaoToDescricao;
  QString CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) override;
  QString MontarCodigoBarras(const TVOZaTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TVOZaTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) override;
  QString MontarCampoCarteira(const TVOZaTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  // Sets the title's Instrucao1 to "07" when it has no protest after its due date.
  void GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) override;
  // Rewrites the title's species as its code ("DMI" becomes "03").
  QString GerarRegistroTransacao240(TVOZaTitulo& Titulo) override;
  void GerarRegistroTrailler400(QStringList& ARemessa) override;
  QString GerarRegistroTrailler240(QStringList& ARemessa) override;
  void LerRetorno400(const QStringList& ARetorno) override;
  void LerRetorno240(const QStringList& ARetorno) override;

  // The nosso número joined to the agreement, as the CNAB 400 detail writes it.
  QString MontarNossoNumeroConvenio(const TVOZaTitulo& Titulo);

 private:
  // Agreements of up to 6 characters (Sete false) and longer ones.
  void LerRetorno400Convenio(const QStringList& ARetorno, bool Sete);
};
