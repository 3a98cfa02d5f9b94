/*
 * Builds the cash flow of a period as consecutive days, weeks, months or years, with forecast and
 * realised totals and running balances. Gerar first widens the period to whole buckets and creates
 * their lines, then reads the opening balance and one grouped query, and last carries the balances
 * from line to line. Query rows find their line by the bucket's first day, so the date arithmetic
 * in C++ and the SQL expressions must agree on where a bucket begins. Buckets without movement
 * keep their line and pass the balance on.
 */
#include "backoffice/UFluxoCaixa.h"

#include "core/UFuncoesBanco.h"
#include "backoffice/UAnalisesFinanceiras.h"

#include <QtCore/QDateTime>
#include <QtSql/QSqlQuery>

#include <algorithm>

QString TLinhaFluxo::Periodo() const {
  return DtInicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" <=> ") +
         DtFim.toString(QStringLiteral("dd/MM/yyyy"));
}

// Works from whichever day of the bucket it is given, which lets AjustarPeriodoFluxo use it on the
// period's end.
QDate FimDoBalde(TPeriodicidadeFluxo p, const QDate& inicio) {
  switch (p) {
    case TPeriodicidadeFluxo::pfDia: return inicio;
    // Weeks run from Monday (1) to Sunday (7), so Wednesday 2019-03-06 gains 7 - 3 = 4 days and
    // ends on the 10th, while a Sunday stays where it is.
    case TPeriodicidadeFluxo::pfSemana: return inicio.addDays(7 - inicio.dayOfWeek());
    case TPeriodicidadeFluxo::pfMes: return QDate(inicio.year(), inicio.month(), inicio.daysInMonth());
    case TPeriodicidadeFluxo::pfAno: return QDate(inicio.year(), 12, 31);
  }
  return inicio;
}

// Changes the caller's dates. By month, 2019-01-15 to 2019-03-03 becomes 2019-01-01 to 2019-03-31;
// by day nothing moves.
void AjustarPeriodoFluxo(TPeriodicidadeFluxo p, QDate& inicio, QDate& fim) {
  switch (p) {
    case TPeriodicidadeFluxo::pfDia: return;
    case TPeriodicidadeFluxo::pfSemana: inicio = inicio.addDays(1 - inicio.dayOfWeek()); break;
    case TPeriodicidadeFluxo::pfMes: inicio = QDate(inicio.year(), inicio.month(), 1); break;
    case TPeriodicidadeFluxo::pfAno: inicio = QDate(inicio.year(), 1, 1); break;
  }
  fim = FimDoBalde(p, fim);
}

QString TituloBalde(TPeriodicidadeFluxo p, const QDate& inicio) {
  switch (p) {
    case TPeriodicidadeFluxo::pfDia: return inicio.toString(QStringLiteral("dd/MM/yyyy"));
    case TPeriodicidadeFluxo::pfSemana:
      return QStringLiteral("%1 - %2").arg(inicio.weekNumber(), 2, 10, QLatin1Char('0')).arg(inicio.year());
    case TPeriodicidadeFluxo::pfMes: return inicio.toString(QStringLiteral("MM/yyyy"));
    case TPeriodicidadeFluxo::pfAno: return inicio.toString(QStringLiteral("yyyy"));
  }
  return QString();
}

// The limit is midnight at the start of dia and is exclusive, so that day's entries belong to the
// first bucket and aren't counted twice. With no earlier entries the sum is 0 rather than NULL.
Currency TFluxoCaixa::SaldoAnterior(const QDate& dia) const {
  return SomaConsulta(fConexao,
                      QStringLiteral("SELECT COALESCE(SUM(IF(tipo = 'C', valor, -valor)), 0) AS RealizadoInicial\n"
                                     "FROM livro_caixa WHERE dtLancamento < ?"),
                      {dia.startOfDay()});
}


