#include "backoffice/UFluxoCaixa.h"

#include "core/UFuncoesBanco.h"
#include "backoffice/UAnalisesFinanceiras.h"
#include "voza/base/Exception.h"

#include <QtCore/QDateTime>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {
// The accounts of one kind counted in the bucket (open and forecast in it,
// or paid with the forecast and the settlement date in it).
QString NoBalde(const QString& a) {
  return QStringLiteral("((%1.status = 'A' AND %1.dtPrevisao BETWEEN ? AND ?) OR (%1.status = 'P' AND %1.dtPrevisao "
                        "BETWEEN ? AND ? AND DATE(%1.dtBaixa) BETWEEN ? AND ?))")
      .arg(a);
}

QString Previsto() {
  return QStringLiteral(
             "(SELECT COALESCE(SUM(IF(LEFT(c.historico, 4) = 'RST:' AND EXISTS(SELECT 1 FROM contas AS c1 WHERE "
             "c1.tipo = ? AND %1 AND c1.idConta = CAST(SUBSTRING(SUBSTRING_INDEX(c.historico, ' ', 1), 5) AS UNSIGNED)), 0, c.valor)), 0)\n"
             "   FROM contas AS c WHERE c.tipo = ? AND %2)")
      .arg(NoBalde(QStringLiteral("c1")), NoBalde(QStringLiteral("c")));
}

QString Realizado() {
  return QStringLiteral(
      "(SELECT COALESCE(SUM(lc.valor), 0) FROM livro_caixa AS lc\n"
      "   LEFT JOIN contas_caixa AS cc ON (cc.codContasCaixa = lc.codContasCaixa)\n"
      "   WHERE lc.tipo = ? AND cc.tpTransferencia <> 1 AND lc.dtLancamento BETWEEN ? AND ?)");
}
}  // namespace

QString TLinhaFluxo::Periodo() const {
  return DtInicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" <=> ") +
         DtFim.toString(QStringLiteral("dd/MM/yyyy"));
}

QDate FimDoBalde(TPeriodicidadeFluxo p, const QDate& inicio) {
  switch (p) {
    case TPeriodicidadeFluxo::pfDia: return inicio;
    case TPeriodicidadeFluxo::pfSemana: return inicio.addDays(7 - inicio.dayOfWeek());
    case TPeriodicidadeFluxo::pfMes: return QDate(inicio.year(), inicio.month(), inicio.daysInMonth());
    case TPeriodicidadeFluxo::pfAno: return QDate(inicio.year(), 12, 31);
  }
  return inicio;
}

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

Currency TFluxoCaixa::SaldoAnterior(const QDate& dia) const {
  return SomaConsulta(fConexao,
                      QStringLiteral("SELECT COALESCE(SUM(IF(tipo = 'C', valor, -valor)), 0) AS RealizadoInicial\n"
                                     "FROM livro_caixa WHERE dtLancamento < ?"),
                      {QDateTime(dia, QTime(0, 0))});
}

namespace {
QString SqlTotais() {
  return QStringLiteral("SELECT\n  %1 AS PrevistoCredito,\n  %1 AS PrevistoDebito,\n"
                        "  %2 AS RealizadoCredito,\n  %2 AS RealizadoDebito")
      .arg(Previsto(), Realizado());
}

// Runs the prepared totals statement on the bucket.
TTotaisFluxo LerTotais(QSqlQuery& q, const QDate& inicio, const QDate& fim) {
  const QVariant a = QDateTime(inicio, QTime(0, 0)), b = QDateTime(fim, QTime(23, 59, 59));
  int i = 0;
  for (const char* tipo : {"C", "D"}) {
    for (int vez = 0; vez < 2; ++vez) {
      q.bindValue(i++, QString::fromLatin1(tipo));
      for (int par = 0; par < 3; ++par) {
        q.bindValue(i++, a);
        q.bindValue(i++, b);
      }
    }
  }
  for (const char* tipo : {"C", "D"}) {
    q.bindValue(i++, QString::fromLatin1(tipo));
    q.bindValue(i++, a);
    q.bindValue(i++, b);
  }
  if (!q.exec()) throw Exception(TextoDoErro(q.lastError()));
  TTotaisFluxo t;
  if (q.next()) {
    t.PrevistoCredito = MoedaDoBanco(q.value(0));
    t.PrevistoDebito = MoedaDoBanco(q.value(1));
    t.RealizadoCredito = MoedaDoBanco(q.value(2));
    t.RealizadoDebito = MoedaDoBanco(q.value(3));
  }
  return t;
}

void PrepararTotais(QSqlQuery& q) {
  q.setForwardOnly(true);
  if (!q.prepare(SqlTotais())) throw Exception(TextoDoErro(q.lastError()));
}
}  // namespace

TTotaisFluxo TFluxoCaixa::Totais(const QDate& inicio, const QDate& fim) const {
  QSqlQuery q(fConexao);
  PrepararTotais(q);
  return LerTotais(q, inicio, fim);
}

std::vector<TLinhaFluxo> TFluxoCaixa::Gerar(TPeriodicidadeFluxo p, QDate& inicio, QDate& fim) const {
  AjustarPeriodoFluxo(p, inicio, fim);
  std::vector<TLinhaFluxo> r;
  const Currency abertura = SaldoAnterior(inicio);
  Currency previsto = abertura, realizado = abertura;
  QSqlQuery consulta(fConexao);
  PrepararTotais(consulta);
  for (QDate d = inicio; d <= fim;) {
    const QDate q = FimDoBalde(p, d);
    const TTotaisFluxo t = LerTotais(consulta, d, q);
    TLinhaFluxo l;
    l.Indice = int(r.size()) + 1;
    l.DtInicio = d;
    l.DtFim = q;
    l.PrevistoInicial = previsto;
    l.PrevistoCredito = t.PrevistoCredito;
    l.PrevistoDebito = t.PrevistoDebito;
    l.PrevistoSaldo = previsto + t.PrevistoCredito - t.PrevistoDebito;
    l.RealizadoInicial = realizado;
    l.RealizadoCredito = t.RealizadoCredito;
    l.RealizadoDebito = t.RealizadoDebito;
    l.RealizadoSaldo = realizado + t.RealizadoCredito - t.RealizadoDebito;
    l.Titulo = TituloBalde(p, d);
    previsto = l.PrevistoSaldo;
    realizado = l.RealizadoSaldo;
    r.push_back(l);
    switch (p) {
      case TPeriodicidadeFluxo::pfDia: d = d.addDays(1); break;
      case TPeriodicidadeFluxo::pfSemana: d = d.addDays(7); break;
      case TPeriodicidadeFluxo::pfMes: d = d.addMonths(1); break;
      case TPeriodicidadeFluxo::pfAno: d = d.addYears(1); break;
    }
  }
  return r;
}
