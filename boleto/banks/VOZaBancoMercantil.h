#pragma once
// The bank layout of Banco Mercantil (389): the nosso número of 6 digits
// with its modulus-11 digit, the 15-character nosso-número block (agency,
// modality, portfolio, nosso número, digit) of the bar code, the slip and
// the remittance, and the CNAB 400 remittance.  It reads no return files.

#include "boleto/VOZaBoleto.h"

class TVOZaBancoMercantil : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoMercantil(TVOZaBanco* AOwner);

  QString CalcularDigitoVerificador(const TVOZaTitulo& Titulo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
  QString MontarCodigoBarras(const TVOZaTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TVOZaTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
  void GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) override;
  void GerarRegistroTrailler400(QStringList& ARemessa) override;

  // Agency (4), modality (2), portfolio (2), nosso número (6) and digit.
  QString MontarNossoNumeroCompleto(const TVOZaTitulo& Titulo);
};
