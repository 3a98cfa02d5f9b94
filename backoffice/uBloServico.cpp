/*
 * Builds, saves, cancels and loads a service order with its lines. SetVenda copies a sale's
 * service lines into the one record held in fRegistro, passing each through AddItem, which adds
 * the product's tax data and refreshes the totals. Gravar first cancels the sale's earlier orders
 * and then inserts the record under a new key. The two column tables drive both the INSERTs and
 * the SELECTs, so names, placeholders and values always follow the same order. Saving and
 * cancelling leave in fAvisoCancelamento a notice about orders whose RPS had already been sent.
 */
#include "backoffice/uBloServico.h"

#include "core/UColunasRegistro.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uBLL.h"
#include "core/uClassErrors.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/records/uDtoVenda.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <iterator>

namespace {

using TCampS = TCamposServico;
// The header columns an insert writes, in their order.
const TColunaRegistro<TCampS> kColunasServico[] = {
    {"idServico", &TCampS::IdServico},
    {"idVenda", &TCampS::IdVenda},
    {"idPessoa", &TCampS::IdPessoa},
    {"bairro", &TCampS::Bairro},
    {"logradouro", &TCampS::Logradouro},
    {"numero", &TCampS::Numero},
    {"codcidade", &TCampS::Codcidade},
    {"modoServ", &TCampS::ModoServ},
    {"dtEmissao", &TCampS::DtEmissao},
    {"dtPrestacao", &TCampS::DtPrestacao},
    {"especie", &TCampS::Especie},
    {"serie", &TCampS::Serie},
    {"chaveNFe", &TCampS::ChaveNFe},
    {"fContinuo", &TCampS::FContinuo},
    {"statusRps", &TCampS::StatusRps},
    {"cancelado", &TCampS::Cancelado},
    {"motivoCancelamento", &TCampS::MotivoCancelamento},
    {"vTotal", &TCampS::VTotal},
    {"codServio", &TCampS::CodServio},
    {"vRecTribCofins", &TCampS::VRecTribCofins},
    {"vRecTribPis", &TCampS::VRecTribPis},
    {"vRecTribCsl", &TCampS::VRecTribCsl},
    {"vRecTribIrpj", &TCampS::VRecTribIrpj},
    {"vCofinsRetFonte", &TCampS::VCofinsRetFonte},
    {"vPisRetFonte", &TCampS::VPisRetFonte},
    {"vCslRetFonte", &TCampS::VCslRetFonte},
    {"vIrpjRetFonte", &TCampS::VIrpjRetFonte},
    {"vInssRetFonte", &TCampS::VInssRetFonte},
    {"vIrrfRetFonte", &TCampS::VIrrfRetFonte},
    {"AMIDF", &TCampS::AMIDF},
    {"obs", &TCampS::Obs},
    {"vSus", &TCampS::VSus},
    {"issRetido", &TCampS::IssRetido},
};

using TItemS = TServicoItemDto;
// The line columns an insert writes after the key, in their order.
const TColunaRegistro<TItemS> kColunasServicoItens[] = {
    {"idServico", &TItemS::IdServico},
    {"idItem", &TItemS::IdItem},
    {"cancelado", &TItemS::Cancelado},
    {"motivoCancelamento", &TItemS::MotivoCancelamento},
    {"idProduto", &TItemS::IdProduto},
    {"valUn", &TItemS::ValUn},
    {"qtde", &TItemS::Qtde},
    {"vSubTotal", &TItemS::VSubTotal},
    {"codigoISS", &TItemS::CodigoISS},
    {"atividade", &TItemS::Atividade},
    {"bcISS", &TItemS::BcISS},
    {"aliquotaISS", &TItemS::AliquotaISS},
    {"vISS", &TItemS::VISS},
    {"cstPIS", &TItemS::CstPIS},
    {"bcPIS", &TItemS::BcPIS},
    {"pPIS", &TItemS::PPIS},
    {"vPIS", &TItemS::VPIS},
    {"cstCOFINS", &TItemS::CstCOFINS},
    {"bcCOFINS", &TItemS::BcCOFINS},
    {"pCOFINS", &TItemS::PCOFINS},
    {"vCOFINS", &TItemS::VCOFINS},
    {"obs", &TItemS::Obs},
    {"vIRRF", &TItemS::VIRRF},
    {"vINSS", &TItemS::VINSS},
    {"vCSLL", &TItemS::VCSLL},
    {"numRps", &TItemS::NumRps},
    {"codVerRps", &TItemS::CodVerRps},
    {"numNfse", &TItemS::NumNfse},
    {"codVerNfse", &TItemS::CodVerNfse},
    {"deducoes", &TItemS::Deducoes},
    {"descCondicional", &TItemS::DescCondicional},
    {"descIncondicional", &TItemS::DescIncondicional},
    {"retencoesFederais", &TItemS::RetencoesFederais},
    {"outrasRetencoes", &TItemS::OutrasRetencoes},
    {"vTotal", &TItemS::VTotal},
};

// "a = ?, b = ?" of the columns.
template <class R, std::size_t N>
QString AtribuicoesServico(const TColunaRegistro<R> (&colunas)[N]) {
  // Placeholder n belongs to entry n of the table, so the values must be collected by walking the
  // same table.
  QStringList l;
  for (const auto& c : colunas) l << QLatin1String(c.nome) + QStringLiteral(" = ?");
  return l.join(QStringLiteral(", "));
}

// The flag the column would default to when the record leaves it empty.
QString FlagOuNao(const QString& v) { return v.trimmed().isEmpty() ? QStringLiteral("N") : v; }

// Whether the PIS or COFINS base applies to the CST of an output.
bool BaseSaidaPisCofins(const QString& cst, int campo) {
  // The CST is compared as a number: "01" becomes 1, and a text that is not a number becomes 0.
  return CampoHabilitadoPorCST(cst.trimmed().toInt(), campo, QStringLiteral("S"), false);
}

// Cancels the orders whose column (idServico or idVenda) holds the value.
// An order still waiting whose lines carry RPS numbers stays waiting, flagged
// cancelled, so that the next RPS batch reports those numbers to the
// municipality as cancelled RPS (a number handed out is never lost).  An
// order whose RPS already went out ("E" sent, "R" received) keeps its
// status, flagged cancelled: its NFS-e is issued (or will be) by the
// municipality, which the batch cannot cancel, so it stays listed until the
// provider cancels it there; the notice names those orders and their RPS.
// Every other order becomes "C".  The reason is kept when the order has one.
QString CancelarServicos(QSqlQuery& q, const QString& coluna, const QVariant& valor, const QString& motivo) {
  // This must run before the UPDATE, which sets cancelado to 'S' and would hide the very rows
  // wanted here. Orders cancelled earlier are left out, so their notice is not repeated. FOR
  // UPDATE holds the rows only within a transaction, which the caller has to provide. The column
  // name is put into the text because a name cannot be bound; the value is bound.
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT s.idServico, i.numRps FROM servicos AS s JOIN servicos_itens AS i ON "
                                      "(i.idServico = s.idServico) WHERE s.%1 = ? AND s.statusRps IN ('E', 'R') AND "
                                      "IFNULL(s.cancelado, 'N') <> 'S' AND i.numRps IS NOT NULL "
                                      "ORDER BY s.idServico, i.numRps FOR UPDATE")
                           .arg(coluna),
                       {valor});
  // Grouping compares only with the last entry, so it depends on the ORDER BY: rows (7, 101), (7,
  // 102), (9, 103) give order 7 with two numbers and order 9 with one.
  QList<std::pair<qlonglong, QStringList>> enviados;
  while (q.next()) {
    const qlonglong id = q.value(0).toLongLong();
    if (enviados.isEmpty() || enviados.last().first != id) enviados.append(std::make_pair(id, QStringList()));
    enviados.last().second << q.value(1).toString();
  }
  // A null status counts as 'A' here. So null or 'A' with a numbered line ends as 'A', the same
  // without numbers ends as 'C', and 'E' stays 'E'. The reason is bound first because its
  // placeholder comes before the WHERE, and an empty stored reason counts as none.
  ExecutarSQLPreparado(
      q,
      QStringLiteral("UPDATE servicos AS s SET "
                     "s.statusRps = IF(s.statusRps IN ('E', 'R'), s.statusRps, "
                     "IF(IFNULL(s.statusRps, 'A') = 'A' AND EXISTS (SELECT 1 FROM servicos_itens AS i "
                     "WHERE i.idServico = s.idServico AND i.numRps IS NOT NULL), 'A', 'C')), "
                     "s.cancelado = 'S', "
                     "s.motivoCancelamento = IF(IFNULL(s.motivoCancelamento, '') = '', ?, s.motivoCancelamento) "
                     "WHERE s.%1 = ?")
          .arg(coluna),
      {motivo, valor});
  QStringList aviso;
  // The first arg fills %1; the second fills %2 and %3 in a single pass, so a percent sign in the
  // RPS list cannot be taken for a placeholder. With no sent orders the result is an empty text.
  for (const auto& [id, rps] : enviados)
    aviso << QStringLiteral("O serviço %1 já teve o RPS %2 enviado à prefeitura: a NFS-e dele continua válida e deve ser "
                            "cancelada na prefeitura (o lote de RPS não cancela NFS-e emitida). O serviço ficou "
                            "cancelado aqui e aparece na lista de serviços em \"%3\" até ser cancelado lá.")
                 .arg(id)
                 .arg(rps.join(QStringLiteral(", ")), QLatin1String(kSituacaoNfseACancelar));
  return aviso.join(QLatin1Char('\r'));
}

}  // namespace

