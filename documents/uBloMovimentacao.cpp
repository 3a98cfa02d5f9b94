/*
 * Builds, taxes, numbers, stores, loads, cancels and finishes movements of goods. One movement is
 * held in dtoMovi: a sale or single lines fill it, AdicionarItem taxes each line and renews the
 * totals, and Gravar checks it, numbers it where its type needs that and inserts header, lines and
 * referenced notes. Two members guard that path: fItensRecusados keeps the refused lines and
 * fItensDeEntrada the direction the last line was taxed for. The mode must therefore be set before
 * the lines are added. Nothing here begins or commits a transaction, so the caller must hold one
 * around a save or a cancellation.
 */
#include "documents/uBloMovimentacao.h"
#include "documents/uEnviosNFe.h"
#include "documents/uRaizXML.h"
#include "documents/uSaidaMercadoria.h"

#include "core/UGetSerial.h"
#include "core/UColunasRegistro.h"
#include "core/ULivrosEscritos.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uBLL.h"
#include "core/uClassErrors.h"
#include "core/uHelpers.h"
#include "dfe/uValidarChave.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/records/uDtoVenda.h"
#include "sale/records/uReservaEstoque.h"

#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <set>
#include <variant>

namespace {

// ---- The columns of the movement tables and the record fields they hold ----

template <class R>
using TMembroMov = TMembroColuna<R>;
// Pairs a column name with the pointer to the record member that holds it. One table of these
// pairs gives the column list of the statement, the order of the bound values and the order in
// which a load reads them, so the three cannot drift apart.
template <class R>
using TColunaMov = TColunaRegistro<R>;

using TCamposMov = TCamposMovimentacao;
// Every header field but IdEcf and CCF: what a save writes and a load reads.
const TColunaMov<TCamposMov> kColunasMovimentacao[] = {
    {"IdTransportador", &TCamposMov::IdTransportador}, {"RNTC", &TCamposMov::RNTC},
    {"UfTransp", &TCamposMov::UfTransp},               {"aidf", &TCamposMov::Aidf},
    {"bairro", &TCamposMov::Bairro},                   {"bcICMS", &TCamposMov::BcIcms},
    {"bcICMSST", &TCamposMov::BcIcmsSt},               {"cep", &TCamposMov::Cep},
    {"chaveNFe", &TCamposMov::ChaveNfe},               {"cidade", &TCamposMov::Cidade},
    {"cidadeTransp", &TCamposMov::CidadeTransp},       {"codPais", &TCamposMov::CodPais},
    {"codcidade", &TCamposMov::Codcidade},             {"complemento", &TCamposMov::Complemento},
    {"cpfCnpj", &TCamposMov::CpfCnpj},                 {"docProprio", &TCamposMov::DocProprio},
    {"dtEmissao", &TCamposMov::DtEmissao},             {"dtMovimentacao", &TCamposMov::DtMovimentacao},
    {"emial", &TCamposMov::Emial},                     {"enderecoTransp", &TCamposMov::EnderecoTransp},
    {"especie", &TCamposMov::Especie},                 {"especieVolumes", &TCamposMov::EspecieVolumes},
    {"finNFe", &TCamposMov::FinNfe},                   {"hrEmissao", &TCamposMov::HrEmissao},
    {"hrMovimentacao", &TCamposMov::HrMovimentacao},   {"idAidf", &TCamposMov::IdAidf},
    {"idMovimentacao", &TCamposMov::IdMovimentacao},   {"idNatOp", &TCamposMov::IdNatOp},
    {"idOperador", &TCamposMov::IdOperador},           {"idPessoa", &TCamposMov::IdPessoa},
    {"idVenda", &TCamposMov::IdVenda},                 {"infAdFisco", &TCamposMov::InfAdFisco},
    {"infCpl", &TCamposMov::InfCpl},                   {"logradouro", &TCamposMov::Logradouro},
    {"marcaVolumes", &TCamposMov::MarcaVolumes},       {"modFrete", &TCamposMov::ModFrete},
    {"modoMov", &TCamposMov::ModoMov},                 {"motivoCancelamento", &TCamposMov::MotivoCancelamento},
    {"nomePessoa", &TCamposMov::NomePessoa},           {"numCCe", &TCamposMov::NumCce},
    {"numFabricacao", &TCamposMov::NumFabricacao},     {"numNF", &TCamposMov::NumNf},
    {"numeracaoVolumes", &TCamposMov::NumeracaoVolumes}, {"numero", &TCamposMov::Numero},
    {"pesoB", &TCamposMov::PesoBruto},                 {"pesoL", &TCamposMov::PesoLiquido},
    {"placaVeicTransp", &TCamposMov::PlacaveicTransp}, {"qtdeVolumes", &TCamposMov::QtdeVolumes},
    {"rgIe", &TCamposMov::Rgie},                       {"serie", &TCamposMov::Serie},
    {"somaICMSST", &TCamposMov::SomaIcmsSt},           {"stMov", &TCamposMov::StMov},
    {"telefone", &TCamposMov::Telefone},               {"textoCCe", &TCamposMov::TextoCce},
    {"totalBruto", &TCamposMov::TotalBruto},           {"totalLiquido", &TCamposMov::TotalLiquido},
    {"tpNota", &TCamposMov::TpNota},                   {"tpEmissao", &TCamposMov::TpEmissao},
    {"troco", &TCamposMov::Troco},                     {"uf", &TCamposMov::Uf},
    {"ufVeicTrans", &TCamposMov::UfVeicTrans},         {"uuId", &TCamposMov::Uuid},
    {"valAcrecimo", &TCamposMov::ValAcrecimo},         {"valCOFINS", &TCamposMov::ValCofins},
    {"valDesconto", &TCamposMov::ValDesconto},         {"valFrete", &TCamposMov::ValFrete},
    {"valICMS", &TCamposMov::ValIcms},                 {"valICMSST", &TCamposMov::ValIcmsSt},
    {"valIPI", &TCamposMov::ValIpi},                   {"valII", &TCamposMov::ValII},
    {"valOutrasDespesas", &TCamposMov::ValOutrasDespesas}, {"valPIS", &TCamposMov::ValPis},
    {"valSeguro", &TCamposMov::ValSeguro},             {"nDI", &TCamposMov::nDI},
    {"dDI", &TCamposMov::dDI},                         {"xLocDesemb", &TCamposMov::xLocDesemb},
    {"UFDesemb", &TCamposMov::UFDesemb},               {"dDesemb", &TCamposMov::dDesemb},
    {"tpViaTransp", &TCamposMov::tpViaTransp},         {"vAFRMM", &TCamposMov::vAFRMM},
    {"tpIntermedio", &TCamposMov::tpIntermedio},
};

using TItemMov = TItemMovimentacaoDto;
// Every stored line field but the aliquot code, which a save writes for
// fiscal-printer coupons only.
const TColunaMov<TItemMov> kColunasItens[] = {
    {"bcCOFINS", &TItemMov::BcCofins},
    {"bcICMS", &TItemMov::BcIcms},
    {"bcICMSST", &TItemMov::BcIcmsSt},
    {"bcIPI", &TItemMov::BcIpi},
    {"bcPIS", &TItemMov::BcPis},
    {"cancelado", &TItemMov::Cancelado},
    {"codCfop", &TItemMov::CodCfop},
    {"cstCOFINS", &TItemMov::CstCofins},
    {"cstICMS", &TItemMov::CstIcms},
    {"cstIPI", &TItemMov::CstIpi},
    {"cstPIS", &TItemMov::CstPis},
    {"idEstoque", &TItemMov::IdEstoque},
    {"idItem", &TItemMov::IdItem},
    {"idMovimentacao", &TItemMov::IdMovimentacao},
    {"idProduto", &TItemMov::IdProduto},
    {"infAdicionais", &TItemMov::InfAdicionais},
    {"med_dFab", &TItemMov::MedDFab},
    {"med_dVal", &TItemMov::MedDVal},
    {"med_nLote", &TItemMov::MedNLote},
    {"med_qLote", &TItemMov::MedQLote},
    {"med_vPMC", &TItemMov::MedVPmc},
    {"orig", &TItemMov::Orig},
    {"pAgrICMSST", &TItemMov::PAgrIcmsSt},
    {"pCOFINS", &TItemMov::PCofins},
    {"pICMS", &TItemMov::PIcms},
    {"pICMSST", &TItemMov::PIcmsSt},
    {"pIPI", &TItemMov::PIpi},
    {"pPIS", &TItemMov::PPis},
    {"pRedICMS", &TItemMov::PRedicms},
    {"pRedICMSST", &TItemMov::PRedicmsSt},
    {"pesoBruto", &TItemMov::PesoBruto},
    {"pesoLiquido", &TItemMov::PesoLiquido},
    {"qtde", &TItemMov::Qtde},
    {"qtdeDevolvida", &TItemMov::QtdedeVolvida},
    {"subTotal", &TItemMov::Subtotal},
    {"tipo", &TItemMov::Tipo},
    {"vCOFINS", &TItemMov::VCofins},
    {"vICMS", &TItemMov::VIcms},
    {"vICMSST", &TItemMov::VIcmsSt},
    {"vIPI", &TItemMov::VIpi},
    {"vPIS", &TItemMov::VPis},
    {"valAcrecimo", &TItemMov::ValAcrescimo},
    {"valDesconto", &TItemMov::ValDesconto},
    {"valFrete", &TItemMov::ValFrete},
    {"valOutrasDespesas", &TItemMov::ValOutrasDespesas},
    {"valSeguro", &TItemMov::ValSeguro},
    {"valUn", &TItemMov::ValUn},
    {"veic_tpOperacao", &TItemMov::VeicTpOperacao},
    {"veic_chassi", &TItemMov::VeicChassi},
    {"veic_codCor", &TItemMov::VeicCodCor},
    {"veic_descCor", &TItemMov::VeicDesccor},
    {"veic_numSerie", &TItemMov::VeicNumSerie},
    {"veic_numMotor", &TItemMov::VeicNumMotor},
    {"veic_tpPintura", &TItemMov::VeicTpPintura},
    {"veic_potencia", &TItemMov::VeicPotencia},
    {"veic_cilindrada", &TItemMov::VeicCilindrada},
    {"veic_tpCombustivel", &TItemMov::VeicTpCombustivel},
    {"veic_anoModelo", &TItemMov::VeicAnoModelo},
    {"veic_anoFabricacao", &TItemMov::VeicAnoFabricacao},
    {"veic_tpVeiculo", &TItemMov::VeicTpVeiculo},
    {"veic_especieVeiculo", &TItemMov::VeicEspecieVeiculo},
    {"veic_corDENETRAN", &TItemMov::VeicCorDenatran},
    {"veic_lotacao", &TItemMov::VeicLotacao},
    {"veic_codMarcaModelo", &TItemMov::VeicCodMarcaModelo},
    {"veic_cmt", &TItemMov::VeicCmt},
    {"veic_distEntreEixos", &TItemMov::VeicDistEntreEixos},
    {"nAdicao", &TItemMov::nAdicao},
    {"nSeqAdic", &TItemMov::nSeqAdic},
    {"cFabricante", &TItemMov::cFabricante},
    {"pFCPUFDest", &TItemMov::PFCPUFDest},
    {"pICMSUFDest", &TItemMov::PICMSUFDest},
    {"bcII", &TItemMov::bcII},
    {"vDespAdu", &TItemMov::vDespAdu},
    {"vII", &TItemMov::vII},
    {"vIOF", &TItemMov::vIOF},
    {"comb_cProdANP", &TItemMov::Comb_cProdANP},
    {"comb_CODIF", &TItemMov::Comb_CODIF},
};


// Default for the additional information of a note when Empresa.CRT is 1. It is used when the sale
// has no text of its own and the setting infCplNFe is absent.
const QString kTextoSimples = QStringLiteral(
    "EMPRESA OPTANTE PELO SIMPLES NACIONAL.\r\nDOCUMENTO FISCAL NÃO GERA DIREITO A CRÉDITO FISCAL DE ICMS.");

// A CST as the enabling rule takes it: its number, 0 when not numeric.
int NumeroCST(const QString& cst) { return cst.trimmed().toInt(); }

// AdicionarItem asks this before it copies a tax base: rates and values are copied in any case, a
// base only when the CST enables its field. Field 1 goes with the base of the ICMS, 6 with the
// ICMSST, 21 with the PIS, 25 with the COFINS and 18 with the IPI.
bool CampoDaSaida(const QString& cst, int campo) { return CampoHabilitadoPorCST(NumeroCST(cst), campo, QStringLiteral("S"), false); }

// The model of the documents the program numbers itself; 0 for the others.
int ModeloDoTipo(const QString& tpNota) {
  // A text that matches no type leaves t empty. An empty optional equals none of the three values,
  // so such a text ends at 0 like the types without a model.
  const std::optional<TTipoNota> t = EnumDoCodigo<TTipoNota>(tpNota);
  if (t == TTipoNota::tnNFe) return 55;
  if (t == TTipoNota::tnNFCe) return 65;
  if (t == TTipoNota::tnCFe) return 59;
  return 0;
}

// Reads the whole trimmed text as a number or raises, with nome saying which value was wrong. For
// example " 12 " gives 12, while an empty text and "1A" raise; a plain toInt would turn both into
// 0 without a word.
int InteiroDoTexto(const QString& texto, const QString& nome) {
  bool ok = false;
  const int v = texto.trimmed().toInt(&ok);
  if (!ok) throw EParamError(QStringLiteral("'%1' não é um número válido para %2.").arg(texto, nome));
  return v;
}

// A statement that changed no row of that movement: the movement is gone.
void ExigirMovimentacao(QSqlDatabase conector, const QSqlQuery& q, std::int64_t id) {
  // No affected row is not yet proof that the movement is missing, because the server can report 0
  // for an update that writes the values the row already has. The query below separates the two
  // cases, so cancelling a movement that is cancelled already does not raise.
  if (q.numRowsAffected() > 0) return;
  QSqlQuery existe(conector);
  ExecutarSQLPreparado(existe, QStringLiteral("SELECT 1 FROM movimentacao WHERE idMovimentacao = ?"), {qlonglong(id)});
  if (!existe.next()) throw Exception(QStringLiteral("A movimentação %1 não existe (apagada por outra estação?).").arg(id));
}

// How the questions of the months' books name a movement.
QString NomeDocumento(const QString& tpNota, const QVariant& numNF, std::int64_t id) {
  // Falls back on the id when there is no number. Type NFe with number 120 gives "O documento NFe
  // 120"; an empty type, no number and id 45 give "O documento da movimentação 45". A 0 would be
  // printed as a number, which is why Gravar passes a null QVariant for a note without one.
  const QString numero = numNF.isNull() || numNF.toString().trimmed().isEmpty() ? QString::number(id) : numNF.toString();
  return QStringLiteral("O documento %1 %2").arg(tpNota.isEmpty() ? QStringLiteral("da movimentação") : tpNota, numero);
}

// The stock rows an issued movement's lines will change, locked at once in
// the order of their products before the first line is written.  The item
// triggers lock them line by line, in the order of the document; two tills
// selling the same products in another order would each hold one row the
// other waits for, and the server would refuse one of the sales.
void TravarEstoqueDosItens(QSqlDatabase conector, const TMovimentacao& m) {
  // The set sorts the products and drops repeats: lines of products 9, 4 and 9 are locked as 4,
  // then 9. Lines without a product id have no stock row to lock and are left out.
  std::set<std::int64_t> produtos;
  for (const auto& i : m.Itens)
    if (i->IdProduto > 0) produtos.insert(i->IdProduto);
  if (produtos.size() < 2) return;  // one row has no order to keep
  ReservaEstoque::TravarEstoque(conector, produtos);
}

// The freight over the lines by their value to the cent, the last taking
// the rest (all of it on the last when the lines are worth nothing).
std::vector<Currency> FretePorLinha(Currency frete, const std::vector<const TItemVendaDto*>& linhas) {
  // Ten of freight over three lines of 50.00 gives 10 x 50 / 150 = 3.33 to the first two, and the
  // last takes 10.00 - 6.66 = 3.34, so the shares add up to the freight exactly.
  std::vector<Currency> r(linhas.size());
  // The code below writes to r.back(), which needs at least one line.
  if (linhas.empty() || frete == Currency()) return r;
  Currency base;
  for (const TItemVendaDto* l : linhas) base += l->GetSubTotal(false);
  Currency dado;
  for (size_t k = 0; k + 1 < linhas.size(); ++k) {
    // Lines worth nothing would mean a division by zero. Leaving the loop keeps their shares at
    // zero, and the last line then takes the whole freight.
    if (base <= Currency()) break;
    r[k] = Currency::FromDoubleABNT(frete.ToDouble() * linhas[k]->GetSubTotal(false).ToDouble() / base.ToDouble(), 2);
    dado += r[k];
  }
  r.back() = frete - dado;
  // Shares rounded up one by one can pass a small freight over many lines:
  // then each line takes the rounded running share less the one before it,
  // never below zero, the last still taking the rest.
  if (r.back() < Currency() && base > Currency()) {
    // Take 0.03 over five equal lines. Each share of 0.006 rounds to 0.01, four of them make 0.04
    // and the last would get -0.01. The running shares are 0.01, 0.01, 0.02, 0.02 and 0.03, so the
    // lines get 0.01, 0.00, 0.01, 0.00 and 0.01, which is 0.03 again.
    Currency acumulado, antes;
    for (size_t k = 0; k < linhas.size(); ++k) {
      acumulado += linhas[k]->GetSubTotal(false);
      const Currency ate = k + 1 < linhas.size()
                               ? Currency::FromDoubleABNT(frete.ToDouble() * acumulado.ToDouble() / base.ToDouble(), 2)
                               : frete;
      r[k] = ate - antes;
      antes = ate;
    }
  }
  return r;
}

}  // namespace

