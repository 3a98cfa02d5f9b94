#pragma once
// The bank layout of Banco Santander (033, also read as 353): the nosso
// número of 12 digits with its modulus-11 digit, the bar code with the
// beneficiary code and the issuer's portfolio, the slip fields, the CNAB
// 240 and CNAB 400 remittance records, both return readers, and the
// occurrence and motive tables.
//
// A CNAB 240 remittance numbers its segments in the order written and its
// trailers count the records written.  A return is the beneficiary's, or
// it is refused before anything is read: the beneficiary is taken from the
// file only when the component reads it from the return (LeCedenteRetorno).

#include "boleto/VOZaBoleto.h"
#include "boleto/engine/VOZaCNAB.h"

// The CNAB 240 rows of the Santander layout that other layouts share.
namespace VOZaSantander {

// The movement code of a title's segments.
const VOZaCNAB::TTabelaRemessa& Movimento240();
// The species code of segment P: "DM" and the other names (trimmed) or one
// of the codes as it stands; anything else raises.
QString Especie240(const QString& EspecieDoc);
// The interest code, date (ddmmyyyy) and value of segment P: without an
// interest value "3" and zeros; code "2" writes the bank's rate.
struct TJuros240 {
  QString Codigo, Data, Valor;
};
TJuros240 Juros240(TVOZaBancoClass& Banco, const TVOZaTitulo& Titulo);
// The discount code of segment P ("0" for the kinds without a code).
QString CodigoDesconto240(TVOZaTipoDesconto Tipo);
// The protest and write-off instructions, trimmed and completed on the
// title, with the days of each (two digits); a write-off code other than
// "1", "2" or "3" raises.
struct TPrazos240 {
  QString DiasProtesto, DiasBaixa;
};
TPrazos240 Prazos240(TVOZaTitulo& Titulo);

}  // namespace VOZaSantander

class TVOZaBancoSantander : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoSantander(TVOZaBanco* AOwner);

  QString CalcularDigitoVerificador(const TVOZaTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
  QString TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) override;
  using TVOZaBancoClass::CodMotivoRejeicaoToDescricao;
  QString CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
  QString MontarCodigoBarras(const TVOZaTitulo& Titulo) override;
  // Also writes the portfolio of the title as the bank knows it: 4 as
  // "102", 5 as "101", 6 as "201".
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
