/*
 * Keeps purchase orders in compras and itens_compras: reads, saves, deletes and lists them,
 * generates them for products low in stock, and finishes them. Finishing turns an order into an
 * entry in movimentacao and itens, less what the supplier's imported notes already brought if the
 * caller so chooses, and can post the accounts to pay. Finalizar, FinalizarNaTransacao and
 * GravarPedidoCompra all go through FinalizarNaUnidade, which opens no unit of work and reports
 * failure by throwing, so its caller must commit or undo. Status 'F' marks a finished order; code
 * that changes a stored order locks its row before testing that status.
 */
#include "stock/UCompras.h"

#include "core/uSysErrors.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/ULivrosEscritos.h"
#include "finance/accounts/UFinanceiro.h"
#include "sale/till/UControleCaixa.h"
#include "shell/ULimiteQuantidade.h"
#include "stock/UComprovanteEstoque.h"
#include "stock/UMovimentoEstoque.h"
#include "voza/base/Exception.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <map>
#include <QtSql/QSqlQuery>

using MovimentoEstoque::Decimal;
using MovimentoEstoque::Id64;
using MovimentoEstoque::NovaChave;

namespace Compras {

namespace {
// How many days before its order a supplier's note may have been issued
// and still have brought that order's goods.
constexpr int kDiasNotaAntesDoPedido = 30;
}  // namespace

// ---------------------------------------------------------------- plan

QString IntervaloPadrao(int parcelas) {
  // Three instalments give 30\30\30; zero or fewer give an empty string.
  QStringList l;
  for (int i = 0; i < parcelas; ++i) l << QStringLiteral("30");
  return l.join(QLatin1Char('\\'));
}

QString LimparIntervalo(const QString& intervalo) {
  QString t = intervalo;
  if (t.endsWith(QLatin1Char('\\'))) t.chop(1);
  if (t.startsWith(QLatin1Char('\\'))) t.remove(0, 1);
  return t;
}

int ParcelasDoIntervalo(const QString& intervalo) {
  const int barras = int(intervalo.count(QLatin1Char('\\')));
  if (barras > 0) return barras + 1;
  bool ok = false;
  const int n = intervalo.trimmed().toInt(&ok);
  return ok && n > 0 ? 1 : 0;
}

// Returns exactly one gap for each instalment, however many pieces the text has; GerarContas
// indexes the result by instalment and relies on that. A missing, unreadable or zero piece becomes
// 30: 15\0 with three instalments gives 15, 30, 30. Pieces beyond the count are ignored.
std::vector<int> Intervalos(const QString& intervalo, int parcelas) {
  const QStringList pecas = (intervalo + QLatin1Char('\\')).split(QLatin1Char('\\'));
  std::vector<int> r;
  for (int k = 0; k < parcelas; ++k) {
    bool ok = false;
    const int d = k < pecas.size() ? pecas[k].trimmed().toInt(&ok) : 0;
    r.push_back(ok && d != 0 ? d : 30);
  }
  return r;
}

// Each due date is counted from the one before it, not from the start.
std::vector<QDate> Vencimentos(const QDate& inicio, const std::vector<int>& intervalos) {
  std::vector<QDate> r;
  QDate d = inicio;
  for (int g : intervalos) {
    // Every 30 days count as one calendar month and the rest as days: 45 is one month and 15 days.
    // addMonths falls back to the last day of a short month, and the day is not regained: from 31
    // January, gaps 30 and 30 in a common year give 28 February and 28 March.
    d = d.addMonths(g / 30).addDays(g % 30);
    r.push_back(d);
  }
  return r;
}

// The equal share rounded to cents, as stored in vParcela: 100 with no down payment in 3 gives
// 33.33. Zero or fewer instalments give zero instead of a division by zero. The real last
// instalment can differ; see ValoresParcelas.
Currency ValorParcela(Currency total, Currency entrada, int parcelas) {
  if (parcelas <= 0) return Currency();
  return Currency::FromDoubleHalfEven((total - entrada).ToDouble() / parcelas).RoundABNT(2);
}

// All but the last instalment get the rounded share, and the last takes what is left, so the sum
// is exactly total less down payment: 100 in 3 gives 33.33, 33.33 and 33.34.
std::vector<Currency> ValoresParcelas(Currency total, Currency entrada, int parcelas) {
  std::vector<Currency> r;
  if (parcelas <= 0) return r;
  const Currency resto = total - entrada;
  const Currency cada = ValorParcela(total, entrada, parcelas);
  Currency soma;
  for (int k = 0; k < parcelas - 1; ++k) {
    r.push_back(cada);
    soma += cada;
  }
  r.push_back(resto - soma);
  return r;
}

// Spreads the freight over the units: subtotal 100, freight 10 and quantity 4 give 27.50 each. A
// zero or negative quantity gives zero and avoids the division.
Currency ValorUnitarioComFrete(Currency subTotal, Currency frete, Currency qtde) {
  if (qtde <= Currency()) return Currency();
  return (subTotal + frete).RoundHalfAway(4) / qtde.ToDouble();
}

// Sums the lines as stored, while TPedidoCompra::Total sums those in memory. The inner COALESCEs
// keep a line whose freight is null from dropping out of the sum with its subtotal; GerarPedidos
// writes lines without valFrete. The outer one gives zero for an order with no lines.
Currency TotalDoPedido(QSqlDatabase conexao, std::int64_t idCompra) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT COALESCE(SUM(COALESCE(subTotal, 0) + COALESCE(valFrete, 0)), 0) FROM "
                                      "itens_compras WHERE idCompra = ?"),
                       {Id64(idCompra)});
  return q.next() ? MoedaDoBanco(q.value(0)) : Currency();
}

// ---------------------------------------------------------------- finishing

TRecusa VerificarFinalizacao(QSqlDatabase conexao, const TFinalizacao& f, Currency vEntrada, int qtdeParcelas) {
  // The stock is needed for any finishing; what follows matters only when accounts are to be
  // posted, so the function leaves early otherwise. The first failed check decides the answer.
  if (f.IdEstoque <= 0) return {QStringLiteral("Selecione um Estoque"), true, true};
  if (!f.GerarContas) return {};
  if (f.IdCaixa <= 0) return {QStringLiteral("Selecione um caixa."), false, true};
  if (f.CodContaCaixa.trimmed().isEmpty()) return {QStringLiteral("Selecione um Conta Caixa."), true, true};
  // With neither a down payment nor instalments GerarContas would post nothing at all.
  if (vEntrada == Currency() && qtdeParcelas == 0)
    return {QStringLiteral("A entrada e/ou a quantidade de parcelas deve(m) ser maior que zero."), false, true};
  // This refusal carries an empty text with both flags set, so an empty text alone does not mean
  // that finishing may go on.
  if (!TControleCaixa::GetInstance(conexao)->VerificarCaixa(f.IdCaixa, -1, true)) return {QString(), true, true};
  return {};
}