// The statements a business object runs many times, prepared once on the
// session the connection has (again after a reconnection).
struct TMovimentacaoBlo::TConsultas {
  // The product's tax data, then the inserts of the header, of a line and of a referenced note.
  // The methods that use them call Preparar first and bind the values afterwards.
  TConsultaMantida produto, insereMov, insereItem, insereRef;
};

TMovimentacaoBlo::TMovimentacaoBlo(QSqlDatabase conector)
    : fConector(std::move(conector)), dtoMovi(std::make_unique<TMovimentacao>()), fConsultas(std::make_unique<TConsultas>()) {
  // isValid tells that the connection has a driver, not that it is open; a closed one fails later,
  // at its first statement.
  if (!fConector.isValid()) throw EParamError(QStringLiteral("Informe um conector"));
}

// A refused line ends the construction with an exception, so the caller gets either a movement
// with the sale's goods or no object. A sale without goods is not refused here but left to the
// check for lines in Gravar.
TMovimentacaoBlo::TMovimentacaoBlo(QSqlDatabase conector, TVendaDto* venda, TTipoNota tipo)
    : TMovimentacaoBlo(std::move(conector)) {
  const TReturnBoolean r = SetVenda(venda, tipo);
  if (r.HasError) throw Exception(r.Mensage);
}

