#pragma once
// The bank layout of Citibank (745): nosso número check digit, bar code and
// slip fields, and the CNAB 240 remittance (file and batch headers, segments
// P and Q, trailers).  Citibank sends no return this layout reads.

#include "boleto/VOZaBoleto.h"

class TVOZaBancoCitiBank : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoCitiBank(TVOZaBanco* AOwner);

  QString CalcularDigitoVerificador(const TVOZaTitulo& Titulo) override;
  QString MontarCodigoBarras(const TVOZaTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TVOZaTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  QString GerarRegistroTransacao240(TVOZaTitulo& Titulo) override;
  QString GerarRegistroTrailler240(QStringList& ARemessa) override;
};
