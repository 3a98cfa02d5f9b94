#pragma once
// The bank layout of Banestes (021): the nosso número of 8 digits with two
// modulus-11 check digits, the bar code whose free field is the bank's
// ASBACE key, the slip fields, the CNAB 400 remittance and return, and the
// occurrence and motive tables.  It has no CNAB 240 layout.
//
// A return is the beneficiary's, or it is refused before anything is read:
// the beneficiary is taken from the file only when the component reads it
// from the return (LeCedenteRetorno).

#include "boleto/VOZaBoleto.h"

class TVOZaBancoBanestes : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoBanestes(TVOZaBanco* AOwner);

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
  void GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) override;
  void GerarRegistroTrailler400(QStringList& ARemessa) override;
  void LerRetorno400(const QStringList& ARetorno) override;

  // The 25-digit ASBACE key of a title: nosso número, account, modality
  // ("4" when none), "021" and the two ASBACE check digits.
  QString CalcularCampoASBACE(const TVOZaTitulo& Titulo);
  // The key of the last bar code built, in groups of 4-4-4-4-4-4-1.
  QString ASBACE() const;
  void SetASBACE(const QString& AValue) { FASBACE = AValue; }

 private:
  QString FASBACE;
};
