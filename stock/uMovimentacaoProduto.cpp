/*
 * Builds a product's day-by-day stock report in three stages: the period becomes a list of day
 * records, database rows are added to those days, and the days become a tree of aligned text
 * lines. The day list is the state shared by the loaders and the tree builder, so the product, its
 * manufacture kind, the period and the ticked kinds must be set before MontarDatas, and
 * MontarDatas must run before MontarArvore. The opening balance is queried separately while the
 * tree is built, so it must see the same product and period as the loaded days. TextoArvore then
 * flattens a finished tree and needs no object.
 */
#include "stock/uMovimentacaoProduto.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "stock/UComprovanteEstoque.h"

#include <QtSql/QSqlQuery>

// Each code is three characters wide, blanks for a sale included, because MontarArvore counts on
// that width to keep the quantities under their headings.
QString CodigoSubtipo(TSubtipoDetalhe s) {
  switch (s) {
    case TSubtipoDetalhe::stAjuste: return QStringLiteral("AJU");
    case TSubtipoDetalhe::stAvaria: return QStringLiteral("AVA");
    case TSubtipoDetalhe::stNota: return QStringLiteral("NOT");
    case TSubtipoDetalhe::sdTransferencia: return QStringLiteral("TRA");
    case TSubtipoDetalhe::sdVenda: break;
  }
  return QStringLiteral("   ");
}

// Linear search, run once per database row. The result points into the list and dies with its
// Clear; null means the date is outside the loaded period.
TMestre* TListaMestre::Find(const QDate& data) const {
  for (const auto& m : fItens)
    if (m->DtMovimentacao == data) return m.get();
  return nullptr;
}

namespace {

QString AlinharDireita(const QString& s, int n) { return PreencherEsquerda(s, QStringLiteral(" "), n); }
QString N(Currency c, int n) { return AlinharDireita(ComprovanteEstoque::Numero(c), n); }
// A null id becomes blanks rather than a zero, so the dash stays in the same column.
QString Pessoa(const QVariant& id, const QVariant& nome) {
  return AlinharDireita(id.isNull() ? QString() : id.toString(), 5) + QStringLiteral("-") + nome.toString();
}
// Needs the aliases i (items) and cf (cfops, left-joined). The tests for a null or empty code are
// needed because such an item finds no cfops row, and cf.estoque = 0 is then NULL, not true. The
// outer parentheses keep the ORs together when the text is joined with AND.
const QString kCondicaoCfop = QStringLiteral("(cf.estoque = 0 OR i.codCfop IS NULL OR i.codCfop = '')");

}  // namespace

// The setting is read here, so a later change to it is seen by a new object only. The default
// period is the whole current month: in February of a leap year, day 1 plus one month less one day
// gives the 29th.
TMovimentacaoProduto::TMovimentacaoProduto(QSqlDatabase conexao) : fConexao(conexao) {
  CalProdPro = GetConfig(QStringLiteral("Estoque"), QStringLiteral("CALCULAR_PRODUCAO_PROPRIA"), QStringLiteral("N"),
                         fConexao)
                   .toString();
  const QDate hoje = QDate::currentDate();
  Inicio = QDate(hoje.year(), hoje.month(), 1);
  Fim = Inicio.addMonths(1).addDays(-1);
}

// Every "%%" is a marker for the list's search text. Both joins are left joins, so a product
// without a group or a stock row is still listed; one with several stock rows comes back once for
// each.
QStringList TMovimentacaoProduto::SQLProdutos() {
  return {QStringLiteral("SELECT p.idProduto AS `Id. Produto`, g.tipo, p.codBarras AS `Cod. Barras`, p.nome AS Nome, "
                         "p.referencia AS `Referência`, p.un AS `Unid.`, p.valVenda AS `Val. Venda`, pe.estoque AS "
                         "Estoque, g.descricao AS grupo, p.cstICMS, p.valAquisicao AS vAquisicao, p.pICMS, p.custo AS "
                         "Custo, p.tpManufatura AS `Tipo Manufatura`"),
          QStringLiteral("FROM produtos AS p LEFT JOIN grupo_produtos AS g ON (g.idgrupoProduto = p.idgrupoProduto) "
                         "LEFT JOIN produtos_estoque AS pe ON (pe.idProduto = p.idProduto)"),
          QStringLiteral("WHERE p.status = 'A' AND (p.idProduto LIKE \"%%\" OR g.tipo LIKE \"%%\" OR p.codBarras LIKE \"%%\" OR "
                         "p.nome LIKE \"%%\" OR p.un LIKE \"%%\" OR p.valVenda LIKE \"%%\" OR pe.estoque LIKE \"%%\" OR "
                         "p.referencia LIKE \"%%\" OR g.descricao LIKE \"%%\" OR p.custo LIKE \"%%\")"),
          QStringLiteral("ORDER BY p.idProduto")};
}