TServicoBlo::TServicoBlo(QSqlDatabase conector) : fConector(conector), fRegistro(std::make_unique<TServico>()) {
  if (!conector.isValid()) throw EParamError(QStringLiteral("Informe um conector"));
}

// A constructor cannot return SetVenda's error result, so the message is thrown instead.
TServicoBlo::TServicoBlo(QSqlDatabase conector, TVendaDto* dtoVenda) : TServicoBlo(conector) {
  const TReturnBoolean r = SetVenda(dtoVenda);
  if (r.HasError) throw Exception(r.Mensage);
}

// Takes ownership of the record; null gives a new empty one, so fRegistro is never null and the
// other methods use it unchecked. References to the previous record, such as the one Select
// returns, are no longer valid afterwards.
void TServicoBlo::SetRegistro(std::unique_ptr<TServico> valor) {
  fRegistro->Clear();
  fRegistro = valor ? std::move(valor) : std::make_unique<TServico>();
}

// A missing sale throws, while a line that AddItem refuses comes back as an error message with the
// whole record cleared, so no half-filled order remains. HasError is reset only at the very end.
TReturnBoolean TServicoBlo::SetVenda(TVendaDto* dtoVenda) {
  TReturnBoolean r;
  if (!dtoVenda) throw EParamError(QStringLiteral("Informe a venda"));
  TServico& s = *fRegistro;
  s.IdVenda = dtoVenda->IdVenda;
  s.ModoServ = QStringLiteral("S");
  s.StatusRps = QStringLiteral("A");
  s.DtEmissao = Hoje();
  s.DtPrestacao = s.DtEmissao;
  s.Obs = dtoVenda->Obs;
  // Without a customer, the person and address fields keep what the record already held.
  if (const TPessoaDto* c = dtoVenda->Cliente) {
    s.IdPessoa = c->Idpessoa();
    s.Codcidade = c->Codcidade();
    s.Bairro = c->Bairro();
    s.Logradouro = c->Logradouro();
    s.Numero = c->Numero();
  }
  // Calling this again for the same record must not add the lines a second time.
  s.Itens().Clear();
  for (const auto& l : dtoVenda->Itens) {
    // Only lines of type "S" that are not cancelled go into the order; a sale without such lines
    // gives an order with no lines and still succeeds.
    if (l->Cancelado == QLatin1String("S") || l->Tipo != QLatin1String("S")) continue;
    auto item = std::make_unique<TServicoItemDto>();
    item->Cancelado = l->Cancelado;
    item->IdItem = l->IdItem;
    item->IdProduto = l->IdProduto;
    item->Qtde = l->Qtde;
    item->ValUn = l->ValUn;
    // The subtotal has to be set before AddItem, which uses it as the ISS base.
    item->VSubTotal = l->GetSubTotal(true);
    const TReturnInteger a = AddItem(std::move(item));
    if (a.HasError) {
      r.Mensage = a.Mensage;
      fRegistro->Clear();
      return r;
    }
  }
  r.HasError = false;
  r.Value = true;
  return r;
}