// Defined here because fConsultas deletes a TConsultas, whose definition only this source file
// has.
TMovimentacaoBlo::~TMovimentacaoBlo() = default;

// The time of day for the whole class: with fRelogio set, issue dates, exit times and the checks
// of the books follow that clock instead of the system's.
QDateTime TMovimentacaoBlo::Agora() const { return fRelogio ? fRelogio() : QDateTime::currentDateTime(); }


void TMovimentacaoBlo::SetRegistro(std::unique_ptr<TMovimentacao> registro) {
  // Takes ownership of the record. A null becomes an empty movement, because the other methods use
  // dtoMovi without a check. The two marks speak of the lines of the record being replaced and go
  // with it, so the direction of lines that arrive inside the new record is unknown until
  // AdicionarItem adds another.
  dtoMovi = registro ? std::move(registro) : std::make_unique<TMovimentacao>();
  fItensDeEntrada.reset();
  fItensRecusados.clear();
}

// The type lives in the record as text and is decoded at each call, so there is no second copy to
// keep in step. A text that is no known code gives an empty optional; the same holds for Modo.
std::optional<TTipoNota> TMovimentacaoBlo::Tipo() const { return EnumDoCodigo<TTipoNota>(dtoMovi->TpNota); }
void TMovimentacaoBlo::SetTipo(TTipoNota tipo) { dtoMovi->TpNota = Codigo(tipo); }
std::optional<TModoMov> TMovimentacaoBlo::Modo() const { return EnumDoCodigo<TModoMov>(dtoMovi->ModoMov); }
void TMovimentacaoBlo::SetModo(TModoMov modo) { dtoMovi->ModoMov = Codigo(modo); }
void TMovimentacaoBlo::SetFinNFe(int finNFe) { dtoMovi->FinNfe = finNFe; }
void TMovimentacaoBlo::Clear() {
  dtoMovi->Clear();
  fItensDeEntrada.reset();
  fItensRecusados.clear();
}

// ---- From a sale ----

TReturnBoolean TMovimentacaoBlo::SetVenda(TVendaDto* venda, TTipoNota tipo) {
  // Fills the held movement from the sale: header, customer, then one taxed line for each of its
  // goods. Nothing is stored until Gravar. A refused line comes back as an error in the result,
  // while a null sale raises.
  if (!venda) throw EParamError(QStringLiteral("Informe a venda"));
  TReturnBoolean r;
  TMovimentacao& m = *dtoMovi;
  const QDateTime agora = Agora();
  SetTipo(tipo);
  // Without a logged operator the movement gets operator 0; a login that is not a number raises
  // instead of being stored as 0.
  m.IdOperador = IdOperadorLogado.trimmed().isEmpty() ? 0 : InteiroDoTexto(IdOperadorLogado, QStringLiteral("o operador"));
  m.IdVenda = venda->IdVenda;
  // Marks the document as the company's own. Gravar and Finalizar read this mark to tell it from
  // another issuer's note, whose day of entry may still be moved.
  m.DocProprio = QStringLiteral("S");
  m.DtEmissao = agora.date();
  m.HrEmissao = agora.time();
  // The sale's own text wins over the setting, and the setting over its default.
  m.InfCpl = !venda->Obs.isEmpty()
                 ? venda->Obs
                 : GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("infCplNFe"),
                             Empresa.CRT == 1 ? kTextoSimples : QString(), fConector)
                       .toString();
  // Must be set before the lines are added, since AdicionarItem hands the freight mode to the
  // calculation of each one.
  m.ModFrete = 0;
  m.Uuid = GerarUUID(fConector);
  if (const TPessoaDto* c = venda->Cliente) {
    m.IdPessoa = c->Idpessoa();
    m.CpfCnpj = c->Cpfcnpj();
    m.NomePessoa = c->Razaosocial();
    m.Emial = c->Email();
    m.Telefone = c->Tel();
    m.CodPais = c->Codpais();
    m.Uf = c->Uf();
    m.Codcidade = c->Codcidade();
    m.Cidade = c->Cidade();
    m.Bairro = c->Bairro();
    m.Logradouro = c->Logradouro();
    m.Numero = c->Numero();
    m.Complemento = c->Complemento();
    m.Cep = c->Cep();
    // The registration is taken over for a customer of type J alone; for another type the field
    // keeps what the record held.
    if (c->Tipo() == QLatin1String("J")) m.Rgie = c->Rgie();
  }
  m.IdNatOp = GetConfig(QStringLiteral("NFCe"), QStringLiteral("natOp"), 0, fConector).toInt();
  // A first value for the lines. For the coupon types AdicionarItem puts the product's or the
  // aliquot's own code in its place, so this setting is what remains on the other types.
  const QString cfop = GetConfig(QStringLiteral("NFCe"), QStringLiteral("cfop"), QStringLiteral("5102"), fConector).toString();
  // Read once here and passed along, so that a long sale does not query the setting for each line
  // as AddItem does.
  const bool obrigadoSpedA = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ObrigadoSPEDA"), true, fConector).toBool();

  m.Itens.Clear();
  // CalcularTotais leaves this total alone. It is summed in the loop below and has to start from
  // zero, or a second call would add to the first.
  m.ValAcrecimo = Currency();
  // The sale's freight goes on its goods, each line's share by its value.
  std::vector<const TItemVendaDto*> mercadorias;
  // Cancelled lines and lines of type S drop out before the freight is shared. The loop below then
  // walks the same list the shares were made from, and n picks the right share for each line.
  for (const auto& l : venda->Itens)
    if (l->Cancelado != QLatin1String("S") && l->Tipo != QLatin1String("S")) mercadorias.push_back(l.get());
  const std::vector<Currency> fretes = FretePorLinha(venda->Frete, mercadorias);
  // A coupon's lines keep their surcharge in the other expenses alone: its
  // grouping into a note adds both columns.
  const bool cupom = tipo == TTipoNota::tnCF || tipo == TTipoNota::tnCFe || tipo == TTipoNota::tnNFCe;
  TReturnInteger item;
  // Set by hand for a sale without goods: the loop does not run then, and the result copied from
  // item below must not be an error.
  item.HasError = false;
  size_t n = 0;
  for (const TItemVendaDto* l : mercadorias) {
    auto i = std::make_unique<TItemMovimentacaoDto>();
    i->Cancelado = l->Cancelado;
    i->IdEstoque = l->IdEstoque;
    i->IdItem = l->IdItem;
    i->IdProduto = l->IdProduto;
    i->Nome = l->Nome;
    i->PesoBruto = l->PesoBruto;
    i->PesoLiquido = l->PesoLiquido;
    i->Qtde = l->Qtde;
    i->Tipo = l->Tipo;
    i->ValUn = l->ValUn;
    i->MedNLote = l->Lote;
    i->Orig = 0;
    // The surcharge is part of the other expenses (where the note takes it
    // from); its own column says how much of them it is.
    i->ValOutrasDespesas = l->GetVAcrescimoTotal() + l->VJuros;
    // With a surcharge of 2.00 and interest of 1.00 the other expenses are 3.00. On an NFe this
    // column then says that 2.00 of them are surcharge; on the three coupon types it is left
    // unset.
    if (!cupom) i->ValAcrescimo = l->GetVAcrescimoTotal();
    i->ValDesconto = l->GetVDescontoTotal();
    i->ValFrete = fretes[n++];
    i->CodCfop = cfop;
    m.ValAcrecimo += i->ValAcrescimo;
    // The line is moved away here, so its surcharge had to be summed just before. The first
    // refusal ends the loop.
    item = AdicionarItem(std::move(i), obrigadoSpedA);
    if (item.HasError) break;
  }
  r.HasError = item.HasError;
  r.Value = !item.HasError;
  r.Mensage = item.Mensage;
  // Lines accepted before the refusal are already in the record. Clearing it keeps a part of the
  // sale from being saved as if it were the whole.
  if (r.HasError) Clear();
  return r;
}

