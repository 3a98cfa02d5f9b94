#pragma once
// The bank layout of Bradesco slips handled through the SICOOB system: the
// slip and its bar code carry Bradesco (237), the CNAB 400 files the
// correspondent 756 and BANCOOB.  The nosso número is the document's year,
// the agreement and six digits with a modulus-11 digit ("P" for remainder
// 1); the motive texts are Bradesco's.  It has no CNAB 240 layout.
//
// A return is the beneficiary's, or it is refused before anything is read:
// the beneficiary is taken from the file only when the component reads it
// from the return (LeCedenteRetorno).

#include "boleto/VOZaBoleto.h"

class TVOZaBancoBradescoSICOOB : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoBradescoSICOOB(TVOZaBanco* AOwner);

  QString CalcularDigitoVerificador(const TVOZaTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
  QString TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) override;
  using TVOZaBancoClass::CodMotivoRejeicaoToDescricao;
  QString CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
  QString MontarCodigoBarras(const TVOZaTitulo& Titulo) override;
  // Year, agreement, nosso número and digit: 12 characters.
  QString MontarCampoNossoNumero(const TVOZaTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
  void GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) override;
  void GerarRegistroTrailler400(QStringList& ARemessa) override;
  void LerRetorno400(const QStringList& ARetorno) override;
};