// Takes over the item whatever the outcome: a refused item is destroyed, the record stays
// unchanged and Value is -1. On success Value is what the list's Add returned. Quantity, unit
// price and subtotal must already be filled in.
TReturnInteger TServicoBlo::AddItem(std::unique_ptr<TServicoItemDto> item) {
  TReturnInteger r;
  r.Value = -1;
  if (!item) {
    r.Mensage = QStringLiteral("Informe o item do serviço");
    return r;
  }
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT codServico, idCnae, pSN, cstPIS, pPIS, cstCOFINS, pCOFINS "
                                      "FROM produtos WHERE idProduto = ?"),
                       {qlonglong(item->IdProduto)});
  const bool achou = q.next();
  // A product that is not found reads as all nulls, so it is refused by the CST PIS check just
  // below and no further check is needed.
  auto nulo = [&q, achou](int i) { return !achou || q.value(i).isNull(); };
  auto texto = [&q, achou](int i) { return achou && !q.value(i).isNull() ? q.value(i).toString().trimmed() : QString(); };
  auto valor = [&q, achou](int i) { return achou ? MoedaDoBanco(q.value(i)) : Currency(); };
  if (nulo(3)) {
    r.Mensage = QStringLiteral("Informe o CST PIS do produto ") + QString::number(item->IdProduto);
    return r;
  }
  if (nulo(5)) {
    r.Mensage = QStringLiteral("Informe o CST COFINS do produto ") + QString::number(item->IdProduto);
    return r;
  }
  TServicoItemDto& i = *item;
  i.CodigoISS = texto(0);
  i.Atividade = texto(1);
  const Currency pSN = valor(2);
  const QString cstPis = texto(3), cstCofins = texto(5);
  const Currency pPis = valor(4), pCofins = valor(6);

  // Only quantity, unit price and the two rates feed the calculation; discount, insurance, other
  // expenses and freight are explicitly zero.
  TcalcularImpostos c;
  c.SetQtde(i.Qtde);
  c.SetValorUnit(i.ValUn);
  c.SetValorDesconto(Currency());
  c.SetValorSeguro(Currency());
  c.SetValorOutrasDespesas(Currency());
  c.SetFrete(0, Currency());
  c.PIS().Aliquota = pPis;
  c.COMFINS().Aliquota = pCofins;
  c.Calcular();

  i.CstPIS = cstPis;
  // The CST decides only whether the base is stored; rate and value are stored in either case.
  // COFINS below works the same way with its own CST and field.
  if (BaseSaidaPisCofins(cstPis, 21)) i.BcPIS = c.PIS().BC;
  i.PPIS = c.PIS().Aliquota;
  i.VPIS = c.PIS().Valor;
  i.CstCOFINS = cstCofins;
  if (BaseSaidaPisCofins(cstCofins, 25)) i.BcCOFINS = c.COMFINS().BC;
  i.PCOFINS = c.COMFINS().Aliquota;
  i.VCOFINS = c.COMFINS().Valor;
  // ISS does not come from the calculator: it is the product's percentage applied to the subtotal,
  // so 5 on 200.00 gives 10.00, kept to four decimals.
  i.BcISS = i.VSubTotal;
  i.AliquotaISS = pSN;
  i.VISS = Currency::FromDoubleHalfEven(i.AliquotaISS.ToDouble() * i.VSubTotal.ToDouble() / 100.0).RoundHalfAway(4);

  // The item must be in the record before the totals are calculated, since they are summed from
  // the record's lines. After the move, item is empty.
  r.Value = fRegistro->Itens().Add(std::move(item));
  r.HasError = false;
  CalcularTotais();
  return r;
}