// Adds one line and remembers a refusal. Gravar raises while fItensRecusados holds anything, so a
// caller that overlooks the result still cannot store a note short of its lines. Clear, Select and
// SetRegistro empty that list. A null item is reported by its message and a Value of -1, but is
// not put on the list.
TReturnInteger TMovimentacaoBlo::AddItem(std::unique_ptr<TItemMovimentacaoDto> item) {
  if (!item) {
    TReturnInteger r;
    r.Value = -1;
    r.Mensage = QStringLiteral("Informe a venda");
    return r;
  }
  const TReturnInteger r = AdicionarItem(
      std::move(item), GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ObrigadoSPEDA"), true, fConector).toBool());
  if (r.HasError) fItensRecusados << r.Mensage;
  return r;
}

// Takes the product's tax codes and rates, refuses the line when a code it needs is missing,
// computes its taxes and appends it. The checks come before the first change to the item. A
// refused line is not added, leaves the totals as they were and is destroyed when the call ends;
// Value is then -1.
TReturnInteger TMovimentacaoBlo::AdicionarItem(std::unique_ptr<TItemMovimentacaoDto> item, bool obrigadoSpedA) {
  TReturnInteger r;
  r.Value = -1;
  const std::optional<TTipoNota> tipo = Tipo();
  TConsultaMantida& consulta = fConsultas->produto;
  consulta.Preparar(fConector,
                          QStringLiteral("SELECT p.nome, p.cstICMS, p.cstPIS, p.cstCOFINS, p.cstIPI, p.pRedICMS, p.pICMS, "
                                         "p.pAgrICMSST, p.pRedICMSST, p.pICMSST, p.pPIS, p.pCOFINS, p.pIPI, "
                                         "p.comb_cProdANP, p.comb_CODIF, p.codCfop, p.codAliquota, a.codCfop, "
                                         "p.cstICMSEnt, p.cstPISEnt, p.cstCOFINSEnt, p.cstIPIEnt, p.pRedICMSEnt, "
                                         "p.pICMSEnt, p.pAgrICMSSTEnt, p.pRedICMSSTEnt, p.pICMSSTEnt, p.pPISEnt, "
                                         "p.pCOFINSEnt, p.pIPIEnt "
                                         "FROM produtos AS p LEFT JOIN aliquotas AS a ON (a.codAliquota = p.codAliquota) "
                                         "WHERE p.idProduto = ?"));
  consulta.Consulta().bindValue(0, qlonglong(item->IdProduto));
  // (Prepared again when the session it was kept on is gone: read from what it gives.)
  QSqlQuery& q = consulta.Executar();
  // A product that is not found is no error at this point. Its texts read as empty and its rates
  // as zero, so for any type but tnVB the line is refused below for its missing ICMS code.
  const bool achou = q.next();
  auto texto = [&q, achou](int i) { return achou && !q.value(i).isNull() ? q.value(i).toString().trimmed() : QString(); };
  auto valor = [&q, achou](int i) { return achou ? MoedaDoBanco(q.value(i)) : Currency(); };
  // A note of entry (a purchase, a return of a sale) is taxed as the
  // product is bought: its entry codes and rates, which the query gives in
  // the order of the sale ones, 17 columns further on.
  const bool entrada = Modo() == TModoMov::mmEntrada;
  // The sale codes and rates are columns 1 to 12, the entry ones 18 to 29: the ICMS code is read
  // from 1 or from 1 + 17 = 18, the IPI rate from 12 or 29. Column 0 and columns 13 to 17 serve
  // both directions. Any change to the select list has to keep these distances.
  const int imposto = entrada ? 17 : 0;
  const QString nome = texto(0), cstIcms = texto(1 + imposto), cstPis = texto(2 + imposto),
                cstCofins = texto(3 + imposto), cstIpi = texto(4 + imposto);
  const Currency pRedIcms = valor(5 + imposto), pIcms = valor(6 + imposto), pAgrSt = valor(7 + imposto),
                 pRedSt = valor(8 + imposto), pIcmsSt = valor(9 + imposto);
  const Currency pPis = valor(10 + imposto), pCofins = valor(11 + imposto), pIpi = valor(12 + imposto);
  const QString anp = texto(13), codif = texto(14);
  QString cfop;
  const QString aliquota = texto(16);
  if (tipo == TTipoNota::tnNFCe || tipo == TTipoNota::tnCFe) {
    cfop = texto(15);
  } else if (tipo == TTipoNota::tnCF) {
    cfop = texto(17);
    // The aliquot's own CFOP comes first. Without one, an aliquot code that contains an F gives
    // 5405 and any other, an empty one included, gives 5102, so a tnCF line is not refused for
    // lack of a CFOP.
    if (cfop.isEmpty()) cfop = aliquota.contains(QLatin1Char('F')) ? QStringLiteral("5405") : QStringLiteral("5102");
  }
  // The values were copied into locals above. Releasing the result leaves the kept statement free
  // for the next line.
  q.finish();

  // Completes a refusal with the product, as in "Informe o CST ICMS do produto 12 - CAFE". It
  // reads the item through a reference and so may be called only while the item has not been
  // moved.
  auto recusa = [&r, &item, &nome](const QString& texto) {
    r.HasError = true;
    r.Mensage = texto + QString::number(item->IdProduto) + QStringLiteral(" - ") + nome;
    return r;
  };
  auto semCst = [&recusa, entrada](const char* imposto) {
    return recusa(QStringLiteral("Informe o CST %1 %2do produto ")
                      .arg(QLatin1String(imposto), entrada ? QStringLiteral("de entrada ") : QString()));
  };
  // A tnVB movement may hold products without these three codes. The IPI code below follows the
  // setting ObrigadoSPEDA instead and is asked for whatever the type.
  if (tipo != TTipoNota::tnVB) {
    if (cstIcms.isEmpty()) return semCst("ICMS");
    if (cstPis.isEmpty()) return semCst("PIS");
    if (cstCofins.isEmpty()) return semCst("COFINS");
  }
  if (obrigadoSpedA && cstIpi.isEmpty()) return semCst("IPI");
  if (tipo == TTipoNota::tnCF || tipo == TTipoNota::tnNFCe || tipo == TTipoNota::tnCFe) {
    if (cfop.isEmpty()) return recusa(QStringLiteral("Informe o CFOP para NFC-e/CF-e do produto "));
    // From here on the item is changed. For the types not listed above, the CFOP it arrived with
    // stays.
    item->CodCfop = cfop;
  }
  item->Comb_cProdANP = anp;
  item->Comb_CODIF = codif;
  // Only tnCF lines carry the aliquot code; Gravar stores NULL in that column for the others.
  if (tipo == TTipoNota::tnCF) item->CodAliquota = aliquota;

  // Quantity, price, discount, costs and rates all go in before Calcular, and the results are read
  // after it. A cost set later would be missing from the bases.
  TcalcularImpostos c;
  c.SetQtde(item->Qtde);
  c.SetValorUnit(item->ValUn);
  c.SetValorDesconto(item->ValDesconto);
  // The line's freight and insurance enter its bases as its other costs do
  // (the freight by the note's freight mode), so that the note is the sum of
  // its lines.
  c.SetValorSeguro(item->ValSeguro);
  c.SetValorOutrasDespesas(item->ValOutrasDespesas);
  // The header's freight mode counts as it is now. Changing ModFrete later does not recompute
  // lines already added.
  c.SetFrete(dtoMovi->ModFrete, item->ValFrete);
  c.ICMS().PercentRed = pRedIcms;
  c.ICMS().Aliquota = pIcms;
  c.ICMSST().PercentAgr = pAgrSt;
  c.ICMSST().PercentRed = pRedSt;
  c.ICMSST().Aliquota = pIcmsSt;
  c.PIS().Aliquota = pPis;
  c.COMFINS().Aliquota = pCofins;
  c.IPI().Aliquota = pIpi;
  c.Calcular();

  TItemMovimentacaoDto& i = *item;
  i.Subtotal = c.GetSubTotal();
  i.CstIcms = cstIcms;
  i.PRedicms = c.ICMS().PercentRed;
  i.PIcms = c.ICMS().Aliquota;
  i.VIcms = c.ICMS().Valor;
  if (CampoDaSaida(cstIcms, 1)) i.BcIcms = c.ICMS().BC;
  i.PRedicmsSt = c.ICMSST().PercentRed;
  i.PAgrIcmsSt = c.ICMSST().PercentAgr;
  i.PIcmsSt = c.ICMSST().Aliquota;
  i.VIcmsSt = c.ICMSST().Valor;
  if (CampoDaSaida(cstIcms, 6)) i.BcIcmsSt = c.ICMSST().BC;
  i.CstPis = cstPis;
  i.PPis = c.PIS().Aliquota;
  i.VPis = c.PIS().Valor;
  if (CampoDaSaida(cstPis, 21)) i.BcPis = c.PIS().BC;
  i.CstCofins = cstCofins;
  i.PCofins = c.COMFINS().Aliquota;
  i.VCofins = c.COMFINS().Valor;
  if (CampoDaSaida(cstCofins, 25)) i.BcCofins = c.COMFINS().BC;
  i.CstIpi = cstIpi;
  i.PIpi = c.IPI().Aliquota;
  i.VIpi = c.IPI().Valor;
  if (CampoDaSaida(cstIpi, 18)) i.BcIpi = c.IPI().BC;

  // The list owns the line from here on and item is empty; nothing after this may use it.
  r.Value = dtoMovi->Itens.Add(std::move(item));
  r.HasError = false;
  // Remembers which set of codes was used. If the mode is changed after this, Gravar refuses the
  // note, since the taxes on its lines would be those of the other direction.
  fItensDeEntrada = entrada;
  // The totals are renewed after each added line, so they match the list when this returns.
  CalcularTotais();
  return r;
}

// Rebuilds the totals from the lines instead of adding to them, so it can be called any number of
// times with the same result. Code that changes or cancels a line in the record must call it
// again. ValAcrecimo is not among these totals; SetVenda keeps it.
void TMovimentacaoBlo::CalcularTotais() {
  TMovimentacao& m = *dtoMovi;
  m.PesoBruto = m.PesoLiquido = m.BcIcms = m.BcIcmsSt = m.ValIcms = m.ValIcmsSt = m.ValIpi = m.ValPis = m.ValCofins =
      m.ValOutrasDespesas = m.ValDesconto = m.ValFrete = m.ValSeguro = m.TotalBruto = m.TotalLiquido = Currency();
  for (const auto& i : m.Itens) {
    // A cancelled line stays in the list and is stored, but weighs and costs nothing in the
    // totals.
    if (i->Cancelado == QLatin1String("S")) continue;
    m.PesoBruto += i->Qtde * i->PesoBruto;
    m.PesoLiquido += i->Qtde * i->PesoLiquido;
    m.BcIcms += i->BcIcms;
    m.BcIcmsSt += i->BcIcmsSt;
    m.ValIcms += i->VIcms;
    m.ValIcmsSt += i->VIcmsSt;
    m.ValIpi += i->VIpi;
    m.ValPis += i->VPis;
    m.ValCofins += i->VCofins;
    m.ValOutrasDespesas += i->ValOutrasDespesas;
    m.ValDesconto += i->ValDesconto;
    m.ValFrete += i->ValFrete;
    m.ValSeguro += i->ValSeguro;
    m.TotalBruto += i->Subtotal;
    // A line of 100.00 with 10.00 of discount, 3.00 of other expenses, 5.00 of freight and 4.00 of
    // IPI adds 100 - 10 + 3 + 5 + 4 = 102.00. ICMS, PIS and COFINS are totalled above but do not
    // raise the net value; ICMSST and IPI do.
    m.TotalLiquido +=
        i->Subtotal - i->ValDesconto + i->ValOutrasDespesas + i->ValFrete + i->ValSeguro + i->VIcmsSt + i->VIpi;
  }
}

// Tells whether the number is still free in its series. Cancelled movements count as well, as long
// as they kept their number and series.
TReturnBoolean TMovimentacaoBlo::CanInsertInvoice() {
  TReturnBoolean r;
  const TMovimentacao& m = *dtoMovi;
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT (SELECT COUNT(*) FROM movimentacao WHERE idAidf = ? AND numNF = ?), "
                                      "(SELECT CONCAT(COALESCE(aidf, ''), ' série ', COALESCE(serie, '')) FROM aidfs "
                                      "WHERE idAidf = ?)"),
                       {m.IdAidf, m.NumNf, m.IdAidf});
  // A select made of two subqueries gives exactly one row, so the result of next needs no test.
  // The second column is the name of the series for the message and is NULL when the series does
  // not exist.
  q.next();
  if (q.value(0).toLongLong() > 0) {
    r.Mensage = QStringLiteral("Já existe uma movimentação com o número %1 no AIDF %2").arg(m.NumNf).arg(q.value(1).toString());
    return r;
  }
  r.HasError = false;
  r.Value = true;
  return r;
}

