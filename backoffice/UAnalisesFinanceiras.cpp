/*
 * Turns accounts, cash-book entries and people into the monthly rows and slices of the finance
 * charts. Comparisons over time split the period into whole months and run their sums once a
 * month, so the number of queries grows with the period. The rankings list up to ten names and
 * close with an "Outros" slice, worked out as a separately queried total less what was listed.
 * Statements are built from text pieces with positional placeholders, so a piece that adds a
 * placeholder needs its value added at the same position in the list. All queries run on the
 * object's own connection and only read.
 */
#include "backoffice/UAnalisesFinanceiras.h"

#include "core/UFuncoesBanco.h"
#include "core/uHelpers.h"

#include <QtCore/QDateTime>
#include <QtSql/QSqlQuery>

namespace {
QDateTime InicioDoDia(const QDate& d) { return d.startOfDay(); }
// BETWEEN includes both ends, so the end goes to the last second; a bare date would stop at
// midnight and lose what was settled during the last day.
QDateTime FimDoDia(const QDate& d) { return QDateTime(d, QTime(23, 59, 59)); }

// Takes the type, then the start and end moments. COALESCE matters: LOCATE on a null historico
// gives null, and the row would drop out of the sum. It ends inside the WHERE clause, so a caller
// can append another AND.
const char* kRecebidoContas =
    "SELECT SUM(c.valBaixa)\nFROM contas AS c\nWHERE c.tipo = ?\n  AND c.`status` = \"P\"\n"
    "  AND c.dtBaixa BETWEEN ? AND ?\n  AND LOCATE(\"[PgCred]\", COALESCE(c.historico, \"\")) = 0";
}  // namespace

Currency SomaConsulta(QSqlDatabase c, const QString& sql, const QVariantList& valores) {
  QSqlQuery q(c);
  q.setForwardOnly(true);
  ExecutarSQLPreparado(q, sql, valores);
  return q.next() ? MoedaDoBanco(q.value(0)) : Currency();
}

// Only month and year of the arguments count: 15/01/2024 to 10/03/2024 gives three entries,
// numbered 1 to 3, the second running from 01/02 to 29/02.
std::vector<TMesGrafico> MesesDoPeriodo(const QDate& inicio, const QDate& fim) {
  std::vector<TMesGrafico> r;
  QDate m(inicio.year(), inicio.month(), 1);
  const QDate ultimo(fim.year(), fim.month(), 1);
  int k = 0;
  // The test comes last, so a period that ends before it starts still yields its first month.
  do {
    TMesGrafico g;
    g.Indice = ++k;
    g.Mes = m.toString(QStringLiteral("MM/yyyy"));
    g.Inicio = m;
    g.Fim = m.addDays(m.daysInMonth() - 1);
    r.push_back(g);
    m = m.addMonths(1);
  } while (m <= ultimo);
  return r;
}

std::vector<TLinhaComparativoContas> TAnalisesFinanceiras::ComparativoContas(const QDate& inicio, const QDate& fim,
                                                                             const QString& conta) const {
  const QString filtroConta = conta.isEmpty() ? QString() : QStringLiteral("\n  AND c.codContasCaixa = ?");
  const QString recebido = QString::fromLatin1(kRecebidoContas) + filtroConta;
  // Takes accounts due in the month that were still open when it ended. One due 20/01 and settled
  // 31/01 is left out, as the limit is 01/02; settled 05/02, it counts for January.
  const QString receber = QStringLiteral(
                              "SELECT\n  SUM(c.valor - c.valDesconto + c.valMulta + c.valJuros) as Valor\n"
                              "FROM contas AS c\nWHERE c.tipo = \"C\"\n  AND c.`status` <> \"C\"\n"
                              "  AND c.dtVencimento BETWEEN ? AND ?\n"
                              "  AND (c.dtBaixa >= DATE_ADD(LAST_DAY(c.dtVencimento), INTERVAL 1 DAY) OR c.dtBaixa IS NULL)") +
                          filtroConta;
  std::vector<TLinhaComparativoContas> r;
  for (const TMesGrafico& m : MesesDoPeriodo(inicio, fim)) {
    QVariantList v1{QStringLiteral("C"), InicioDoDia(m.Inicio), FimDoDia(m.Fim)};
    QVariantList v2{m.Inicio, m.Fim};
    // The account filter is the last placeholder of both statements, so its value goes last in
    // both lists.
    if (!conta.isEmpty()) {
      v1 << conta;
      v2 << conta;
    }
    TLinhaComparativoContas l;
    l.Mes = m;
    l.Recebido = SomaConsulta(fConexao, recebido, v1);
    // What was received in the month is added back, so Receber is the open amount plus Recebido:
    // 300 open and 700 received give 1000.
    l.Receber = SomaConsulta(fConexao, receber, v2) + l.Recebido;
    r.push_back(l);
  }
  return r;
}