// Starts from zero each time, so it can run after every added line without counting a line twice.
// The retention fields are only reset, not calculated. The total is quantity times unit price of
// each line that is not cancelled, rounded per line before adding: 2 x 10.50 and 1 x 4.00 give
// 25.00.
void TServicoBlo::CalcularTotais() {
  TServico& s = *fRegistro;
  for (Currency* v : {&s.VRecTribCofins, &s.VRecTribPis, &s.VRecTribCsl, &s.VRecTribIrpj, &s.VCofinsRetFonte,
                      &s.VPisRetFonte, &s.VCslRetFonte, &s.VIrpjRetFonte, &s.VInssRetFonte, &s.VIrrfRetFonte, &s.VSus,
                      &s.VTotal})
    *v = Currency();
  for (const auto& i : s.Itens())
    if (i->Cancelado != QLatin1String("S")) s.VTotal += (i->Qtde * i->ValUn).RoundHalfAway(4);
}

// Converts any standard exception from the saving steps into an error message, so callers check
// HasError. No transaction is started or ended here; grouping the cancellation and the inserts is
// up to the caller.
TReturnBoolean TServicoBlo::Gravar() {
  TReturnBoolean r;
  try {
    GravarRegistro();
    r.HasError = false;
    r.Value = true;
  } catch (const std::exception& e) {
    r.Mensage = MensagemDe(e);
  }
  return r;
}