// ---- Numbering ----

QString TMovimentacaoBlo::CodigoNumericoDaChave() const {
  // The 44 digits of an access key hold state (2), year and month (4), CNPJ (14), model (2),
  // series (3), number (9) and type of issue (1). That makes 35 digits, so the numeric code is the
  // eight digits from position 35, before the check digit.
  const TMovimentacao& m = *dtoMovi;
  // A key already made this month keeps its code (and so the document its key).
  if (!TRaizXML::PrecisaNovoCNF(m.ChaveNfe, m.DtEmissao)) return m.ChaveNfe.mid(35, 8);
  // The upper limit is exclusive: the code runs from 1 to 99999999 and is padded to eight digits,
  // so 4321 becomes "00004321". A function set in fCodigoNumerico takes the place of the random
  // source.
  const std::uint32_t codigo = fCodigoNumerico ? fCodigoNumerico()
                                               : std::uint32_t(QRandomGenerator::system()->bounded(1u, 100000000u));
  return QStringLiteral("%1").arg(codigo, 8, 10, QLatin1Char('0'));
}

void TMovimentacaoBlo::ProximoAIDF() {
  // Gives the movement its series, its number and its key. A document that has a number already
  // keeps number and series and only has its key built again, which matters when a save is
  // repeated.
  TMovimentacao& m = *dtoMovi;
  const int modelo = ModeloDoTipo(m.TpNota);
  // Model 59 reads its series here even when it has a number, but takes no number from it.
  if (m.NumNf <= 0 || modelo == 59) {
    // The row stays locked until the caller's transaction ends: another
    // station taking a number of this series waits here for it.
    QSqlQuery q(fConector);
    // Series that reached numFinal are passed over, and among the rest the lowest serie wins. A
    // ultimoNumero of NULL counts as 0, so a new series starts at 1.
    ExecutarSQLPreparado(q,
                         QStringLiteral("SELECT idAidf, aidf, especie, serie, COALESCE(ultimoNumero, 0) FROM aidfs "
                                        "WHERE especie = ? AND COALESCE(ultimoNumero, 0) < numFinal "
                                        "ORDER BY serie, idAidf LIMIT 1 FOR UPDATE"),
                         {m.TpNota});
    // Raised both when the type has no series at all and when all its series are used up.
    if (!q.next()) throw EPropertyError(QStringLiteral("Cadastre a AIDF ") + m.TpNota);
    m.IdAidf = q.value(0).toInt();
    m.Aidf = q.value(1).toString();
    m.Especie = q.value(2).toString();
    m.Serie = q.value(3).toString();
    // A last number of 120 gives 121. The series row itself is not changed yet: Gravar does that
    // once the header is in, and the lock taken above keeps the number from other stations until
    // then.
    if (modelo != 59) m.NumNf = q.value(4).toInt() + 1;
  }
  if (modelo == 59) return;  // the CF-e's number and key come from the SAT device
  TGeraChaveNFe chave(QString::number(modelo), Empresa.Ambiente);
  // The first two digits of a Brazilian municipality code are its state, so 3550308 gives 35.
  chave.cUF = Empresa.CodCidade.left(2).toInt();
  chave.dhEmi = m.DtEmissao.startOfDay();
  chave.CnpjCpf = RemoverCaracteresEspeciais(Empresa.CNPJ, true);
  chave.modelo = QString::number(modelo);
  chave.serie = InteiroDoTexto(m.Serie, QStringLiteral("a série"));
  chave.nNF = m.NumNf;
  chave.tpEmis = 1;
  // Must read m.ChaveNfe before the new key overwrites it below, because an earlier key of the
  // same month lends its code to the new one.
  chave.cNF = CodigoNumericoDaChave();
  if (!chave.GeraID()) throw Exception(chave.Mensagem());
  // The generated id starts with a three-letter prefix. The key is kept without it, and
  // CodigoNumericoDaChave counts its positions on that form.
  m.ChaveNfe = chave.getID().mid(3);
}

