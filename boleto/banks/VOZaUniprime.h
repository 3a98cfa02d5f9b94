#pragma once
// The bank layouts of the Uniprime cooperative (099) and of Cresol, whose
// slips go through Bradesco (237): nosso número check digit, bar code and
// slip fields, the CNAB 400 remittance (header, detail, messages record,
// trailer), the CNAB 400 return and, for Uniprime, the CNAB 240 return.
// Cresol is Uniprime's layout with its own header, species, fine and a few
// blank fields.

#include "boleto/VOZaBoleto.h"

class TVOZaUniprime : public TVOZaBancoClass {
 public:
  explicit TVOZaUniprime(TVOZaBanco* AOwner);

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
  void LerRetorno240(const QStringList& ARetorno) override;

 protected:
  // Cresol's variant of the records and texts.
  bool fCresol = false;
};

class TVOZaBancoCresol : public TVOZaUniprime {
 public:
  explicit TVOZaBancoCresol(TVOZaBanco* AOwner);
  // Cresol sends no CNAB 240 return.
  void LerRetorno240(const QStringList& ARetorno) override;
};