namespace {

// The order's header with the supplier's data, read under the lock. Pessoa is put whole into the
// values of the movimentacao INSERT, so its order must match that statement's columns from
// nomePessoa to uf.
struct TPedido {
  QString Status;
  int IdPessoa = 0;
  QDate DtEmissao;
  QTime HrEmissao;
  Currency Entrada;
  int Parcelas = 0;
  QString Intervalo;
  QVariantList Pessoa;  // razaoSocial, cpfCnpj, rgIe, bairro, logradouro, numero, cep, complemento, tel, email, cidade, uf
};

// Locks the order until the caller's transaction ends. A second station finishing the same order
// waits here and then reads the status the first one left. Throws when the order does not exist.
TPedido LerPedidoBloqueado(QSqlDatabase conexao, std::int64_t idCompra) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT c.status, c.idPessoa, c.dtEmissao, c.hrEmissao, c.vEntrada, c.qtdeParcelas, "
                                      "c.intervalo, p.razaoSocial, p.cpfCnpj, p.rgIe, p.bairro, p.logradouro, p.numero, "
                                      "p.cep, p.complemento, p.tel, p.email, ci.cidade, ci.uf FROM compras AS c LEFT JOIN "
                                      "pessoas AS p ON (p.idPessoa = c.idPessoa) LEFT JOIN cidades AS ci ON (ci.codCidade = "
                                      "p.codCidade) WHERE c.idCompra = ? FOR UPDATE"),
                       {Id64(idCompra)});
  if (!q.next()) throw Exception(QStringLiteral("Pedido de compra não encontrado."));
  TPedido p;
  p.Status = q.value(0).toString();
  p.IdPessoa = q.value(1).toInt();
  p.DtEmissao = q.value(2).toDate();
  p.HrEmissao = q.value(3).toTime();
  p.Entrada = MoedaDoBanco(q.value(4));
  p.Parcelas = q.value(5).toInt();
  p.Intervalo = q.value(6).toString();
  // Columns 7 to 18 are the twelve supplier fields; a column added before them in the SELECT moves
  // this range. With no matching supplier or city the LEFT JOINs yield nulls, which go on into the
  // movement as nulls.
  for (int i = 7; i <= 18; ++i) p.Pessoa << q.value(i);
  return p;
}

// Posts the down payment and the instalments as open debits tied to the movement. The total is
// what really entered, which can be less than the order when notes brought part of it. One
// TLancamento serves for every posting: the common fields are set once and the rest before each
// Lancar.
void GerarContas(QSqlDatabase conexao, const TFinalizacao& f, const TPedido& p, std::int64_t idMovimentacao,
                 Currency total) {
  try {
    TLancamento l(conexao);
    l.Tipo = TTipoConta::tcDebito;
    l.Origem = TTipoOrigem::toMovimentacao;
    l.IdOrigem = idMovimentacao;
    l.IdOperador = IdOperadorLogado.toInt();
    l.IdPessoa = p.IdPessoa;
    // The down payment counts as one more instalment: 3 instalments plus a down payment give 4.
    l.QtdeParcelas = p.Parcelas + (p.Entrada > Currency() ? 1 : 0);
    l.Historico = QStringLiteral("Pedido de Compra: ") + QString::number(f.IdCompra);
    l.CodContasCaixa = f.CodContaCaixa;
    l.IdCaixa = f.IdCaixa;
    l.DtLancamento = QDateTime::currentDateTime();
    if (p.Entrada > Currency()) {
      l.Valor = p.Entrada;
      l.CodTipoPg = f.CodTipoPgEntrada;
      // The down payment is number 0 and has no due date; the instalments are numbered from 1.
      l.Parcela = 0;
      l.DtVencimento = QDate();
      if (!l.Lancar(TStatusConta::scAberto, false)) throw Exception(QStringLiteral("A entrada não foi lançada."));
    }
    if (p.Parcelas > 0) {
      // Due dates run from today, the day of finishing, not from the order's issue date. Both
      // vectors hold p.Parcelas elements, which the loop below indexes without a check.
      const std::vector<QDate> venc = Vencimentos(QDate::currentDate(), Intervalos(p.Intervalo, p.Parcelas));
      const std::vector<Currency> valores = ValoresParcelas(total, p.Entrada, p.Parcelas);
      for (int k = 0; k < p.Parcelas; ++k) {
        l.Parcela = k + 1;
        l.DtVencimento = venc[size_t(k)];
        l.CodTipoPg = f.CodTipoPgParcela;
        l.Valor = valores[size_t(k)];
        if (!l.Lancar(TStatusConta::scAberto, false))
          throw Exception(QStringLiteral("A parcela %1 não foi lançada.").arg(k + 1));
      }
    }
  } catch (const std::exception& e) {
    // Thrown on, not swallowed, so that a failed posting also stops the finishing and the caller
    // undoes the movement already inserted.
    throw Exception(QStringLiteral("Erro ao Gerar Contas.\r") + MensagemDe(e));
  }
}

}  // namespace