// ---- Persistence ----

TReturnBoolean TMovimentacaoBlo::Gravar() {
  // Runs the real save and turns an exception into a result with its message, so callers test
  // HasError and need no handler. Nothing is rolled back here: rows written before the failure
  // remain until the caller rolls its transaction back.
  TReturnBoolean r;
  try {
    Gravar(r);
  } catch (const std::exception& e) {
    r.HasError = true;
    r.Value = false;
    // The user reads the refusal; where it came from goes to the log.
    r.Mensage = MensagemDe(e);
    GravarLogErro(QStringLiteral("TMovimentacaoBlo.Gravar: ") + r.Mensage);
  }
  return r;
}

// The order matters. The checks come first, so that a refused note takes no number. Then come the
// number and key, the cancelling of the sale's earlier movements, the id, the dates and the check
// of the books, because all of these decide what the header row holds. Header, series counter,
// lines and references are written last.
void TMovimentacaoBlo::Gravar(TReturnBoolean& r) {
  TMovimentacao& m = *dtoMovi;
  const std::optional<TTipoNota> tipo = Tipo();
  // A dash as the type stands for no type chosen.
  if (m.TpNota == QLatin1String("-")) throw EPropertyError(QStringLiteral("Informe o tipo da nota"));
  // A note is stored with the lines it was built with, or not at all: one
  // whose lines were refused is never saved, issued or numbered short of them.
  if (!fItensRecusados.isEmpty()) {
    // The message counts all refusals but shows equal ones once: the same product refused three
    // times reads as 3 items and one line of text.
    QStringList produtos;
    for (const QString& recusa : fItensRecusados)
      if (!produtos.contains(recusa)) produtos << recusa;
    // The texts for %2 and %3 go in with a single call, so a percent sign and digit in a product's
    // name are not taken for a placeholder.
    throw EPropertyError(
        QStringLiteral("A nota não foi gravada nem numerada: %1 item(ns) foram recusados.\r%2\rPreencha os códigos na "
                       "ficha do produto (aba \"%3\") e inclua os itens de novo.")
            .arg(fItensRecusados.size())
            .arg(produtos.join(QLatin1Char('\r')),
                 Modo() == TModoMov::mmEntrada ? QStringLiteral("Imp. Entrada") : QStringLiteral("Imp. Saída")));
  }
  // (A paper form recorded as cancelled keeps its number without lines.)
  bool algumItem = m.StMov == QLatin1String("C");
  // One line that is not cancelled is enough. This runs before the numbering, so an empty note
  // does not use up a number.
  for (const auto& i : m.Itens) algumItem = algumItem || i->Cancelado != QLatin1String("S");
  if (!algumItem) throw EPropertyError(QStringLiteral("A nota não tem itens: nada foi gravado nem numerado."));
  // Lines taxed for a sale are never stored in an entry, nor the other way.
  if (fItensDeEntrada && m.Itens.Count() > 0 && *fItensDeEntrada != (Modo() == TModoMov::mmEntrada))
    throw EPropertyError(QStringLiteral("Os impostos dos itens foram calculados para uma nota de %1. "
                                        "Informe se a nota é de entrada ou de saída antes de incluir os itens.")
                             .arg(*fItensDeEntrada ? QStringLiteral("entrada") : QStringLiteral("saída")));
  // Done before the header is written, because series, number and key are among its columns.
  // Movements of other types are stored with the number they came with.
  if (tipo == TTipoNota::tnNFe || tipo == TTipoNota::tnNFCe || tipo == TTipoNota::tnCFe) ProximoAIDF();
  // The new movement is not in the table yet, so this update by sale cannot cancel it. Run after
  // the insert, it could.
  if (m.IdVenda > 0) {
    QSqlQuery q(fConector);
    // The sale's earlier movements go, but never one already issued as a
    // fiscal document: that one is cancelled at the authority, not here.
    ExecutarSQLPreparado(q,
                         QStringLiteral("UPDATE movimentacao SET stMov = 'C' WHERE idVenda = ? AND NOT (stMov = 'E' AND "
                                        "tpNota IN ('NFe', 'NFCe', 'CFe', 'CF', 'NF1'))"),
                         {qlonglong(m.IdVenda)});
  }
  // The id has to be known before the insert: it is written as an ordinary column of the header,
  // and the lines and references below carry it.
  m.IdMovimentacao = SQLGetNextId(fConector, {QStringLiteral("FROM movimentacao")});
  // A date the caller set is kept as it is; the choices below fill in a missing one.
  if (!m.DtMovimentacao.isValid()) {
    const QDateTime agora = Agora();
    m.DtMovimentacao = agora.date();
    if (tipo == TTipoNota::tnCF || (tipo == TTipoNota::tnCFe && m.DtEmissao.isValid())) {
      // A coupon is dated as its device issued it: a CF-e the SAT issued at
      // 23:59:58 and stored after midnight is that day's, as its key says.
      m.DtMovimentacao = m.DtEmissao;
      m.HrMovimentacao = m.HrEmissao;
    } else if (tipo == TTipoNota::tnNFe || tipo == TTipoNota::tnNFCe) {
      // An hour from now, on the day of the sale: after eleven at night the
      // exit stops at the day's last second.
      const QDateTime emissao =
          m.DtEmissao.isValid() ? QDateTime(m.DtEmissao, m.HrEmissao.isValid() ? m.HrEmissao : QTime(0, 0)) : QDateTime();
      // An issue date without an hour counts from midnight. Without a date the function gets an
      // invalid issue time and has just the present one to go by.
      const QDateTime saida = SaidaDaMercadoria(emissao, agora);
      m.DtMovimentacao = saida.date();
      m.HrMovimentacao = saida.time();
    } else {
      m.HrMovimentacao = agora.time();
    }
  }

  // Comes after the dates are settled, since it asks about the day of the movement, and before the
  // insert, since the answer may change that day. A movement that is not issued yet is asked about
  // later, in Finalizar.
  if (m.StMov == QLatin1String("E")) {
    // Into a day whose books were written: another issuer's note may enter
    // today instead (or not at all); a document issued already (a coupon as
    // its device dated it, an own note) is named with the books it lacks.
    const QString documento = NomeDocumento(m.TpNota, m.NumNf > 0 ? QVariant(m.NumNf) : QVariant(), m.IdMovimentacao);
    // Another issuer's note is an entry that is not marked as the company's own. Coupons are left
    // out even then, because their day is the one their device printed.
    const bool terceiro = Modo() == TModoMov::mmEntrada && m.DocProprio != QLatin1String("S") &&
                          tipo != TTipoNota::tnCF && tipo != TTipoNota::tnCFe;
    if (!terceiro) {
      LivrosEscritos::Avisar(fConector, m.DtMovimentacao, documento);
    } else {
      QDate dia = m.DtMovimentacao;
      // Works on the copy dia, so the record keeps its date when the entry is refused. The
      // exception leaves before anything of this note is inserted.
      if (!LivrosEscritos::DiaDeEntrada(fConector, dia, Agora().date(), documento))
        throw EPropertyError(LivrosEscritos::MensagemNaoGravado());
      if (dia != m.DtMovimentacao) {
        const QTime t = Agora().time();
        m.DtMovimentacao = dia;
        // Built from hour, minute and second, which drops the milliseconds.
        m.HrMovimentacao = QTime(t.hour(), t.minute(), t.second());
      }
    }
  }

  constexpr int nMov = int(std::size(kColunasMovimentacao));
  // The column names come from the same table the loop below binds from, so marker c belongs to
  // entry c. A new field needs just an entry in that table.
  QSqlQuery& mov = fConsultas->insereMov.Preparar(fConector, QStringLiteral("INSERT INTO movimentacao (%1) VALUES (%2)")
                                                       .arg(ListaColunas(kColunasMovimentacao), Marcadores(nMov)));
  for (int c = 0; c < nMov; ++c) {
    QVariant v = Gravado<TCamposMov>(m, kColunasMovimentacao[c].membro);
    // The stored name is cut to its first 45 characters; the record in memory keeps it whole.
    if (qstrcmp(kColunasMovimentacao[c].nome, "nomePessoa") == 0) v = v.toString().left(45);
    mov.bindValue(c, v);
  }
  fConsultas->insereMov.Executar();

  // The counter only moves forward. Storing number 118 when the last is 120 changes nothing, while
  // 121 moves it to 121.
  if (m.IdAidf > 0) {
    QSqlQuery q(fConector);
    ExecutarSQLPreparado(q,
                         QStringLiteral("UPDATE aidfs SET ultimoNumero = ? WHERE idAidf = ? AND COALESCE(ultimoNumero, 0) < ?"),
                         {m.NumNf, m.IdAidf, m.NumNf});
  }

  // A movement that is not issued skips these locks. The locks have to be taken before the first
  // line is inserted, or the triggers would already have fixed another order.
  if (m.StMov == QLatin1String("E")) TravarEstoqueDosItens(fConector, m);

  constexpr int nItem = int(std::size(kColunasItens));
  // The line's key is the first marker and the aliquot code the last. The fields of the table lie
  // between them, which is why entry c is bound at c + 1 and the aliquot at nItem + 1.
  fConsultas->insereItem.Preparar(fConector,
                            QStringLiteral("INSERT INTO itens (idMovimentacaoItem, %1, codAliquota) "
                                           "VALUES (?, %2, ?)")
                                .arg(ListaColunas(kColunasItens), Marcadores(nItem)));
  const bool cupom = tipo == TTipoNota::tnCF;
  // The lines' keys in one call before the first line is written: the
  // statement that writes a line (and its stock trigger) takes no key.
  const std::vector<std::int64_t> chaves = ReservarChaves(fConector, QStringLiteral("itens"), m.Itens.Count());
  size_t linha = 0;
  for (const auto& i : m.Itens) {
    // The lines learn the movement's id here, before their fields are bound, because
    // idMovimentacao is one of those fields.
    i->IdMovimentacao = m.IdMovimentacao;
    // Fetched anew for each line, since running the statement may have prepared it again on a new
    // session.
    QSqlQuery& ins = fConsultas->insereItem.Consulta();
    ins.bindValue(0, qlonglong(chaves[linha++]));
    for (int c = 0; c < nItem; ++c) ins.bindValue(c + 1, Gravado<TItemMov>(*i, kColunasItens[c].membro));
    // The aliquot code is stored for tnCF lines that have one; otherwise the marker gets a typed
    // NULL, so that no value of the line before stays bound.
    ins.bindValue(nItem + 1, cupom && !i->CodAliquota.isEmpty() ? QVariant(i->CodAliquota) : QVariant(QMetaType::fromType<QString>()));
    fConsultas->insereItem.Executar();
  }

  fConsultas->insereRef.Preparar(fConector,
                            QStringLiteral("INSERT INTO notas_referenciadas (idNotasReferenciadas, idMovimentacao, tipo, "
                                           "refNFe, cUF, dtEmissao, CNPJ, modelo, serie, nNF, nECF, nCOO) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  for (const auto& n : m.LstNFRef) {
    n->IdMovimentacao = m.IdMovimentacao;
    // These values have no table of columns behind them, so their order has to follow the insert
    // above by hand. A reference without a key of its own passes a typed NULL for it.
    const QVariantList valores = {n->IdNotasReferenciadas > 0 ? QVariant(qlonglong(n->IdNotasReferenciadas))
                                                              : QVariant(QMetaType::fromType<qlonglong>()),
                                  qlonglong(n->IdMovimentacao),
                                  int(n->Tipo),
                                  ValorParaBanco(n->RefNFe),
                                  n->CUF,
                                  ValorParaBanco(n->DtEmissao),
                                  ValorParaBanco(n->CNPJ),
                                  n->Modelo,
                                  n->Serie,
                                  n->NNF,
                                  n->NECF,
                                  n->NCOO};
    QSqlQuery& ref = fConsultas->insereRef.Consulta();
    for (int c = 0; c < valores.size(); ++c) ref.bindValue(c, valores[c]);
    fConsultas->insereRef.Executar();
  }
  // Reached when all the inserts went through; an exception before this leaves the result to the
  // handler in the public Gravar.
  r.HasError = false;
  r.Value = true;
}

// Loads the movement into the held record and returns a reference to it, not a copy. The next
// Select or Clear changes what the caller sees through it, and SetRegistro makes it invalid. An
// unknown id gives an empty record and no exception; a negative one raises before the present
// record is touched.
TMovimentacao& TMovimentacaoBlo::Select(std::int64_t id) {
  if (id < 0) throw EParamError(QStringLiteral("A ID da movimentacao deve ser maior ou igual a zero."));
  TMovimentacao& m = *dtoMovi;
  m.Clear();
  // Stays empty after the load, as the direction the stored lines were taxed for is not looked up.
  // The check in Gravar thus begins to apply when a line is added.
  fItensDeEntrada.reset();
  fItensRecusados.clear();
  QSqlQuery q(fConector);
  // Makes the driver hand over decimals as text, so that amounts do not pass through a double. It
  // has to be set before the statement is prepared.
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT %1 FROM movimentacao WHERE idMovimentacao = ?").arg(ListaColunas(kColunasMovimentacao)),
                       {qlonglong(id)});
  if (!q.next()) {
    // Nothing of that id: every field empty or zero.
    m.StMov.clear();
    m.TpNota.clear();
    m.TpEmissao.clear();
    return m;
  }
  // Reads by position, which fits because the select list was made from the same table.
  for (int c = 0; c < int(std::size(kColunasMovimentacao)); ++c) Lido<TCamposMov>(m, kColunasMovimentacao[c].membro, q.value(c));
  QSqlQuery l(fConector);
  l.setNumericalPrecisionPolicy(QSql::HighPrecision);
  // The join is an inner one, so a line is loaded together with its product's row. The line's key
  // as second sort field keeps lines with an equal idItem in a fixed order.
  ExecutarSQLPreparado(l,
                       QStringLiteral("SELECT %1, itens.codAliquota, p.nome, p.un FROM itens "
                                      "JOIN produtos AS p ON (p.idProduto = itens.idProduto) "
                                      "WHERE itens.idMovimentacao = ? ORDER BY itens.idItem, itens.idMovimentacaoItem")
                           .arg(ListaColunas(kColunasItens, QStringLiteral("itens."))),
                       {qlonglong(id)});
  constexpr int nItem = int(std::size(kColunasItens));
  while (l.next()) {
    auto i = std::make_unique<TItemMovimentacaoDto>();
    for (int c = 0; c < nItem; ++c) Lido<TItemMov>(*i, kColunasItens[c].membro, l.value(c));
    // The three columns after the table's fields are the aliquot code, the product's name and its
    // unit, at nItem, nItem + 1 and nItem + 2.
    ValorDoBanco(i->CodAliquota, l.value(nItem));
    ValorDoBanco(i->Nome, l.value(nItem + 1));
    ValorDoBanco(i->Un, l.value(nItem + 2));
    m.Itens.Add(std::move(i));
  }
  return m;
}