std::vector<TLinhaRecebidoPago> TAnalisesFinanceiras::ComparativoRecebidoPago(const QDate& inicio,
                                                                              const QDate& fim) const {
  const QString contas = QString::fromLatin1(kRecebidoContas);
  // Only entries without docGerador, in cash accounts with tpTransferencia 0, join the settled
  // accounts. Here the type comes after the dates, unlike in the accounts statement.
  const QString livro = QStringLiteral(
      "SELECT\n  SUM(l.valor)\nFROM livro_caixa l\n  JOIN contas_caixa c ON(c.codContasCaixa = l.codContasCaixa)\n"
      "WHERE l.dtLancamento BETWEEN ? AND ?\n  AND l.tipo = ?\n  AND c.tpTransferencia = 0\n"
      "  AND l.docGerador IS NULL");
  std::vector<TLinhaRecebidoPago> r;
  for (const TMesGrafico& m : MesesDoPeriodo(inicio, fim)) {
    const QDateTime a = InicioDoDia(m.Inicio), b = FimDoDia(m.Fim);
    TLinhaRecebidoPago l;
    l.Mes = m;
    l.Recebido = SomaConsulta(fConexao, contas, {QStringLiteral("C"), a, b}) +
                 SomaConsulta(fConexao, livro, {a, b, QStringLiteral("C")});
    l.Pago = SomaConsulta(fConexao, contas, {QStringLiteral("D"), a, b}) +
             SomaConsulta(fConexao, livro, {a, b, QStringLiteral("D")});
    l.Saldo = l.Recebido - l.Pago;
    r.push_back(l);
  }
  return r;
}

std::vector<TFatiaGrafico> TAnalisesFinanceiras::DezMelhoresClientes(const QDate& inicio, const QDate& fim,
                                                                     qint64 codCidade, bool emDia) const {
  // The ranking and the grand total share this text and its values; a filter put in only one of
  // them would make "Outros" wrong.
  QString filtros = QStringLiteral(
      "FROM contas AS c\n LEFT JOIN pessoas AS p ON(p.idPessoa = c.idPessoa)\nWHERE c.tipo = \"C\"\n"
      "  AND c.`status` = \"P\"\n  AND c.dtVencimento BETWEEN ? AND ?");
  QVariantList valores{inicio, fim};
  if (codCidade != 0) {
    filtros += QStringLiteral("\nAND p.codCidade = ?");
    valores << QString::number(codCidade);
  }
  if (emDia) filtros += QStringLiteral("\nAND c.dtBaixa <= c.dtVencimento");
  QSqlQuery q(fConexao);
  q.setForwardOnly(true);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT\n  c.idPessoa,\n  p.razaoSocial,\n  SUM(c.valBaixa) AS Valor\n") + filtros +
                           QStringLiteral("\nGROUP BY c.idPessoa\nORDER BY Valor DESC\nLIMIT 10"),
                       valores);
  std::vector<TFatiaGrafico> r;
  Currency soma;
  while (q.next()) {
    TFatiaGrafico f{q.value(0).toLongLong(), q.value(1).toString(), MoedaDoBanco(q.value(2))};
    soma += f.Valor;
    r.push_back(f);
  }
  const Currency total = SomaConsulta(fConexao, QStringLiteral("SELECT\n  SUM(c.valBaixa) AS Valor\n") + filtros, valores);
  // Added even when nothing is left over, with id 0. With a total of 1000 and 800 listed, it shows
  // 200.
  r.push_back({0, QStringLiteral("Outros"), total - soma});
  return r;
}