namespace {

// One order line on its way to itens. IdItem and IdProduto stay as the database gave them and are
// passed on unchanged. SubTotal is without freight, so totals add ValFrete to it.
struct TLinhaPedido {
  QVariant IdItem, IdProduto;
  Currency Qtde, ValUn, ValFrete, SubTotal;
};

// Sorted by idItem because TirarRecebido takes received quantities from the lines in this order.
std::vector<TLinhaPedido> LinhasDoPedido(QSqlDatabase conexao, std::int64_t idCompra) {
  QSqlQuery l(conexao);
  // Decimals are fetched as text instead of double, so quantities and values keep their stored
  // digits.
  l.setNumericalPrecisionPolicy(QSql::HighPrecision);
  ExecutarSQLPreparado(l,
                       QStringLiteral("SELECT idItem, idProduto, qtde, valUn, valFrete, subTotal FROM itens_compras WHERE "
                                      "idCompra = ? ORDER BY idItem"),
                       {Id64(idCompra)});
  std::vector<TLinhaPedido> r;
  while (l.next())
    r.push_back({l.value(0), l.value(1), MoedaDoBanco(l.value(2)), MoedaDoBanco(l.value(3)), MoedaDoBanco(l.value(4)),
                 MoedaDoBanco(l.value(5))});
  return r;
}

// What the order takes of the notes: each product's ordered quantity from
// the notes in their order (the oldest first), each note giving what no
// other order took of it.
std::vector<TRecebidoPorNota> TomarDasNotas(const std::vector<TLinhaPedido>& linhas,
                                             const std::vector<TRecebidoPorNota>& recebidos) {
  // Ordered quantities are added up per product first, since a product may stand on several lines.
  // With 10 ordered and notes offering 6 and 7, the order takes 6 and then 4, leaving 3 of the
  // second note for other orders.
  std::map<qlonglong, Currency> falta;
  for (const TLinhaPedido& l : linhas) falta[l.IdProduto.toLongLong()] += l.Qtde;
  std::vector<TRecebidoPorNota> tomados;
  for (TRecebidoPorNota r : recebidos) {
    // A product the order lacks gets a zero entry here and is skipped below, as is a product whose
    // ordered quantity is already covered.
    Currency& f = falta[qlonglong(r.IdProduto)];
    r.Qtde = std::min(f, r.Qtde);
    if (r.Qtde <= Currency()) continue;
    f -= r.Qtde;
    tomados.push_back(r);
  }
  return tomados;
}

// What no note brought: each product's taken quantity out of its lines in
// order; a line's subtotal and freight in the share that is left.
void TirarRecebido(std::vector<TLinhaPedido>& linhas, const std::vector<TRecebidoPorNota>& tomados) {
  // Here too the quantities are added per product, because several notes may have brought the same
  // one; the sum is then used up line by line.
  std::map<qlonglong, Currency> resta;
  for (const TRecebidoPorNota& r : tomados) resta[qlonglong(r.IdProduto)] += r.Qtde;
  std::vector<TLinhaPedido> ficam;
  for (TLinhaPedido l : linhas) {
    Currency& tirar = resta[l.IdProduto.toLongLong()];
    const Currency tirado = std::min(tirar, l.Qtde);
    tirar -= tirado;
    // A line wholly covered leaves the list, and so does a line of zero quantity, as zero taken
    // equals zero ordered.
    if (tirado == l.Qtde) continue;
    if (tirado > Currency()) {
      const Currency fica = l.Qtde - tirado;
      // With 4 of 10 units received, a subtotal of 50 becomes 30 for the 6 that stay. ValUn is not
      // touched.
      l.SubTotal = Currency::FromDoubleHalfEven(l.SubTotal.ToDouble() * fica.ToDouble() / l.Qtde.ToDouble()).RoundHalfAway(2);
      l.ValFrete = Currency::FromDoubleHalfEven(l.ValFrete.ToDouble() * fica.ToDouble() / l.Qtde.ToDouble()).RoundHalfAway(2);
      // The quantity changes last, because both shares above divide by the quantity as ordered.
      l.Qtde = fica;
    }
    ficam.push_back(l);
  }
  linhas = std::move(ficam);
}

// The order keeps what it took of each note, so that no other order is
// offered it and the order opens again when the note goes.
void GravarTomados(QSqlDatabase conexao, std::int64_t idCompra, const std::vector<TRecebidoPorNota>& tomados) {
  // These rows are what RecebidoPorNotas subtracts when another order asks for the same note. They
  // belong to the caller's transaction and vanish with it if finishing fails later.
  QSqlQuery q(conexao);
  for (const TRecebidoPorNota& t : tomados)
    ExecutarSQLPreparado(q,
                         QStringLiteral("INSERT INTO compras_notas (idCompraNota, idCompra, idMovimentacao, idProduto, "
                                        "qtde) VALUES (?, ?, ?, ?, ?)"),
                         {Id64(NovaChave(conexao, QStringLiteral("compras_notas"))), Id64(idCompra),
                          Id64(t.IdMovimentacao), Id64(t.IdProduto), Decimal(t.Qtde)});
}

// Finishing inside the caller's unit of work.
std::int64_t FinalizarNaUnidade(QSqlDatabase conexao, const TFinalizacao& f) {
  {
    // The lock comes before the status test; the other way round, two stations could both find the
    // order open and enter the goods twice.
    const TPedido p = LerPedidoBloqueado(conexao, f.IdCompra);
    if (p.Status == QLatin1String("F")) throw Exception(QStringLiteral("Este pedido de compra já está finalizado."));
    std::vector<TLinhaPedido> linhas = LinhasDoPedido(conexao, f.IdCompra);
    // pedido keeps the value of the whole order for vTotal, while total may shrink below to what
    // really enters and feeds the movement, the accounts and vParcela.
    const Currency pedido = TotalDoPedido(conexao, f.IdCompra);
    Currency total = pedido;
    std::vector<std::int64_t> produtos;
    for (const TLinhaPedido& l : linhas) produtos.push_back(l.IdProduto.toLongLong());
    // The supplier's row is locked until the commit: orders of one supplier
    // finish one at a time, each seeing what the other took of the notes.
    QSqlQuery trava(conexao);
    ExecutarSQLPreparado(trava, QStringLiteral("SELECT idPessoa FROM pessoas WHERE idPessoa = ? FOR UPDATE"),
                         {p.IdPessoa});
    // Must run after the supplier's row is locked, or two orders could both count the same goods
    // of a note.
    const std::vector<TRecebidoPorNota> recebidos =
        RecebidoPorNotas(conexao, f.IdCompra, p.IdPessoa, p.DtEmissao, produtos);
    // With Tudo the whole order enters even if notes brought its goods, and nothing is written to
    // compras_notas, so those notes are still offered to other orders.
    if (!recebidos.empty() && f.Recebidas != TEntradaRecebida::Tudo) {
      if (f.Recebidas == TEntradaRecebida::Recusar)
        throw Exception(MensagemRecebidoPorNotas(recebidos) +
                        QStringLiteral("\rO pedido não foi finalizado: escolha fechá-lo sem dar entrada de novo ou dar "
                                       "entrada só no que nenhuma nota trouxe."));
      // Computed from the full lines, so it must come before they are cleared or cut below.
      const std::vector<TRecebidoPorNota> tomados = TomarDasNotas(linhas, recebidos);
      GravarTomados(conexao, f.IdCompra, tomados);
      // Fechar closes the order with no entry at all, even for quantities that no note brought.
      // With the remaining choice, only what TirarRecebido leaves on the lines enters.
      if (f.Recebidas == TEntradaRecebida::Fechar) linhas.clear();
      TirarRecebido(linhas, tomados);
      // Added up again from the cut lines, since their subtotals and freight were rounded one by
      // one.
      total = Currency();
      for (const TLinhaPedido& l : linhas) total += l.SubTotal + l.ValFrete;
      total = total.RoundHalfAway(4);
    }
    // An order stored without lines also ends here, whatever f.Recebidas says. No movement or
    // account is created, and the returned 0 tells the caller that there is no movement.
    if (linhas.empty()) {
      // The notes brought everything: the order is closed, nothing entered.
      QSqlQuery u(conexao);
      ExecutarSQLPreparado(u, QStringLiteral("UPDATE compras SET status = 'F' WHERE idCompra = ? AND status <> 'F'"),
                           {Id64(f.IdCompra)});
      // The condition on status makes the row count a second guard: no row changed means that the
      // order is gone or already finished.
      if (u.numRowsAffected() != 1) throw Exception(QStringLiteral("O pedido foi alterado por outra estação."));
      return 0;
    }
    // The entry is the order's day; when that day's books were written the
    // user is told first, and may enter it today instead.
    QDate entrada = p.DtEmissao;
    QTime horaEntrada = p.HrEmissao;
    // May change entrada, which goes in as the order's date. A false answer ends the finishing
    // with an exception, and the caller then undoes the work.
    if (!LivrosEscritos::DiaDeEntrada(conexao, entrada, QDate::currentDate(),
                                      QStringLiteral("A entrada do pedido de compra %1").arg(f.IdCompra)))
      throw Exception(LivrosEscritos::MensagemNaoGravado());
    // Once the entry moves to another day, the order's hour no longer fits it, so the present time
    // is used, cut to whole seconds. dtEmissao and hrEmissao of the movement stay those of the
    // order.
    if (entrada != p.DtEmissao) {
      const QTime t = QTime::currentTime();
      horaEntrada = QTime(t.hour(), t.minute(), t.second());
    }
    // Drawn before the inserts because the movement, its items, its accounts and the order all
    // refer to this key.
    const std::int64_t id = NovaChave(conexao, QStringLiteral("movimentacao"));
    bool okOp = false;
    const int idOperador = IdOperadorLogado.toInt(&okOp);
    QSqlQuery q(conexao);
    // The values are positional: three here, the twelve of Pessoa, then eight more, for the 23
    // placeholders of the INSERT. A column added there needs its value at the same place here.
    QVariantList valores{Id64(id), f.IdNatOp, p.IdPessoa};
    valores += p.Pessoa;
    // The operator is stored as null when IdOperadorLogado holds no number.
    valores += QVariantList{entrada, p.DtEmissao, horaEntrada, p.HrEmissao, Decimal(total), Decimal(total),
                            GerarUUID(conexao), okOp ? QVariant(idOperador) : QVariant()};
    // docProprio = 'S' keeps this entry out of RecebidoPorNotas, which looks for 'N'; otherwise an
    // order's own entry could pass for a supplier's note.
    ExecutarSQLPreparado(
        q,
        QStringLiteral("INSERT INTO movimentacao SET idMovimentacao = ?, stMov = 'E', tpNota = 'NFe', modoMov = 'E', "
                       "idNatOp = ?, idPessoa = ?, nomePessoa = ?, cpfCnpj = ?, rgIe = ?, bairro = ?, logradouro = ?, "
                       "numero = ?, cep = ?, complemento = ?, telefone = ?, emial = ?, cidade = ?, uf = ?, "
                       "dtMovimentacao = ?, dtEmissao = ?, hrMovimentacao = ?, hrEmissao = ?, totalBruto = ?, "
                       "totalLiquido = ?, valDesconto = 0, valAcrecimo = 0, docProprio = 'S', uuId = ?, idOperador = ?"),
        valores);
    // idItem is kept from the order, so the numbers can have gaps where notes covered a whole
    // line. All items go into the one stock chosen in f.IdEstoque.
    for (const TLinhaPedido& l : linhas) {
      QSqlQuery ins(conexao);
      ExecutarSQLPreparado(ins,
                           QStringLiteral("INSERT INTO itens (idMovimentacaoItem, idMovimentacao, idItem, idProduto, "
                                          "qtde, valUn, valFrete, subTotal, idEstoque) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {Id64(NovaChave(conexao, QStringLiteral("itens"))), Id64(id), l.IdItem, l.IdProduto,
                            Decimal(l.Qtde), Decimal(l.ValUn), Decimal(l.ValFrete), Decimal(l.SubTotal), f.IdEstoque});
    }
    // Runs after the movement exists, as the postings carry its id, and uses the reduced total.
    if (f.GerarContas) GerarContas(conexao, f, p, id, total);
    QSqlQuery u(conexao);
    // vTotal keeps the value of the full order, while vParcela follows what really entered. The
    // link in idMovimentacao is written together with the status.
    ExecutarSQLPreparado(u,
                         QStringLiteral("UPDATE compras SET status = 'F', vTotal = ?, vParcela = ?, idMovimentacao = ? "
                                        "WHERE idCompra = ? AND status <> 'F'"),
                         {Decimal(pedido, 2), Decimal(ValorParcela(total, p.Entrada, p.Parcelas), 2), Id64(id),
                          Id64(f.IdCompra)});
    if (u.numRowsAffected() != 1) throw Exception(QStringLiteral("O pedido foi alterado por outra estação."));
    return id;
  }
}

}  // namespace