void TMovimentacaoBlo::AvisarCancelamento(const QString& onde, const QVariantList& valores) {
  // The document was cancelled at its device or authority already: the
  // books of its day that hold it as issued are named.
  QSqlQuery q(fConector);
  // The condition becomes part of the statement's text, so callers must pass fixed SQL with
  // markers and give the data in valores. This has to run before the update that cancels: it looks
  // for movements still marked E, and after the update there would be none to name.
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT dtMovimentacao, tpNota, numNF, idMovimentacao FROM movimentacao WHERE "
                                      "stMov = 'E' AND (") +
                           onde + QStringLiteral(")"),
                       valores);
  while (q.next())
    LivrosEscritos::Avisar(fConector, q.value(0).toDate(),
                           NomeDocumento(q.value(1).toString(), q.value(2), q.value(3).toLongLong()), true);
}

// Cancels the movement held in the record. It takes key, series and number from there, so the
// record must match the stored row; one without an id is left alone. The record itself is not
// changed, and its StMov stays as it was.
void TMovimentacaoBlo::Cancelar() {
  const TMovimentacao& m = *dtoMovi;
  if (m.IdMovimentacao <= 0) return;
  QSqlQuery q(fConector);
  AvisarCancelamento(QStringLiteral("idMovimentacao = ?"), {qlonglong(m.IdMovimentacao)});
  // Decides whether the number can be used again. A committed key leaves just the status changed,
  // and the method ends there.
  if (TEnviosNFe(fConector).NumeroComprometido(m.ChaveNfe)) {
    // Its document was posted (authorised, or its fate not known): the
    // movement keeps its number and key, never given to another sale.
    ExecutarSQLPreparado(q, QStringLiteral("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = ?"),
                         {qlonglong(m.IdMovimentacao)});
    ExigirMovimentacao(fConector, q, m.IdMovimentacao);
    return;
  }
  // The document never went out, so the movement becomes a VB without number, key or series, and
  // the number is free again.
  ExecutarSQLPreparado(q,
                       QStringLiteral("UPDATE movimentacao SET stMov = 'C', tpNota = 'VB', numNF = NULL, chaveNFe = NULL, "
                                      "idAidf = NULL, especie = NULL, serie = NULL, aidf = NULL WHERE idMovimentacao = ?"),
                       {qlonglong(m.IdMovimentacao)});
  ExigirMovimentacao(fConector, q, m.IdMovimentacao);
  if (m.IdAidf > 0) {
    QSqlQuery a(fConector);
    // The counter steps back only when this was the last number taken. With 121 cancelled and the
    // counter at 121 it returns to 120 and 121 is given out again; if 122 was taken meanwhile, the
    // condition fails and the counter stays.
    ExecutarSQLPreparado(a, QStringLiteral("UPDATE aidfs SET ultimoNumero = ? WHERE idAidf = ? AND ultimoNumero = ?"),
                         {m.NumNf - 1, m.IdAidf, m.NumNf});
  }
}