namespace {
// The first day of the bucket holding the date `dia` (an SQL expression).
QString InicioDoBaldeSql(TPeriodicidadeFluxo p, const QString& dia) {
  switch (p) {
    case TPeriodicidadeFluxo::pfDia: return dia;
    // WEEKDAY counts Monday as 0, where Qt's dayOfWeek gives 1, hence no "- 1" here: Wednesday
    // 2019-03-06 minus 2 days is Monday the 4th, as in AjustarPeriodoFluxo.
    case TPeriodicidadeFluxo::pfSemana: return QStringLiteral("(%1 - INTERVAL WEEKDAY(%1) DAY)").arg(dia);
    case TPeriodicidadeFluxo::pfMes: return QStringLiteral("(%1 - INTERVAL (DAYOFMONTH(%1) - 1) DAY)").arg(dia);
    case TPeriodicidadeFluxo::pfAno: return QStringLiteral("MAKEDATE(YEAR(%1), 1)").arg(dia);
  }
  return dia;
}

// Every bucket's four totals in one statement over the whole period, keyed
// by the bucket's first day.  An account counts in the bucket of its
// forecast date when open, or when paid with the settlement in that same
// bucket; a remainder ("RST:" + id) adds 0 when its origin, of its own kind,
// counts in the same bucket.  The realised side is the cash book without
// the transfer accounts (an entry whose cash account has no row is left
// out too).
QString SqlBaldes(TPeriodicidadeFluxo p) {
  const auto balde = [p](const QString& dia) { return InicioDoBaldeSql(p, dia); };
  // Takes the table alias so that an account and its origin are judged by the same rule. An
  // account forecast for 10 March and paid on 1 April is left out by month but counts by year; a
  // status other than 'A' or 'P' never counts.
  const auto conta = [&balde](const QString& a) {
    return QStringLiteral("(%1.status = 'A' OR (%1.status = 'P' AND %2 = %3))")
        .arg(a, balde(QStringLiteral("DATE(%1.dtBaixa)").arg(a)), balde(a + QStringLiteral(".dtPrevisao")));
  };
  // From "RST:123 ..." the join takes the first word and reads the id 123 from its fifth
  // character. UNION ALL is needed because a plain UNION would merge two equal entries of the same
  // bucket into one. The four bound values are the forecast dates first, then the cash book's
  // times.
  return QStringLiteral(
             "SELECT k, SUM(pc), SUM(pd), SUM(rc), SUM(rd) FROM (\n"
             "  SELECT %1 AS k,\n"
             "    IF(c.tipo = 'C' AND c1.idConta IS NULL, c.valor, 0) AS pc,\n"
             "    IF(c.tipo = 'D' AND c1.idConta IS NULL, c.valor, 0) AS pd, 0 AS rc, 0 AS rd\n"
             "  FROM contas AS c LEFT JOIN contas AS c1 ON (LEFT(c.historico, 4) = 'RST:'\n"
             "    AND c1.idConta = CAST(SUBSTRING(SUBSTRING_INDEX(c.historico, ' ', 1), 5) AS UNSIGNED)\n"
             "    AND c1.tipo = c.tipo AND %2 = %1 AND %4)\n"
             "  WHERE c.dtPrevisao BETWEEN ? AND ? AND %3\n"
             "  UNION ALL\n"
             "  SELECT %5, 0, 0, IF(lc.tipo = 'C', lc.valor, 0), IF(lc.tipo = 'D', lc.valor, 0)\n"
             "  FROM livro_caixa AS lc LEFT JOIN contas_caixa AS cc ON (cc.codContasCaixa = lc.codContasCaixa)\n"
             "  WHERE cc.tpTransferencia <> 1 AND lc.dtLancamento BETWEEN ? AND ?\n"
             ") AS x GROUP BY k")
      .arg(balde(QStringLiteral("c.dtPrevisao")), balde(QStringLiteral("c1.dtPrevisao")), conta(QStringLiteral("c")),
           conta(QStringLiteral("c1")), balde(QStringLiteral("DATE(lc.dtLancamento)")));
}

// Expects the first day of a bucket. From the 1st, adding a month always lands on a 1st, whereas
// starting at a 31st would drift in shorter months.
QDate ProximoBalde(TPeriodicidadeFluxo p, const QDate& d) {
  switch (p) {
    case TPeriodicidadeFluxo::pfDia: return d.addDays(1);
    case TPeriodicidadeFluxo::pfSemana: return d.addDays(7);
    case TPeriodicidadeFluxo::pfMes: return d.addMonths(1);
    case TPeriodicidadeFluxo::pfAno: return d.addYears(1);
  }
  return d.addDays(1);
}
}  // namespace

std::vector<TLinhaFluxo> TFluxoCaixa::Gerar(TPeriodicidadeFluxo p, QDate& inicio, QDate& fim) const {
  AjustarPeriodoFluxo(p, inicio, fim);
  std::vector<TLinhaFluxo> r;
  // Lines are created in ascending date order, which the binary search below relies on.
  for (QDate d = inicio; d <= fim; d = ProximoBalde(p, d)) {
    TLinhaFluxo l;
    l.Indice = int(r.size()) + 1;
    l.DtInicio = d;
    l.DtFim = FimDoBalde(p, d);
    l.Titulo = TituloBalde(p, d);
    r.push_back(l);
  }
  // Read after the widening: a monthly flow asked for from 15 March opens with the balance before
  // 1 March.
  const Currency abertura = SaldoAnterior(inicio);
  QSqlQuery q(fConexao);
  q.setForwardOnly(true);
  // The cash book's limit runs to 23:59:59 of the last day, since its column holds a time; a bare
  // date would stop at midnight and lose that day's entries.
  ExecutarSQLPreparado(q, SqlBaldes(p),
                       {inicio, fim, inicio.startOfDay(), QDateTime(fim, QTime(23, 59, 59))});
  while (q.next()) {
    const QDate k = q.value(0).toDate();
    // The query has no ORDER BY, so the rows may come in whatever order and are looked up by their
    // first day. A key that matches no line exactly is skipped instead of being added to a
    // neighbour.
    const auto l = std::lower_bound(r.begin(), r.end(), k,
                                    [](const TLinhaFluxo& x, const QDate& d) { return x.DtInicio < d; });
    if (l == r.end() || l->DtInicio != k) continue;
    l->PrevistoCredito = MoedaDoBanco(q.value(1));
    l->PrevistoDebito = MoedaDoBanco(q.value(2));
    l->RealizadoCredito = MoedaDoBanco(q.value(3));
    l->RealizadoDebito = MoedaDoBanco(q.value(4));
  }
  // Both balances start from the same opening and then run apart; realised amounts don't correct
  // the forecast. From 100, a forecast of +50 and -20 closes at 130, which opens the next line.
  Currency previsto = abertura, realizado = abertura;
  for (TLinhaFluxo& l : r) {
    l.PrevistoInicial = previsto;
    l.PrevistoSaldo = previsto = previsto + l.PrevistoCredito - l.PrevistoDebito;
    l.RealizadoInicial = realizado;
    l.RealizadoSaldo = realizado = realizado + l.RealizadoCredito - l.RealizadoDebito;
  }
  return r;
}
