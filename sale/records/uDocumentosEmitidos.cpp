/*
 * Reads issued fiscal movements through one query routine that both public searches share.
 * ParaCancelamento works out the start of its window from the document kind, while DoPeriodo takes
 * both ends as given. Either way the ends are cut to whole seconds and bound as values.
 */
#include "sale/records/uDocumentosEmitidos.h"

#include "core/UFuncoesBanco.h"

#include <QtSql/QSqlQuery>

namespace TDocumentosEmitidos {

namespace {

std::vector<TDocumentoEmitido> Consultar(QSqlDatabase conexao, TTipoEmissaoDocumento tipo, const QString& periodo,
                                         QVariantList valores) {
  QString sql = QStringLiteral(
      "SELECT dtEmissao, hrEmissao, numNF, totalLiquido, chaveNFe, CONCAT(idPessoa, ' - ', nomePessoa) AS Cliente\n"
      "FROM movimentacao\n"
      "WHERE stMov = 'E'\n");
  const QString nota = TipoNota(tipo);
  if (!nota.isEmpty()) {
    sql += QStringLiteral("  AND tpNota = ?\n");
    // Binding goes by position and the tpNota placeholder precedes the two of the period, so the
    // kind must come first in the list.
    valores.prepend(nota);
  }
  // periodo becomes SQL text, so it may hold only placeholders; the dates travel in valores.
  sql += QStringLiteral("  AND ADDTIME(dtEmissao, hrEmissao) BETWEEN ") + periodo;
  QSqlQuery q(conexao);
  q.setForwardOnly(true);
  // Decimals arrive as text, so totalLiquido does not pass through a double.
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  ExecutarSQLPreparado(q, sql, valores);
  std::vector<TDocumentoEmitido> r;
  while (q.next())
    r.push_back({q.value(0).toDate(), q.value(1).toTime(), q.value(2).toInt(), MoedaDoBanco(q.value(3)),
                 q.value(4).toString(), q.value(5).toString()});
  return r;
}

// Drops the milliseconds: 14:00:00.750 becomes 14:00:00.
QDateTime Segundos(const QDateTime& d) {
  return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute(), d.time().second()));
}

}  // namespace

QString TipoNota(TTipoEmissaoDocumento tipo) {
  switch (tipo) {
    case TTipoEmissaoDocumento::NFCe: return QStringLiteral("NFCe");
    case TTipoEmissaoDocumento::CFe: return QStringLiteral("CFe");
    default: return QString();
  }
}

int JanelaCancelamento(TTipoEmissaoDocumento tipo) {
  switch (tipo) {
    case TTipoEmissaoDocumento::NFCe: return 1440;
    case TTipoEmissaoDocumento::CFe: return 30;
    default: return 0;
  }
}

// Both ends of the window from the station's clock, the one that stamps the
// documents it issues: with the server's NOW() as the end, a server some
// minutes behind the station left out the document just issued.
std::vector<TDocumentoEmitido> ParaCancelamento(QSqlDatabase conexao, TTipoEmissaoDocumento tipo,
                                                const QDateTime& agora) {
  // At 14:00:00 a CFe window starts at 13:30:00 and an NFCe one at 14:00:00 the day before; for
  // other kinds both ends are the same second.
  return Consultar(conexao, tipo, QStringLiteral("? AND ?"),
                   {Segundos(agora.addSecs(-60 * qint64(JanelaCancelamento(tipo)))), Segundos(agora)});
}

std::vector<TDocumentoEmitido> DoPeriodo(QSqlDatabase conexao, TTipoEmissaoDocumento tipo, const QDateTime& inicio,
                                         const QDateTime& fim) {
  return Consultar(conexao, tipo, QStringLiteral("? AND ?"), {Segundos(inicio), Segundos(fim)});
}

}  // namespace TDocumentosEmitidos