TReturnInt64 TMovimentacaoBlo::Cancelar(const QString& ChaveNFe, int COO, const QString& NumFabricacao) {
  TReturnInt64 r;
  const QString chave = ChaveNFe.trimmed();
  // Cancels by the document's key, or by the coupon number and printer when there is no key.
  // Missing arguments and an unknown document come back as a message in the result instead of an
  // exception.
  if (chave.isEmpty() && COO <= 0) {
    r.Mensage = QStringLiteral("Informe a chave ou o COO da movimentação.");
    return r;
  }
  if (chave.isEmpty()) {
    // A COO is counted by each printer: it names a coupon only with the
    // printer that issued it, and only an issued one is cancelled.
    if (NumFabricacao.trimmed().isEmpty()) {
      r.Mensage = QStringLiteral("Informe o número de fabricação da impressora fiscal do cupom.");
      return r;
    }
    QSqlQuery s(fConector);
    // Takes the newest issued coupon with this number from that printer, since a number may occur
    // more than once. FOR UPDATE holds the row until the caller's transaction ends, so it cannot
    // change between this read and the update.
    ExecutarSQLPreparado(s,
                         QStringLiteral("SELECT idMovimentacao FROM movimentacao WHERE tpNota = 'CF' AND numFabricacao = ? "
                                        "AND numNF = ? AND stMov = 'E' ORDER BY idMovimentacao DESC LIMIT 1 FOR UPDATE"),
                         {NumFabricacao, COO});
    if (!s.next()) {
      r.Mensage = QStringLiteral("Nenhuma movimentação encontrada para cancelar.");
      return r;
    }
    const qlonglong id = s.value(0).toLongLong();
    AvisarCancelamento(QStringLiteral("idMovimentacao = ?"), {id});
    QSqlQuery u(fConector);
    // Repeats the status in the condition. Any count other than one raises, so that the caller
    // does not report a cancellation that did not happen.
    ExecutarSQLPreparado(u, QStringLiteral("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = ? AND stMov = 'E'"),
                         {id});
    if (u.numRowsAffected() != 1)
      throw Exception(QStringLiteral("O cupom %1 foi alterado por outra estação: nada foi cancelado.").arg(COO));
    r.HasError = false;
    r.Value = id;
    return r;
  }
  // With a key, a coupon number just narrows the search: the condition becomes "chaveNFe = ? AND
  // numNF = ?", with the values in the same order. The warning, the update and the search for the
  // id below share this text and list and so mean the same rows.
  QStringList condicoes{QStringLiteral("chaveNFe = ?")};
  QVariantList valores{chave};
  if (COO > 0) {
    condicoes << QStringLiteral("numNF = ?");
    valores << COO;
  }
  const QString onde = condicoes.join(QStringLiteral(" AND "));
  AvisarCancelamento(onde, valores);
  QSqlQuery u(fConector);
  // The number of changed rows is not looked at. Whether the document exists is settled by the
  // select that follows, so cancelling a document a second time also succeeds.
  ExecutarSQLPreparado(u, QStringLiteral("UPDATE movimentacao SET stMov = 'C' WHERE ") + onde, valores);
  QSqlQuery s(fConector);
  ExecutarSQLPreparado(s, QStringLiteral("SELECT idMovimentacao FROM movimentacao WHERE ") + onde +
                              QStringLiteral(" ORDER BY idMovimentacao"),
                       valores);
  if (!s.next()) {
    r.Mensage = QStringLiteral("Nenhuma movimentação encontrada para cancelar.");
    return r;
  }
  r.HasError = false;
  // When several movements match, all of them were cancelled and the lowest id is returned.
  r.Value = s.value(0).toLongLong();
  return r;
}

// Marks a stored movement as issued, working on the table and not on the held record. An id of
// zero or less is ignored, while an id without a row raises at the end.
void TMovimentacaoBlo::Finalizar(std::int64_t IdMovimentacao) {
  if (IdMovimentacao <= 0) return;
  QSqlQuery q(fConector);
  // A note finished into a day whose books were written is told before it
  // enters them: another issuer's note may enter today instead (or not be
  // finished); an own note finished here was issued already, and is named.
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT stMov, modoMov, docProprio, dtMovimentacao, tpNota, numNF FROM movimentacao "
                                      "WHERE idMovimentacao = ?"),
                       {qlonglong(IdMovimentacao)});
  // A movement that is E already skips the check of the books, so finishing it twice neither asks
  // again nor moves its date. A missing row skips it too and is caught by ExigirMovimentacao.
  if (q.next() && q.value(0).toString() != QLatin1String("E")) {
    // Keeps the date as read, to notice below whether the entry was moved to another day.
    const QDate lido = q.value(3).toDate();
    QDate dia = lido;
    // The query object is used again further down, which drops this row, so what is needed from it
    // is copied into locals first.
    const QString documento = NomeDocumento(q.value(4).toString(), q.value(5), IdMovimentacao);
    const QDateTime agora = Agora();
    const bool terceiro = q.value(1).toString() == QLatin1String("E") && q.value(2).toString() != QLatin1String("S");
    if (!terceiro)
      LivrosEscritos::Avisar(fConector, dia, documento);
    else if (!LivrosEscritos::DiaDeEntrada(fConector, dia, agora.date(), documento))
      throw Exception(LivrosEscritos::MensagemNaoGravado());
    // Date and hour are rewritten only when the entry moved to another day; otherwise the note
    // keeps the hour it was stored with.
    if (dia != lido)
      ExecutarSQLPreparado(q,
                           QStringLiteral("UPDATE movimentacao SET dtMovimentacao = ?, hrMovimentacao = ? WHERE "
                                          "idMovimentacao = ?"),
                           {dia, QTime(agora.time().hour(), agora.time().minute(), agora.time().second()),
                            qlonglong(IdMovimentacao)});
  }
  ExecutarSQLPreparado(q, QStringLiteral("UPDATE movimentacao SET stMov = 'E' WHERE idMovimentacao = ?"),
                       {qlonglong(IdMovimentacao)});
  ExigirMovimentacao(fConector, q, IdMovimentacao);
}

// Records what the printer reported about a coupon. The issue date and hour serve as those of the
// movement too, and Situacao false stores the coupon as cancelled. The printer's number and the
// COO written here are what Cancelar later searches by.
void TMovimentacaoBlo::Finalizar(std::int64_t IdMovimentacao, bool Situacao, const QDate& DtEmissao, const QTime& HrEmissao,
                                 std::int64_t IdEcf, const QString& NumFabricacao, int COO, int CCF) {
  if (IdMovimentacao <= 0) return;
  // The coupon exists as its printer issued it: the books of its day are named.
  LivrosEscritos::Avisar(fConector, DtEmissao, NomeDocumento(QStringLiteral("CF"), COO, IdMovimentacao));
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q,
                       QStringLiteral("UPDATE movimentacao SET stMov = ?, dtEmissao = ?, dtMovimentacao = ?, hrEmissao = ?, "
                                      "hrMovimentacao = ?, idEcf = ?, numFabricacao = ?, numNF = ?, CCF = ? "
                                      "WHERE idMovimentacao = ?"),
                       {Situacao ? QStringLiteral("E") : QStringLiteral("C"), ValorParaBanco(DtEmissao),
                        ValorParaBanco(DtEmissao), ValorParaBanco(HrEmissao), ValorParaBanco(HrEmissao), qlonglong(IdEcf),
                        ValorParaBanco(NumFabricacao), COO, CCF, qlonglong(IdMovimentacao)});
  // Reporting the same coupon again may change no row; this raises only if the movement does not
  // exist.
  ExigirMovimentacao(fConector, q, IdMovimentacao);
}