bool TMovimentacaoProduto::CalculaPorMovimentos() const {
  return CalProdPro != QLatin1String("N") || Manufatura == QLatin1String("T");
}

// The text starts with its own AND and uses the alias m, so it can only follow an existing
// condition of a query on movimentacao. With all four kinds ticked it still restricts the rows to
// the kinds listed here, unlike the empty text given when none is ticked.
QString TMovimentacaoProduto::FiltroTipos() const {
  // Fixed kinds of the program; nothing typed reaches this text.
  QStringList l;
  if (Tipos[Ajuste]) l << QStringLiteral("'AJU'");
  if (Tipos[Avaria]) l << QStringLiteral("'AVA'");
  if (Tipos[Nota])
    l << QStringLiteral("'CF', 'CMP', 'CNF', 'NF1', 'NFe', 'NFCe', 'CFe', 'NVC', '-', 'SUC', 'VB'");
  if (Tipos[Transferencia]) l << QStringLiteral("'TRA'");
  return l.isEmpty() ? QString() : QStringLiteral("  AND m.tpNota IN (") + l.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// Days must exist before the loaders run, since those add to existing days and never create one.
// Clearing first keeps a second call from doubling the totals. An invalid start, or an end before
// the start, leaves no days.
void TMovimentacaoProduto::MontarDatas() {
  lstDatas.Clear();
  for (QDate d = Inicio; d.isValid() && d <= Fim; d = d.addDays(1)) {
    auto m = std::make_unique<TMestre>();
    m->DtMovimentacao = d;
    lstDatas.Add(std::move(m));
  }
  CarregarMovimentacoes();
  CarregarVendas();
}

void TMovimentacaoProduto::CarregarMovimentacoes() {
  if (!CalculaPorMovimentos()) return;
  const QString tipos = FiltroTipos();
  // Both statements share these six columns and then add their quantity, so it is at index 6 in
  // either. Their placeholders also come in the same order (start, end, product), which lets one
  // loop bind and read both.
  const QString colunas =
      QStringLiteral("SELECT m.modoMov, m.tpNota, m.dtMovimentacao, m.idMovimentacao, m.idPessoa, m.nomePessoa, ");
  const QString itens = colunas +
                        QStringLiteral("i.qtde FROM movimentacao AS m JOIN itens AS i ON (i.idMovimentacao = "
                                       "m.idMovimentacao) LEFT JOIN cfops AS cf ON (cf.codCfop = i.codCfop) "
                                       "WHERE m.stMov = 'E' AND ") +
                        kCondicaoCfop +
                        QStringLiteral(" AND i.cancelado = 'N' AND m.dtMovimentacao BETWEEN ? AND ? "
                                       "AND i.idProduto = ?") +
                        tipos + QStringLiteral(" ORDER BY m.dtMovimentacao, m.idMovimentacao");
  const QString composicao = colunas +
                             QStringLiteral("ic.qtde FROM movimentacao AS m JOIN itens_composicao AS ic ON "
                                            "(ic.idMovimentacao = m.idMovimentacao) WHERE m.stMov = 'E' AND "
                                            "m.dtMovimentacao BETWEEN ? AND ? AND ic.idProduto = ?") +
                             tipos + QStringLiteral(" ORDER BY m.dtMovimentacao, m.idMovimentacao");
  // The product's own items come first, then its use as a component of other items; a day's
  // details keep that order.
  for (const bool ehComposicao : {false, true}) {
    QSqlQuery q(fConexao);
    ExecutarSQLPreparado(q, ehComposicao ? composicao : itens,
                         {Inicio, Fim, QVariant::fromValue<qlonglong>(IdProduto)});
    while (q.next()) {
      TMestre* dia = lstDatas.Find(q.value(2).toDate());
      if (!dia) continue;
      const bool entrada = q.value(0).toString() == QLatin1String("E");
      const Currency qtde = MoedaDoBanco(q.value(6));
      (entrada ? dia->Entradas : dia->Saidas) += qtde;
      auto d = std::make_unique<TDetalhe>();
      d->ID = q.value(3).toString();
      d->Pessoa = Pessoa(q.value(4), q.value(5));
      d->Qtde = qtde;
      d->Tipo = entrada ? TTipoDetalhe::tdEntrada : TTipoDetalhe::tdSaida;
      const QString tp = q.value(1).toString();
      static const QStringList notas{QStringLiteral("-"),   QStringLiteral("CF"),  QStringLiteral("CMP"),
                                     QStringLiteral("CNF"), QStringLiteral("NF1"), QStringLiteral("NFe"),
                                     QStringLiteral("NVC"), QStringLiteral("SUC"), QStringLiteral("VB")};
      // A kind matched by no branch keeps the default subtype stAjuste and so prints as AJU.
      if (tp == QLatin1String("AVA"))
        d->Subtipo = TSubtipoDetalhe::stAvaria;
      else if (tp == QLatin1String("TRA"))
        d->Subtipo = TSubtipoDetalhe::sdTransferencia;
      else if (notas.contains(tp) ||
               (!ehComposicao && (tp == QLatin1String("NFCe") || tp == QLatin1String("CFe"))))
        d->Subtipo = TSubtipoDetalhe::stNota;
      dia->Detalhes.push_back(std::move(d));
    }
  }
}

// Neither the ticked kinds nor CalculaPorMovimentos limits the sales, so they load even when the
// movements are skipped.
void TMovimentacaoProduto::CarregarVendas() {
  QSqlQuery q(fConexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT v.dtVenda, v.idVenda, v.idCliente, v.razaoSocial, iv.qtde FROM vendas AS v "
                                      "JOIN itens_vendas AS iv ON (iv.idVenda = v.idVenda) WHERE v.status = 'F' AND "
                                      "iv.cancelado = 'N' AND v.dtVenda BETWEEN ? AND ? AND iv.idProduto = ? "
                                      "ORDER BY v.dtVenda, v.idVenda"),
                       {Inicio, Fim, QVariant::fromValue<qlonglong>(IdProduto)});
  while (q.next()) {
    TMestre* dia = lstDatas.Find(q.value(0).toDate());
    if (!dia) continue;
    const Currency qtde = MoedaDoBanco(q.value(4));
    dia->Vendas += qtde;
    auto d = std::make_unique<TDetalhe>();
    d->ID = q.value(1).toString();
    d->Pessoa = Pessoa(q.value(2), q.value(3));
    d->Qtde = qtde;
    d->Tipo = TTipoDetalhe::tdVenda;
    d->Subtipo = TSubtipoDetalhe::sdVenda;
    dia->Detalhes.push_back(std::move(d));
  }
}