// Lists, oldest note first, what the supplier's imported notes still have to give for the wanted
// products. Reads only; TomarDasNotas decides how much the order takes and GravarTomados records
// it.
std::vector<TRecebidoPorNota> RecebidoPorNotas(QSqlDatabase conexao, std::int64_t idCompra, int idPessoa,
                                               const QDate& desde, const std::vector<std::int64_t>& produtos) {
  std::vector<TRecebidoPorNota> r;
  // Without a supplier, a valid date or products there is nothing to match, so the answer is an
  // empty list.
  if (idPessoa <= 0 || !desde.isValid() || produtos.empty()) return r;
  // The notes by their issue date (an index), then their supplier; each
  // product's quantity less what other orders took of that note.  A note
  // issued before the order's date counts when no other order of the
  // supplier was typed in the days before it (the order was keyed after
  // its goods were on their way).
  QSqlQuery q(conexao);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  // For an order of 31 March the search starts on 1 March. A note of 15 March then counts only if
  // the supplier has no other order dated within the 30 days up to that day; one of 31 March or
  // later counts regardless. The order's own id is left out of the subtraction, so what it took
  // itself does not reduce what it is offered. A product on several items of a note comes as one
  // summed row.
  ExecutarSQLPreparado(
      q,
      QStringLiteral("SELECT m.idMovimentacao, m.numNF, m.dtEmissao, i.idProduto, p.nome, SUM(i.qtde) - COALESCE((SELECT "
                     "SUM(cn.qtde) FROM compras_notas AS cn WHERE cn.idMovimentacao = m.idMovimentacao AND cn.idProduto "
                     "= i.idProduto AND cn.idCompra <> ?), 0) AS resta FROM movimentacao AS m JOIN itens AS i ON "
                     "(i.idMovimentacao = m.idMovimentacao) LEFT JOIN produtos AS p ON (p.idProduto = i.idProduto) "
                     "WHERE m.dtEmissao >= ? AND m.idPessoa = ? AND m.modoMov = 'E' AND m.docProprio = 'N' "
                     "AND m.stMov <> 'C' AND COALESCE(m.chaveNFe, '') <> '' AND i.cancelado = 'N' "
                     "AND (m.dtEmissao >= ? OR NOT EXISTS (SELECT 1 FROM compras AS c WHERE c.idPessoa = m.idPessoa AND "
                     "c.idCompra <> ? AND c.dtEmissao <= m.dtEmissao AND c.dtEmissao >= m.dtEmissao - INTERVAL ? DAY)) "
                     "GROUP BY m.idMovimentacao, m.numNF, m.dtEmissao, i.idProduto, p.nome HAVING resta > 0 "
                     "ORDER BY m.dtEmissao, m.idMovimentacao, i.idProduto"),
      {Id64(idCompra), desde.addDays(-kDiasNotaAntesDoPedido), idPessoa, desde, Id64(idCompra), kDiasNotaAntesDoPedido});
  while (q.next()) {
    const std::int64_t produto = q.value(3).toLongLong();
    // The statement returns all products of the notes; those the order does not have are dropped
    // here.
    if (std::find(produtos.begin(), produtos.end(), produto) == produtos.end()) continue;
    r.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDate(), produto, q.value(4).toString(),
                 MoedaDoBanco(q.value(5))});
  }
  return r;
}