std::vector<TFatiaGrafico> TAnalisesFinanceiras::RecebimentoDiaAtrasado(const QDate& inicio, const QDate& fim,
                                                                        qint64 codCidade, int diasAtrazo) const {
  // Runs the same sum with opposite comparisons, so a settled account falls in one slice only.
  // With diasAtrazo 0, an account due on the 10th is compared with the 11th; with 3, with the
  // 14th. The tolerance is bound first because its placeholder precedes the dates.
  auto soma = [&](const char* comparacao) {
    QString sql = QStringLiteral("SELECT\n  SUM(c.valBaixa) AS Valor\nFROM contas AS c\n"
                                 " LEFT JOIN pessoas AS p ON(p.idPessoa = c.idPessoa)\nWHERE c.dtBaixa ") +
                  QString::fromLatin1(comparacao) +
                  QStringLiteral(" ADDDATE(c.dtVencimento, 1 + ?) AND c.tipo = \"C\" AND c.`status` = \"P\"\n"
                                 "  AND c.dtVencimento BETWEEN ? AND ?");
    QVariantList v{diasAtrazo, inicio, fim};
    if (codCidade != 0) {
      sql += QStringLiteral("\n  AND p.codCidade = ?");
      v << QString::number(codCidade);
    }
    return SomaConsulta(fConexao, sql, v).RoundHalfAway(4);
  };
  return {{1, QStringLiteral("Em Dia"), soma("<=")}, {2, QStringLiteral("Atrazados"), soma(">")}};
}

int TAnalisesFinanceiras::DiasAtrazo() const {
  return TStrHelper::ToIntegerDef(
      GetConfig(QStringLiteral("contas"), QStringLiteral("DiasAtrazo"), QStringLiteral("0"), fConexao).toString().trimmed());
}

std::vector<TFatiaGrafico> TAnalisesFinanceiras::ClientesPorContador(qint64 idContador, TMensalista mensalista) const {
  // Any other value of mensalista adds no condition, so everyone is counted.
  const QString tipo = mensalista == TMensalista::mSim   ? QStringLiteral(" AND c.mensalista = \"S\"")
                       : mensalista == TMensalista::mNao ? QStringLiteral(" AND c.mensalista = \"N\"")
                                                         : QString();
  QString sql = QStringLiteral("SELECT\n  p.idPessoa,\n  p.razaoSocial,\n"
                               "  (SELECT COUNT(*) FROM pessoas c WHERE c.idContador = p.idPessoa") +
                tipo + QStringLiteral(") AS Qtde\nFROM pessoas AS p\nWHERE p.tpCredenciada = \"S\"");
  QVariantList v;
  if (idContador != 0) {
    sql += QStringLiteral("\nAND p.idPessoa = ?");
    v << idContador;
  }
  sql += QStringLiteral("\nGROUP BY p.idPessoa\nORDER BY Qtde DESC\nLIMIT 10");
  QSqlQuery q(fConexao);
  q.setForwardOnly(true);
  ExecutarSQLPreparado(q, sql, v);
  std::vector<TFatiaGrafico> r;
  qint64 soma = 0;
  while (q.next()) {
    r.push_back({q.value(0).toLongLong(), q.value(1).toString(), Currency(q.value(2).toInt())});
    soma += q.value(2).toLongLong();
  }
  // Counts people with or without an accountant, under the same mensalista condition as the
  // ranking. "Outros" therefore includes those linked to nobody and, when one accountant is
  // chosen, the clients of the others.
  QString outros = QStringLiteral("SELECT\n  COUNT(*) AS Qtde\nFROM pessoas AS p");
  if (mensalista == TMensalista::mSim) outros += QStringLiteral("\nWHERE p.mensalista = \"S\"");
  if (mensalista == TMensalista::mNao) outros += QStringLiteral("\nWHERE p.mensalista = \"N\"");
  QSqlQuery o(fConexao);
  ExecutarSQLPreparado(o, outros, {});
  const qint64 total = o.next() ? o.value(0).toLongLong() : 0;
  // The slice type holds money, so the head count travels as a whole Currency value: 50 people
  // less 30 listed gives 20.
  r.push_back({0, QStringLiteral("Outros"), Currency(int(total - soma))});
  return r;
}
