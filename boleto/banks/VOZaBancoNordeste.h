#pragma once
// The bank layout of Banco do Nordeste (004): the nosso número of 7 digits
// with its modulus-11 digit (weights 2 to 8), the operation code that
// stands for the portfolio, the bar code, the CNAB 400 remittance and
// return (with its 77 rejection columns) and the code tables, which are
// HSBC's with a few codes of its own.
//
// The beneficiary is taken from a return only when the component reads it
// from the return (LeCedenteRetorno).  Protest days above 99 and a
// portfolio outside the table that is not two characters are refused.

#include "boleto/VOZaBoleto.h"
#include "boleto/engine/VOZaCNAB.h"

// What Bic's layout shares with Banco do Nordeste's.
namespace VOZaNordeste {
// The document kind code of the CNAB 400 detail ("DM" 01 ...); any other
// kind is written as it stands.
QString EspecieDoc400(const QString& EspecieDoc);
// The two instruction codes, each zero-filled to two.
QString Instrucoes400(const TVOZaTitulo& Titulo);
}  // namespace VOZaNordeste

class TVOZaBancoNordeste : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoNordeste(TVOZaBanco* AOwner);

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
  QString MontarCampoCarteira(const TVOZaTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
  void GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) override;
  void GerarRegistroTrailler400(QStringList& ARemessa) override;
  void LerRetorno400(const QStringList& ARetorno) override;

  // "01" and "04" are 21, "02" and "05" 41, "06" 31, "I" 51; any other
  // portfolio stands for itself.
  static QString CarteiraToTipoOperacao(const QString& Carteira);
  // The text of the rejection motive a column (280 to 356) of the return
  // detail stands for; empty outside them.
  static QString MotivoRejeicaoColuna(int Coluna);
};