// Text for the user, one line per note and product, separated by carriage returns. The heading
// comes even with an empty list, so callers test the list first, as FinalizarNaUnidade does.
QString MensagemRecebidoPorNotas(const std::vector<TRecebidoPorNota>& recebidos) {
  QStringList linhas;
  // The four values go in through a single arg call, so a percent mark and digit inside a
  // product's name is not taken for a placeholder.
  for (const TRecebidoPorNota& r : recebidos)
    linhas << QStringLiteral("NF %1 de %2: %3 de %4").arg(r.NumNF, r.DtEmissao.toString(QStringLiteral("dd/MM/yyyy")),
                                                         ComprovanteEstoque::Quantidade(r.Qtde), r.Nome);
  return QStringLiteral("As notas do fornecedor importadas desde a data do pedido já deram entrada em produtos dele:\r") +
         linhas.join(QLatin1Char('\r'));
}

// Finishes a stored order in its own unit of work and returns the movement's id, or 0 when the
// order was closed without an entry.
std::int64_t Finalizar(QSqlDatabase conexao, const TFinalizacao& f) {
  TUnidadeEstoque unidade(conexao);
  try {
    const std::int64_t id = FinalizarNaUnidade(conexao, f);
    // Inside the try, so a commit that throws is undone and reported like any other failure.
    unidade.Confirmar();
    return id;
  } catch (const std::exception& e) {
    unidade.Desfazer();
    throw Exception(QStringLiteral("fmdCompras.GerarEntrada") + MensagemDe(e));
  }
}

// For a caller that already holds a transaction. The savepoint lets a failure take back only what
// happened here, including what gravar wrote, and leaves the caller's earlier work standing. An
// open transaction is required: under MySQL's autocommit the savepoint would not outlive its own
// statement and the RELEASE would fail.
std::int64_t FinalizarNaTransacao(QSqlDatabase conexao, TFinalizacao f, const std::function<std::int64_t()>& gravar) {
  const QString ponto = QStringLiteral("finalizar_compra");
  ExecutarSQL(conexao, QStringLiteral("SAVEPOINT ") + ponto, false);
  try {
    // When given, gravar saves the order first and its result replaces the id. A result of zero or
    // less skips the finishing and returns 0. f is a copy, so the caller's does not change.
    f.IdCompra = gravar ? gravar() : f.IdCompra;
    const std::int64_t id = f.IdCompra > 0 ? FinalizarNaUnidade(conexao, f) : 0;
    ExecutarSQL(conexao, QStringLiteral("RELEASE SAVEPOINT ") + ponto, false);
    return id;
  } catch (const std::exception& e) {
    try {
      ExecutarSQL(conexao, QStringLiteral("ROLLBACK TO SAVEPOINT ") + ponto, false);
    } catch (...) {
      // A session that lost its savepoint is rolled back by the caller's unit.
    }
    throw Exception(QStringLiteral("fmdCompras.GerarEntrada") + MensagemDe(e));
  }
}

// Throws when the person is missing; a city that is not found only leaves UF and Cidade empty.
TFornecedor LerFornecedor(QSqlDatabase conexao, int idPessoa) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT p.idPessoa, p.razaoSocial, p.cpfCnpj, p.rgIe, c.uf, c.cidade, p.bairro, "
                                      "p.logradouro, p.numero, p.complemento, p.cep, p.tel, p.cel, p.email FROM pessoas AS p "
                                      "LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade) WHERE p.idPessoa = ?"),
                       {idPessoa});
  if (!q.next()) throw Exception(QStringLiteral("Fornecedor não encontrado."));
  TFornecedor r;
  r.IdPessoa = q.value(0).toInt();
  // The array follows columns 1 to 13 of the SELECT. A new field needs its place in the statement
  // and in the array, and the loop's limit raised.
  QString* textos[] = {&r.RazaoSocial, &r.CpfCnpj, &r.RgIe, &r.UF, &r.Cidade, &r.Bairro, &r.Logradouro,
                       &r.Numero, &r.Complemento, &r.Cep, &r.Tel, &r.Cel, &r.Email};
  for (int i = 0; i < 13; ++i) *textos[i] = q.value(i + 1).toString();
  return r;
}

// An order not yet stored gets a condition that is always false, so the list comes up empty
// instead of showing all orders. The alias c must stand for compras in the statement that receives
// it.
QString FiltroPedido(std::int64_t idCompra) {
  if (idCompra <= 0) return QStringLiteral("(1=2)");
  return QStringLiteral("c.idCompra = ") + QString::number(idCompra);
}

// ---------------------------------------------------------------- the order

Currency TPedidoCompra::Total() const {
  // Freight is part of the total, as in TotalDoPedido; the rounding comes once, after the sum.
  Currency t;
  for (const TLinhaCompra& l : Linhas) t += l.SubTotal + l.ValFrete;
  return t.RoundHalfAway(4);
}

namespace {

// The order's header and lines as stored (locked for a save).
QByteArray RetratoDoPedido(QSqlDatabase conexao, std::int64_t id, bool travar) {
  return RetratoDoDocumento(conexao, QStringLiteral("compras"), QStringLiteral("itens_compras"), QStringLiteral("idCompra"),
                            QStringLiteral("idCompraItem"), Id64(id), travar);
}

}  // namespace

