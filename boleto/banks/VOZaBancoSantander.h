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
// What the shared rows of segment P read, worked out once for a title:
// PrepararValores240 sets the species (raising for an unknown one) and the
// interest code, date and value; the layout sets the rest it uses.
enum TValor240 { vAgencia, vConta, vEspecie, vJuros, vDataJuros, vValorJuros, vDiasProtesto, vDiasBaixa, kValores240 };
void PrepararValores240(TVOZaBancoClass& Banco, const TVOZaTitulo& Titulo, QStringList& Valores);
// Positions 106-224 of segment P: species, acceptance, issue date, interest,
// discount, IOF, rebate, SeuNumero, the protest instruction and its days
// (vDiasProtesto) and the write-off instruction.
std::vector<VOZaCNAB::TCampo> ValoresSegmentoP240();
// The protest instruction as it stands on the title: with a protest date
// and days, one other than 0, 1, 2, 3 or 9 becomes 1 (calendar days) or 2
// (working days) and the days are given in two digits; without them the
// instruction becomes "0" and the days "00".
QString DiasProtesto240(TVOZaTitulo& Titulo);
// The kind of collection of segment P: simple 1, linked (and vendor) 5,
// secured 3, discounted 4.
QString Cobranca240(TVOZaCaracTitulo Caracteristica);
// Positions 18-209 of segment Q: the payer and the guarantor.
std::vector<VOZaCNAB::TCampo> SacadoSegmentoQ240();
// Segment R: the fine and the first two message lines.
const VOZaCNAB::TRegistro& SegmentoR();
// The CNAB 400 header (also the header of ABC Brasil's remittance, which
// goes through Santander).
const VOZaCNAB::TRegistro& Header400();

}  // namespace VOZaSantander

class TVOZaBancoSantander : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoSantander(TVOZaBanco* AOwner);
  // Santander's CNAB 240 returns come both ways: their batch trailers count
  // the batch's records as FEBRABAN does, or only its details.
  bool LoteRetorno240PodeContarSoDetalhes() const override { return true; }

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