void TServicoBlo::GravarRegistro() {
  TServico& s = *fRegistro;
  QSqlQuery q(fConector);
  fAvisoCancelamento.clear();
  // The earlier orders must be cancelled before the insert: the new order carries the same
  // idVenda, and the UPDATE would cancel it as well. An order without a sale replaces nothing.
  if (s.IdVenda > 0)
    fAvisoCancelamento = CancelarServicos(q, QStringLiteral("idVenda"), qlonglong(s.IdVenda),
                                          QStringLiteral("Substituído por outro serviço da venda"));
  ExecutarSQLPreparado(q, QStringLiteral("SELECT getId('servicos') AS id"));
  if (!q.next()) throw Exception(QStringLiteral("Não foi possível obter o código do serviço."));
  // The key is needed before the header is written, because the header columns include it and each
  // line below refers to it.
  s.IdServico = q.value(0).toInt();
  if (!s.DtEmissao.isValid()) s.DtEmissao = Hoje();
  if (!s.DtPrestacao.isValid()) s.DtPrestacao = Hoje();
  // The flags the service reports select on: "N" as the columns default to.
  s.Cancelado = FlagOuNao(s.Cancelado);
  s.FContinuo = FlagOuNao(s.FContinuo);
  s.IssRetido = FlagOuNao(s.IssRetido);

  QVariantList valores;
  // Walks the same table that names the columns in the statement on the next line, which keeps
  // each value beside its column.
  for (const auto& c : kColunasServico) valores << Gravado<TCampS>(s, c.membro);
  ExecutarSQLPreparado(q, QStringLiteral("INSERT INTO servicos SET ") + AtribuicoesServico(kColunasServico), valores);

  // The line's own key is not in the column table, so it takes the first placeholder and the
  // table's columns start at position 1.
  const QString sqlItem = QStringLiteral("INSERT INTO servicos_itens SET idServicoItem = ?, ") +
                          AtribuicoesServico(kColunasServicoItens);
  // Prepared once and executed per line; every position is bound again on each pass, so nothing
  // carries over from the line before.
  QSqlQuery ins(fConector);
  if (!ins.prepare(sqlItem)) throw Exception(TextoDoErro(ins.lastError()));
  // The lines' keys in one call, before the first line is written.
  const std::vector<std::int64_t> chaves =
      ReservarChaves(fConector, QStringLiteral("servicos_itens"), s.Itens().Count());
  size_t proxima = 0;
  for (const auto& i : s.Itens()) {
    // Overwrites whatever order the line pointed to, for instance when a loaded record is saved
    // again under a new key.
    i->IdServico = s.IdServico;
    int n = 0;
    ins.bindValue(n++, qlonglong(chaves[proxima++]));
    for (const auto& c : kColunasServicoItens) ins.bindValue(n++, Gravado<TItemS>(*i, c.membro));
    if (!ins.exec()) throw Exception(TextoDoErro(ins.lastError()));
  }
}

void TServicoBlo::Cancelar() {
  const TServico& s = *fRegistro;
  // The notice is cleared even when nothing is cancelled, so one from an earlier call cannot be
  // shown again.
  fAvisoCancelamento.clear();
  // An order without a positive key was never saved, so there is nothing to cancel. For a saved
  // one only the database changes; the record in memory keeps its status and flags.
  if (s.IdServico <= 0) return;
  QSqlQuery q(fConector);
  fAvisoCancelamento = CancelarServicos(q, QStringLiteral("idServico"), s.IdServico, QStringLiteral("Venda cancelada"));
}

// Loads into the record the object already holds and returns a reference to it, so the previous
// content is lost. A negative id throws, but an id that is not found gives back an empty record,
// which the caller has to check.
TServico& TServicoBlo::Select(std::int32_t id) {
  if (id < 0) throw EParamError(QStringLiteral("TServicoBlo.Select: código de serviço inválido"));
  TServico& s = *fRegistro;
  s.Clear();
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT %1 FROM servicos WHERE idServico = ?").arg(ListaColunas(kColunasServico)),
                       {id});
  if (q.next()) {
    int n = 0;
    // The SELECT list comes from this same table, so result column n is the field of entry n.
    for (const auto& c : kColunasServico) Lido<TCampS>(s, c.membro, q.value(n++));
  }
  QSqlQuery l(fConector);
  // The inner join returns only lines whose product still exists. The "i." prefix is needed
  // because both tables have an idProduto column.
  ExecutarSQLPreparado(l,
                       QStringLiteral("SELECT %1 FROM servicos_itens AS i JOIN produtos AS p ON (p.idProduto = i.idProduto) "
                                      "WHERE i.idServico = ? ORDER BY i.idServicoItem")
                           .arg(ListaColunas(kColunasServicoItens, QStringLiteral("i."))),
                       {id});
  while (l.next()) {
    auto i = std::make_unique<TServicoItemDto>();
    int n = 0;
    for (const auto& c : kColunasServicoItens) Lido<TItemS>(*i, c.membro, l.value(n++));
    // Lines are added directly, not through AddItem, so the stored taxes and totals are kept as
    // saved instead of being recalculated from the product's present data.
    s.Itens().Add(std::move(i));
  }
  return s;
}