// Loads the order with its lines for editing. It takes no lock: the row stays free while the user
// works, and Retrato later shows whether the order changed meanwhile.
TPedidoCompra LerPedidoCompra(QSqlDatabase conexao, std::int64_t id) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT c.status, c.idPessoa, p.razaoSocial, c.dtEmissao, c.hrEmissao, c.praso, c.obs, "
                                      "c.entrada, c.vEntrada, c.qtdeParcelas, c.intervalo FROM compras AS c LEFT JOIN "
                                      "pessoas AS p ON (p.idPessoa = c.idPessoa) WHERE c.idCompra = ?"),
                       {Id64(id)});
  if (!q.next()) throw Exception(QStringLiteral("Pedido de compra não encontrado."));
  TPedidoCompra p;
  p.Id = id;
  p.Status = q.value(0).toString();
  p.IdPessoa = q.value(1).toInt();
  p.Fornecedor = q.value(2).toString();
  p.DtEmissao = q.value(3).toDate();
  p.HrEmissao = q.value(4).toTime();
  p.Praso = q.value(5).toInt();
  p.Obs = q.value(6).toString();
  p.Entrada = q.value(7).toString() == QLatin1String("S");
  p.VEntrada = MoedaDoBanco(q.value(8));
  p.QtdeParcelas = q.value(9).toInt();
  p.Intervalo = q.value(10).toString();
  // Reusing q drops the header's result, so every header value has to be copied out before this
  // point.
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT i.idItem, i.idProduto, p.nome, i.qtde, i.valUn, i.subTotal, i.valFrete FROM "
                                      "itens_compras AS i LEFT JOIN produtos AS p ON (p.idProduto = i.idProduto) WHERE "
                                      "i.idCompra = ? ORDER BY i.idItem"),
                       {Id64(id)});
  while (q.next()) {
    TLinhaCompra l;
    l.IdItem = q.value(0).toInt();
    l.IdProduto = q.value(1).toLongLong();
    l.Nome = q.value(2).toString();
    l.Qtde = MoedaDoBanco(q.value(3));
    l.ValUn = MoedaDoBanco(q.value(4));
    l.SubTotal = MoedaDoBanco(q.value(5));
    l.ValFrete = MoedaDoBanco(q.value(6));
    p.Linhas.push_back(l);
  }
  // GravarPedidoCompra compares this snapshot with the stored order before it writes over it.
  p.Retrato = RetratoDoPedido(conexao, id, false);
  return p;
}

// Returns the message of the first field that fails; an empty string means that the header is
// accepted. VerificarLinhaCompra answers the same way for a line.
QString VerificarCabecalho(const TPedidoCompra& p) {
  if (!p.DtEmissao.isValid()) return QStringLiteral("Digite a Data de Emissão.");
  if (!p.HrEmissao.isValid()) return QStringLiteral("Digite a Hora de Emissão.");
  if (p.IdPessoa <= 0) return QStringLiteral("Selecione o Fornecedor.");
  return QString();
}

QString VerificarLinhaCompra(const TLinhaCompra& l) {
  if (l.IdProduto <= 0) return QStringLiteral("Selecione um Produto.");
  if (l.Qtde <= Currency()) return QStringLiteral("A quantidade deve ser maior que zero.");
  // What the line's columns hold, at its unit value or its own total.
  const double total = std::max(l.SubTotal.ToDouble(), l.Qtde.ToDouble() * l.ValUn.ToDouble());
  return LimiteQuantidade::MotivoTotal(LimiteQuantidade::Compra(), l.Qtde, total);
}

// Saves a new or an open order and, given finalizar, finishes it in the same unit of work, so the
// two succeed or fail together. Header and lines are checked before the unit opens, so invalid
// input never reaches the database.
std::int64_t GravarPedidoCompra(QSqlDatabase conexao, TPedidoCompra& p, const TFinalizacao* finalizar) {
  const QString r = VerificarCabecalho(p);
  if (!r.isEmpty()) throw Exception(r);
  for (const TLinhaCompra& l : p.Linhas) {
    const QString rl = VerificarLinhaCompra(l);
    if (!rl.isEmpty()) throw Exception(rl);
  }
  TUnidadeEstoque unidade(conexao);
  QSqlQuery q(conexao);
  const Currency total = p.Total();
  // Stored within 0 to 48: 60 becomes 48. vParcela is worked out from this limited number too,
  // though p keeps the one it came with.
  const int parcelas = std::clamp(p.QtdeParcelas, 0, 48);
  // With Entrada off, the down payment is zero both in vEntrada and in the instalment.
  // FinalizarNaUnidade reads only vEntrada, never the flag, so a leftover amount here would be
  // posted as a down payment.
  const QVariantList valores{p.IdPessoa, p.DtEmissao, p.HrEmissao, p.Praso, p.Obs,
                             p.Entrada ? QStringLiteral("S") : QStringLiteral("N"),
                             Decimal(p.Entrada ? p.VEntrada : Currency()), parcelas,
                             Decimal(ValorParcela(total, p.Entrada ? p.VEntrada : Currency(), parcelas), 2),
                             p.Intervalo.left(100), Decimal(total, 2)};
  // Same order as valores. INSERT and UPDATE share both, the first with the id in front, the
  // second with it at the end.
  const QString colunas = QStringLiteral("idPessoa = ?, dtEmissao = ?, hrEmissao = ?, praso = ?, obs = ?, entrada = ?, "
                                         "vEntrada = ?, qtdeParcelas = ?, vParcela = ?, intervalo = ?, vTotal = ?");
  // Id 0 stands for an order not yet stored; it gets its key here, and there is no earlier state
  // to compare.
  if (p.Id == 0) {
    p.Id = NovaChave(conexao, QStringLiteral("compras"));
    ExecutarSQLPreparado(q, QStringLiteral("INSERT INTO compras SET idCompra = ?, status = 'A', ") + colunas,
                         QVariantList{Id64(p.Id)} + valores);
  } else {
    // The lock holds the status and the snapshot compared below steady until the UPDATE. An order
    // that comes with an empty Retrato skips the comparison and writes over whatever is stored.
    ExecutarSQLPreparado(q, QStringLiteral("SELECT status FROM compras WHERE idCompra = ? FOR UPDATE"), {Id64(p.Id)});
    if (!q.next()) throw Exception(QStringLiteral("Pedido de compra não encontrado."));
    if (q.value(0).toString() == QLatin1String("F"))
      throw Exception(QStringLiteral("Este pedido de compra já está finalizado."));
    // The lines are written again only over the order as it was read.
    if (!p.Retrato.isEmpty() && RetratoDoPedido(conexao, p.Id, true) != p.Retrato)
      throw Exception(MensagemRegistroAlterado());
    ExecutarSQLPreparado(q, QStringLiteral("UPDATE compras SET ") + colunas + QStringLiteral(" WHERE idCompra = ?"),
                         valores + QVariantList{Id64(p.Id)});
    // The lines are replaced, not matched one by one, so each save gives them new idCompraItem
    // keys.
    ExecutarSQLPreparado(q, QStringLiteral("DELETE FROM itens_compras WHERE idCompra = ?"), {Id64(p.Id)});
  }
  int n = 0;
  for (TLinhaCompra& l : p.Linhas) {
    // Lines are renumbered from 1 in their present order, which closes gaps left by removed lines;
    // p receives the new numbers.
    l.IdItem = ++n;
    ExecutarSQLPreparado(q,
                         QStringLiteral("INSERT INTO itens_compras (idCompraItem, idCompra, idItem, idProduto, qtde, valUn, "
                                        "subTotal, valFrete) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {Id64(NovaChave(conexao, QStringLiteral("itens_compras"))), Id64(p.Id), l.IdItem,
                          Id64(l.IdProduto), Decimal(l.Qtde), Decimal(l.ValUn), Decimal(l.SubTotal), Decimal(l.ValFrete)});
  }
  if (finalizar) {
    // Works on a copy, because the caller's request is const and a new order's id is known only
    // now. The finishing reads the order back from the rows just written in this transaction.
    TFinalizacao f = *finalizar;
    f.IdCompra = p.Id;
    try {
      FinalizarNaUnidade(conexao, f);
    } catch (const std::exception& e) {
      throw Exception(QStringLiteral("fmdCompras.GerarEntrada") + MensagemDe(e));
    }
    p.Status = QStringLiteral("F");
  }
  // Taken before the commit, while the row is still locked. Taken afterwards, it could already
  // include another station's change, and the next save would write over that change unnoticed.
  const QByteArray retrato = RetratoDoPedido(conexao, p.Id, false);
  unidade.Confirmar();
  // Set only once the commit has gone through, so a failed one leaves the old snapshot in p.
  p.Retrato = retrato;
  return p.Id;
}