// The date is inclusive, hence the caller passes the day before the period. Each sum has its own
// COALESCE because a SUM over no rows is NULL and would turn the whole difference into NULL. With
// entries of 100, exits of 30 and 20 used as components, the result is 50.
Currency TMovimentacaoProduto::SaldoAnterior(const QDate& data) const {
  if (!CalculaPorMovimentos()) return Currency();
  QSqlQuery q(fConexao);
  const QVariant id = QVariant::fromValue<qlonglong>(IdProduto);
  ExecutarSQLPreparado(
      q,
      QStringLiteral("SELECT COALESCE((SELECT SUM(IF(m.modoMov = 'E', i.qtde, -i.qtde)) FROM movimentacao AS m "
                     "JOIN itens AS i ON (i.idMovimentacao = m.idMovimentacao) LEFT JOIN cfops AS cf ON "
                     "(cf.codCfop = i.codCfop) WHERE m.stMov = 'E' AND i.cancelado = 'N' AND i.idProduto = ? AND ") +
          kCondicaoCfop +
          QStringLiteral(" AND m.dtMovimentacao <= ?), 0) - COALESCE((SELECT SUM(ic.qtde) FROM itens_composicao AS ic "
                         "JOIN movimentacao AS m ON (m.idMovimentacao = ic.idMovimentacao) WHERE ic.idProduto = ? "
                         "AND m.dtMovimentacao <= ?), 0) AS estoque"),
      {id, data, id, data});
  return q.next() ? MoedaDoBanco(q.value(0)) : Currency();
}

