#pragma once
// The bank layout of HSBC (399): registered collection ("CSB", a 5-digit
// nosso número with the convênio and one check digit) and collection
// without registration ("CNR", 13 digits with a three-character check group
// bound to the due date), the bar code of each product, the CNAB 400
// remittance and return, the CNAB 240 return and the code tables.
//
// The CNAB 400 remittance carries the 11 digits of a CSB nosso número: a
// CNR title is refused, never cut.  The beneficiary is taken from a return
// only when the component reads it from the return (LeCedenteRetorno).

#include "boleto/VOZaBoleto.h"
#include "boleto/engine/VOZaCNAB.h"

#include <vector>

// What the layouts of Banco do Nordeste and Bic share with HSBC's.
namespace VOZaHSBC {

// A return code and its occurrence kind, searched from the top both ways:
// a code's first row gives its kind, a kind's first row its code.
struct TCodigoRetorno {
  int Codigo;
  TVOZaTipoOcorrencia Tipo;
};
// HSBC's return codes.
const std::vector<TCodigoRetorno>& CodigosRetorno();
// The rows of Linhas without the codes Sem, followed by Mais.
std::vector<TCodigoRetorno> Alterar(const std::vector<TCodigoRetorno>& Linhas, std::vector<int> Sem,
                                    const std::vector<TCodigoRetorno>& Mais);
TVOZaTipoOcorrencia Tipo(const std::vector<TCodigoRetorno>& Linhas, int Codigo);
// Two digits; Padrao for a kind without a row.
QString Codigo(const std::vector<TCodigoRetorno>& Linhas, TVOZaTipoOcorrencia Tipo, int Padrao);

// HSBC's occurrence texts by code, and the texts Banco do Nordeste and Bic
// share (without 31 and 38, with 33).
const std::vector<VOZaCNAB::TMotivo>& Descricoes();
const std::vector<VOZaCNAB::TMotivo>& DescricoesNordesteBic();
// The text of a code; empty when the code has none.
QString Descricao(const std::vector<VOZaCNAB::TMotivo>& Descricoes, const QString& Codigo);

// The remittance codes of the CNAB 400 detail, both ways.
const VOZaCNAB::TTabelaRemessa& Movimento400();
// Whole days of a protest in two digits; more than 99 do not fit the
// remittance and are refused.
QString DiasProtesto(int Dias, const TVOZaTitulo& Titulo);
// The motive texts of the three banks.
QString DescricaoMotivo(TVOZaTipoOcorrencia Tipo, int CodMotivo);

}  // namespace VOZaHSBC

class TVOZaBancoHSBC : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoHSBC(TVOZaBanco* AOwner);

  QString CalcularDigitoVerificador(const TVOZaTitulo& Titulo) override;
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
  void GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) override;
  void GerarRegistroTrailler400(QStringList& ARemessa) override;
  void LerRetorno400(const QStringList& ARetorno) override;
  void LerRetorno240(const QStringList& ARetorno) override;

  // The CSB nosso número with its digit (11 characters).
  QString NossoNumeroCSB(const TVOZaTitulo& Titulo);
  // Day of the year (3 digits) and the last digit of the year; "0000"
  // without a date.
  static QString DataJuliana(const QDateTime& Data);

 private:
  QString DigitoHSBC(const QString& Documento);
};