// Deletes an open order with its lines. The lock keeps another station from finishing it between
// the status test and the deletes; a missing or finished order throws.
void ApagarPedidoCompra(QSqlDatabase conexao, std::int64_t id) {
  TUnidadeEstoque unidade(conexao);
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT status FROM compras WHERE idCompra = ? FOR UPDATE"), {Id64(id)});
  if (!q.next()) throw Exception(QStringLiteral("Pedido de compra não encontrado."));
  if (q.value(0).toString() == QLatin1String("F"))
    throw Exception(QStringLiteral("Um pedido de compra finalizado não pode ser apagado."));
  // Lines go before the header they refer to.
  ExecutarSQLPreparado(q, QStringLiteral("DELETE FROM itens_compras WHERE idCompra = ?"), {Id64(id)});
  ExecutarSQLPreparado(q, QStringLiteral("DELETE FROM compras WHERE idCompra = ? AND status <> 'F'"), {Id64(id)});
  if (q.numRowsAffected() != 1) throw Exception(QStringLiteral("O pedido foi alterado por outra estação."));
  unidade.Confirmar();
}

// Carries no WHERE of its own. compras must keep the alias c, which FiltroPedido and FiltroCompras
// use in their conditions.
QStringList SQLListaCompras() {
  return {QStringLiteral("SELECT c.idCompra AS `Código`, c.status AS Status, c.idPessoa AS `Cód. Fornecedor`, "
                         "p.razaoSocial AS `Razão Social`, c.dtEmissao AS `Dt. Emissão`, c.hrEmissao AS `Hr. Emissão`, "
                         "p.logradouro AS `Endereço`, p.numero AS `Núm`, p.bairro AS Bairro, ci.cidade AS Cidade, ci.uf AS "
                         "UF, c.vTotal AS Total"),
          QString(),
          QStringLiteral("FROM compras AS c"),
          QStringLiteral("  LEFT JOIN pessoas AS p ON (p.idPessoa = c.idPessoa) LEFT JOIN cidades AS ci ON (ci.codCidade = "
                         "p.codCidade)"),
          QString(),
          QString(),
          QStringLiteral("ORDER BY c.idCompra"),
          QString()};
}

// Both days are included in the period.
QString FiltroCompras(const QDate& inicio, const QDate& fim, const QString& status) {
  QString f = QStringLiteral("c.dtEmissao BETWEEN ") + DataHoraParaSQL(inicio) + QStringLiteral(" AND ") +
              DataHoraParaSQL(fim);
  // Only an exact A or F adds a condition, and it is the constant that goes into the statement,
  // not the caller's text. Any other value, an empty one included, lists both states.
  for (const char* s : {"A", "F"})
    if (status == QLatin1String(s)) f += QStringLiteral(" AND c.`status` = '") + QLatin1String(s) + QLatin1Char('\'');
  return f;
}

// Unlike SQLListaCompras this joins pessoas with a plain JOIN, so an order whose supplier row is
// missing does not appear. The ORs stand in parentheses so that a further AND would apply to all
// of them.
QStringList SQLBuscaCompras() {
  return {QStringLiteral("SELECT c.idCompra AS `Código`, c.idPessoa AS `Cód. Fornecedor`, c.`status` AS Status, "
                         "p.razaoSocial AS `Razão Social`, c.dtEmissao AS `Dt. Emissão`, c.hrEmissao AS `Hr. Emissão`, "
                         "p.logradouro AS `Endereço`, c1.cidade AS Cidade, c1.uf AS UF, p.email AS `E-mail`, p.tel AS "
                         "Telefone, c.vTotal AS Total FROM compras AS c JOIN pessoas AS p ON (p.idPessoa = c.idPessoa) LEFT "
                         "JOIN cidades AS c1 ON (c1.codCidade = p.codCidade)"),
          QStringLiteral("WHERE (c.idCompra LIKE \"%%\" OR c.idPessoa LIKE \"%%\" OR c.`status` LIKE \"%%\" OR "
                         "p.razaoSocial LIKE \"%%\" OR c.dtEmissao LIKE \"%%\" OR p.logradouro LIKE \"%%\" OR c1.cidade "
                         "LIKE \"%%\" OR c1.uf LIKE \"%%\" OR p.email LIKE \"%%\" OR p.tel LIKE \"%%\" OR c.vTotal LIKE "
                         "\"%%\")"),
          QStringLiteral("ORDER BY c.idCompra")};
}

// Offers products with status 'A' and tpManufatura 'T'. The LEFT JOIN on produtos_estoque repeats
// a product for each of its stock rows and keeps one that has none. The key column is named `Id.
// Produto`, the name TTelasTeste looks for in a product list, and the matches are written as "%%"
// in double quotes, the exact text it replaces.
QStringList SQLProdutosCompra() {
  return {QStringLiteral("SELECT p.idProduto AS `Id. Produto`, g.tipo AS Tipo, p.codBarras AS `Cod. Barras`, p.nome AS "
                         "Nome, p.un AS `Unid.`, p.valCompra AS `Preço`, pe.estoque AS Estoque, p.referencia AS "
                         "`Referência`, g.descricao AS grupo FROM produtos AS p LEFT JOIN grupo_produtos AS g ON "
                         "(g.idGrupoProduto = p.idGrupoProduto) LEFT JOIN produtos_estoque AS pe ON (pe.idProduto = "
                         "p.idProduto)"),
          QStringLiteral("WHERE p.status = 'A' AND p.tpManufatura = 'T' AND (p.idProduto LIKE \"%%\" OR g.tipo LIKE "
                         "\"%%\" OR p.codBarras LIKE \"%%\" OR p.nome LIKE \"%%\" OR p.un LIKE \"%%\" OR p.valVenda LIKE "
                         "\"%%\" OR pe.estoque LIKE \"%%\" OR p.referencia LIKE \"%%\" OR g.descricao LIKE \"%%\" OR "
                         "p.valCompra LIKE \"%%\")"),
          QStringLiteral("ORDER BY p.nome")};
}

// ---------------------------------------------------------------- generation