std::vector<TNoArvore> TMovimentacaoProduto::MontarArvore() const {
  std::vector<TNoArvore> r;
  const QDate anterior = Inicio.addDays(-1);
  Currency b = SaldoAnterior(anterior);
  const QString fmt = QStringLiteral("dd/MM/yy");
  // The headings end at columns 70, 83, 96 and 109, and the widths below are chosen to match. A
  // day line has 8 characters of date, 49 dots, a blank and 12 for the entries, which makes 70;
  // the opening balance has 13 + 8 + 75 + 13 = 109.
  r.push_back({QString(62, QLatin1Char(' ')) + QStringLiteral("ENTRADAS       SAIDAS       VENDAS      ESTOQUE"), {}});
  r.push_back({QStringLiteral("SALDO NO DIA ") + anterior.toString(fmt) + QString(75, QLatin1Char('.')) + N(b, 13), {}});
  const QString b1 = QStringLiteral(" ");
  for (int i = 0; i < lstDatas.Count(); ++i) {
    const TMestre& m = *lstDatas.GetObject(i);
    // The balance carries over from day to day, and sales are displayed without changing it. From
    // 50, a day with 10 in, 4 out and 6 sold shows 56.
    b = b + m.Entradas - m.Saidas;
    TNoArvore dia{m.DtMovimentacao.toString(fmt) + QString(49, QLatin1Char('.')) + b1 + N(m.Entradas, 12) + b1 +
                      N(m.Saidas, 12) + b1 + N(m.Vendas, 12) + b1 + N(b, 12),
                  {}};
    if (!m.Detalhes.empty()) {
      // The order of these three nodes is fixed by the index filho below: 0 entries, 1 exits, 2
      // sales.
      dia.Filhos = {{QStringLiteral("ENTRADAS"), {}}, {QStringLiteral("SAIDAS"), {}}, {QStringLiteral("VENDAS"), {}}};
      for (const auto& d : m.Detalhes) {
        // This prefix takes 53 characters when the id fits in 5. The padding added below (1, 14 or
        // 27) plus the 12 of the quantity gives 66, 79 or 92; the 4 blanks TextoArvore puts before
        // this level bring them to 70, 83 and 96, under the headings.
        QString t = AlinharDireita(d->ID, 5) + b1 + CodigoSubtipo(d->Subtipo) + b1 +
                    PreencherDireita(d->Pessoa.left(43), QStringLiteral(" "), 43);
        int filho = 0;
        switch (d->Tipo) {
          case TTipoDetalhe::tdEntrada: t += b1; break;
          case TTipoDetalhe::tdSaida: t += QString(14, QLatin1Char(' ')); filho = 1; break;
          case TTipoDetalhe::tdVenda: t += QString(27, QLatin1Char(' ')); filho = 2; break;
        }
        dia.Filhos[size_t(filho)].Filhos.push_back({t + N(d->Qtde, 12), {}});
      }
    }
    r.push_back(std::move(dia));
  }
  return r;
}

// Walks the tree with an explicit stack instead of recursion. Nodes are pushed in reverse so that
// the first one is popped first, and each parent is written before its children.
QString TMovimentacaoProduto::TextoArvore(const std::vector<TNoArvore>& arvore) {
  QString s;
  std::vector<std::pair<const TNoArvore*, int>> pilha;
  for (auto it = arvore.rbegin(); it != arvore.rend(); ++it) pilha.push_back({&*it, 0});
  while (!pilha.empty()) {
    // Copied by value, since pop_back destroys the stack entry while the node and its level are
    // still needed.
    const auto [no, nivel] = pilha.back();
    pilha.pop_back();
    s += QString(nivel * 2, QLatin1Char(' ')) + no->Texto + QLatin1Char('\n');
    for (auto it = no->Filhos.rbegin(); it != no->Filhos.rend(); ++it) pilha.push_back({&*it, nivel + 1});
  }
  return s;
}
