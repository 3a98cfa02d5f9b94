#pragma once
// The bank layout of Banrisul (041): the nosso número of 8 digits with its
// two ASBACE check digits, the bar code whose free field is an ASBACE key
// with its digits, the slip fields, the CNAB 400 and CNAB 240 remittance
// records, both return readers, and the occurrence and motive tables.
//
// A return is the beneficiary's, or it is refused before anything is read:
// the beneficiary is taken from the file only when the component reads it
// from the return (LeCedenteRetorno).

#include "boleto/VOZaBoleto.h"

class TVOZaBanrisul : public TVOZaBancoClass {
 public:
  explicit TVOZaBanrisul(TVOZaBanco* AOwner);

  TVOZaTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
  QString TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) override;
  QString TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) override;
  using TVOZaBancoClass::CodMotivoRejeicaoToDescricao;
  // The motive as read (two characters): "AA" and "A4" have texts of their
  // own for some kinds; any other reads as a number (0 when it is none).
  QString CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, const QString& CodMotivo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
  QString MontarCodigoBarras(const TVOZaTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TVOZaTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  void GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) override;
  QString GerarRegistroTransacao240(TVOZaTitulo& Titulo) override;
  void GerarRegistroTrailler400(QStringList& ARemessa) override;
  // Numbers the segments of the list in the order written (their "*****")
  // and counts them.
  QString GerarRegistroTrailler240(QStringList& ARemessa) override;
  void LerRetorno400(const QStringList& ARetorno) override;
  void LerRetorno240(const QStringList& ARetorno) override;

  // The two ASBACE check digits of a digit string.
  QString CalculaDigitosChaveASBACE(const QString& ChaveASBACESemDigito) const;
  // Segments R written since the CNAB 240 header.
  int QuantidadeSegmentoR() const { return FiQtdSegmentoR; }

 private:
  int FiQtdSegmentoR = 0;
};