std::vector<TLinhaGeracao> ProdutosAbaixoDoMinimo(QSqlDatabase conexao, bool somenteMinimo, const QString& margem,
                                                  int idFornecedor) {
  // The JOIN on pessoas needs a supplier from fornecedor_produtos, so a product with no supplier
  // is left out despite the LEFT JOIN before it, and one with two suppliers comes once for each.
  // WHERE (1=1) lets the conditions below all start with AND.
  QString sql = QStringLiteral(
      "SELECT pr.idProduto, pr.nome, pre.estoque, pr.EstoqueMin, pe.idPessoa AS idFornecedor, pr.valCompra, "
      "pe.razaoSocial FROM produtos AS pr LEFT JOIN produtos_estoque pre ON (pre.idProduto = pr.idProduto) LEFT JOIN "
      "fornecedor_produtos AS fp ON (fp.idProduto = pr.idProduto) JOIN pessoas AS pe ON (pe.idPessoa = fp.idPessoa) "
      "WHERE (1=1)");
  QVariantList valores;
  if (somenteMinimo) {
    // A null stock fails this comparison, and the one with the margin, so a product without a
    // stock row is not listed.
    sql += QStringLiteral(" AND pre.estoque <= pr.EstoqueMin");
  } else {
    bool ok = false;
    // Dots are dropped as thousands separators: 1.500 reads as 1500. Text that is no number counts
    // as a margin of zero. With a minimum of 10 and a margin of 5, products are listed up to a
    // stock of 15.
    Currency m = Currency::FromString(margem.trimmed().replace(QLatin1Char('.'), QString()), &ok);
    if (!ok) m = Currency();
    sql += QStringLiteral(" AND pre.estoque <= pr.EstoqueMin + ?");
    valores << Decimal(m.RoundHalfAway(4));
  }
  if (idFornecedor > 0) {
    sql += QStringLiteral(" AND fp.idPessoa = ?");
    valores << idFornecedor;
  }
  // GerarPedidos opens a new order whenever the supplier changes, so each supplier's lines have to
  // come together.
  sql += QStringLiteral(" ORDER BY fp.idPessoa, pr.nome");
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q, sql, valores);
  std::vector<TLinhaGeracao> r;
  while (q.next()) {
    // QtdeCompra is not filled from the database here; GerarPedidos skips lines where it is not
    // above zero.
    TLinhaGeracao l;
    l.IdProduto = q.value(0).toLongLong();
    l.Nome = q.value(1).toString();
    l.Estoque = MoedaDoBanco(q.value(2));
    l.EstoqueMin = MoedaDoBanco(q.value(3));
    l.IdFornecedor = q.value(4).toInt();
    l.ValUn = MoedaDoBanco(q.value(5));
    l.RazaoSocial = q.value(6).toString();
    r.push_back(l);
  }
  return r;
}

// The search alternatives are in parentheses; without them the ORs would let through people who
// are not suppliers.
QStringList SQLFornecedores() {
  return {QStringLiteral("SELECT c.idPessoa AS `Id. Fornecedor`, c.Tipo, c.razaoSocial AS `Razão Social`, c.nomeFantasia AS "
                         "`Nome Fantasia`, c.cpfCnpj AS `CPF / CNPJ`, c.rgIe AS `RG / IE`, i.UF, i.Cidade, i.codCidade AS "
                         "`Cod. Cidade`, c.Bairro, c.Logradouro, c.Numero AS `Número`, c.Complemento, c.cep, c.tel AS "
                         "Telefone, c.email AS `e-mail` FROM pessoas AS c LEFT JOIN cidades AS i ON (i.codCidade = "
                         "c.codCidade)"),
          QStringLiteral("WHERE (1=1) AND c.tpFornecedor = 'S' AND (c.idPessoa LIKE \"%%\" OR c.Tipo LIKE \"%%\" OR "
                         "c.razaoSocial LIKE \"%%\" OR c.nomeFantasia LIKE \"%%\" OR c.cpfCnpj LIKE \"%%\" OR c.rgIe LIKE "
                         "\"%%\" OR i.UF LIKE \"%%\" OR i.Cidade LIKE \"%%\" OR i.codCidade LIKE \"%%\" OR c.Bairro LIKE "
                         "\"%%\" OR c.Logradouro LIKE \"%%\" OR c.Numero LIKE \"%%\" OR c.Complemento LIKE \"%%\" OR c.cep "
                         "LIKE \"%%\" OR c.tel LIKE \"%%\" OR c.email LIKE \"%%\")"),
          QStringLiteral("ORDER BY c.razaoSocial")};
}

// Opens one order for each run of lines with the same supplier and returns the number of lines
// written, not of orders. Suppliers 7, 7, 9 make two orders, but 7, 9, 7 would make three, so the
// lines must come grouped as ProdutosAbaixoDoMinimo returns them.
int GerarPedidos(QSqlDatabase conexao, const std::vector<TLinhaGeracao>& linhas) {
  TUnidadeEstoque unidade(conexao);
  int contador = 0;
  // Starts at a value no real supplier id is expected to have, so the first line to buy opens an
  // order.
  int fornecedor = -1;
  std::int64_t idCompra = 0;
  int item = 0;
  Currency total;
  // Read once, so all orders of one run carry the same date and time.
  const QDate hoje = QDate::currentDate();
  const QTime agora = QTime::currentTime();
  QSqlQuery q(conexao);
  for (const TLinhaGeracao& l : linhas) {
    // Tested before the supplier, so a supplier with nothing to buy gets no empty order.
    if (l.QtdeCompra <= Currency()) continue;
    if (l.IdFornecedor != fornecedor) {
      idCompra = NovaChave(conexao, QStringLiteral("compras"));
      ExecutarSQLPreparado(q,
                           QStringLiteral("INSERT INTO compras (idCompra, idPessoa, status, dtEmissao, hrEmissao) VALUES "
                                          "(?, ?, 'A', ?, ?)"),
                           {Id64(idCompra), l.IdFornecedor, hoje, agora});
      item = 0;
      total = Currency();
      fornecedor = l.IdFornecedor;
    }
    ++item;
    ++contador;
    const Currency subTotal = (l.QtdeCompra * l.ValUn).RoundHalfAway(4);
    ExecutarSQLPreparado(q,
                         QStringLiteral("INSERT INTO itens_compras (idCompraItem, idCompra, idItem, idProduto, qtde, valUn, "
                                        "subTotal) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {Id64(NovaChave(conexao, QStringLiteral("itens_compras"))), Id64(idCompra), item,
                          Id64(l.IdProduto), Decimal(l.QtdeCompra), Decimal(l.ValUn), Decimal(subTotal)});
    // The running total keeps four decimals and is rounded to two only when written, so cents lost
    // on one line do not add up. The header is updated after every line, and the last update holds
    // the full sum.
    total += subTotal;
    ExecutarSQLPreparado(q, QStringLiteral("UPDATE compras SET vTotal = ? WHERE idCompra = ?"),
                         {Decimal(total, 2), Id64(idCompra)});
  }
  // With no line to buy nothing was written, so there is nothing to confirm and the result is 0.
  if (contador > 0) unidade.Confirmar();
  return contador;
}

}  // namespace Compras
