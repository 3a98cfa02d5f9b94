/*
 * Turns values into fields of EFD records and reads data for them from the database. The GetStrEFD
 * overloads return a field with its closing bar, so calls joined in column order after an opening
 * bar make a record. Lines gather in fLinhas, where Fechar counts them and marks the opening line
 * when there is data.
 */
#include "fiscalfiles/UBaseEFD.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlError>

#include <cstdint>
#include <cstdlib>

namespace {
bool CaractereRemovidoEFD(QChar c) {
  static const QString removidos = QStringLiteral("\u00B9\u00B2\u00B3\u00A3\u00A2\u00AC\u00A7\u00AA\u00BA.,-/\\(){}[]");
  return removidos.contains(c);
}
bool BrancoOuControleEFD(QChar c) { return c.unicode() <= 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); }
}  // namespace

// The ends are trimmed first; then the listed characters vanish without leaving a blank:
// "12.345.678/0001-90" becomes "12345678000190".
QString TBaseEFD::LimparTexto(const QString& valor) {
  qsizetype inicio = 0, fim = valor.size();
  while (inicio < fim && BrancoOuControleEFD(valor[inicio])) ++inicio;
  while (fim > inicio && BrancoOuControleEFD(valor[fim - 1])) --fim;
  QString r;
  r.reserve(fim - inicio);
  for (qsizetype i = inicio; i < fim; ++i) {
    const QChar c = valor[i];
    if (CaractereRemovidoEFD(c)) continue;
    // A separator or a control character (a line break, a tab) inside the
    // text would split the record: a blank.
    r += c == QLatin1Char('|') || BrancoOuControleEFD(c) ? QLatin1Char(' ') : c;
  }
  return r;
}

QString TBaseEFD::GetStrEFD(const QString& valor, bool informar) {
  // The bar is written even without a value, or the following fields would move one column.
  if (!informar) return QStringLiteral("|");
  return LimparTexto(valor) + QLatin1Char('|');
}

QString TBaseEFD::GetStrEFD(Currency valor, int qDecimais, bool informar) {
  if (!informar) return QStringLiteral("|");
  if (qDecimais < 0) qDecimais = 0;
  // Money holds four decimals: further places are zeros.
  const QString alem = QString(qMax(0, qDecimais - 4), QLatin1Char('0'));
  // Capped only after alem took the excess: 6 places are 4 from the value plus "00".
  if (qDecimais > 4) qDecimais = 4;
  std::int64_t escala = 1;
  for (int i = qDecimais; i < 4; ++i) escala *= 10;
  const std::int64_t bruto = valor.Raw();
  const bool negativo = bruto < 0;
  // Magnitude as unsigned so that the smallest value does not overflow.
  const std::uint64_t m = negativo ? std::uint64_t(0) - std::uint64_t(bruto) : std::uint64_t(bruto);
  std::uint64_t q = m / std::uint64_t(escala);
  const std::uint64_t resto = m % std::uint64_t(escala);
  // A half goes to the even neighbour: with two places 1.125 gives 1,12 and 1.135 gives 1,14.
  if (2 * resto > std::uint64_t(escala) || (2 * resto == std::uint64_t(escala) && (q & 1U))) ++q;
  std::uint64_t divisor = 1;
  for (int i = 0; i < qDecimais; ++i) divisor *= 10;
  QString texto = QString::number(q / divisor);
  if (qDecimais > 0)
    texto += QLatin1Char(',') + QString::number(q % divisor).rightJustified(qDecimais, QLatin1Char('0'));
  if (qDecimais > 0) texto += alem;
  // A value that rounds to zero has no sign: -0.001 with two places is "0,00".
  if (negativo && q != 0) texto.prepend(QLatin1Char('-'));
  return texto + QLatin1Char('|');
}

QString TBaseEFD::GetStrEFDSimples(Currency valor, bool informar) {
  if (!informar) return QStringLiteral("|");
  QString texto = GetStrEFD(valor, 4);
  // The bar comes off first so that the zeros are at the end. "12,5000" becomes "12,5"; "100,0000"
  // stops at the comma and keeps the zeros of 100.
  texto.chop(1);
  while (texto.endsWith(QLatin1Char('0'))) texto.chop(1);
  if (texto.endsWith(QLatin1Char(','))) texto.chop(1);
  return texto + QLatin1Char('|');
}

QString TBaseEFD::GetStrEFD(qint64 valor, bool informar) {
  if (!informar) return QStringLiteral("|");
  return QString::number(valor) + QLatin1Char('|');
}

QString TBaseEFD::GetStrEFD(const QDate& valor, const QString& formato, bool informar) {
  if (!informar || !valor.isValid()) return QStringLiteral("|");
  return valor.toString(formato) + QLatin1Char('|');
}

void TBaseEFD::AddErro(const QString& registro, const QString& campo, const QString& mensagem) {
  fLstErros << registro.rightJustified(4, QLatin1Char(' ')) + QStringLiteral(": ") +
                   campo.rightJustified(12, QLatin1Char(' ')) + QStringLiteral(" - ") + mensagem;
}

void TBaseEFD::Fechar(const QString& registro, int linhaAbertura, int minimo) {
  // The + 1 counts the closing line itself. minimo is compared after that line is added, so it
  // must include it.
  Add(QLatin1Char('|') + registro + QLatin1Char('|') + GetStrEFD(qint64(fLinhas.size() + 1)));
  if (fLinhas.size() > minimo) IndicarDados(linhaAbertura);
}

void TBaseEFD::IndicarDados(int linha) {
  if (linha < 0 || linha >= fLinhas.size()) return;
  QString& abertura = fLinhas[linha];
  // In "|C001|1|" index 6 is the mark after the second bar; 0 says that the block has data.
  if (abertura.size() > 6) abertura[6] = QLatin1Char('0');
}

QSqlQuery TBaseEFD::Consultar(const QString& sql, const QVariantList& valores) const {
  QSqlQuery q(fConector);
  q.setForwardOnly(true);
  ExecutarSQLPreparado(q, sql, valores);
  return q;
}

void TBaseEFD::MostrarRegistro(const char* registro) {
  MostrarProgresso(QString(), QString(), QStringLiteral("Gerando Registro ") + QLatin1String(registro), 0);
}

QSqlDatabase TBaseEFD::ConectorValido(QSqlDatabase conector) {
  if (!conector.isValid()) throw Exception(QStringLiteral("Informe um conector."));
  return conector;
}

TConsultaEFD::TConsultaEFD(QSqlDatabase conector, const QString& sql) : fQuery(conector) {
  fQuery.setForwardOnly(true);
  // Decimals are fetched as text, so they do not lose digits in a double.
  fQuery.setNumericalPrecisionPolicy(QSql::HighPrecision);
  if (!fQuery.prepare(sql)) throw Exception(TextoDoErro(fQuery.lastError()));
}

QSqlQuery& TConsultaEFD::Executar(const QVariantList& valores) {
  // Ends the previous result but keeps the prepared statement. The caller gets a reference to this
  // same query, so rows must be read before the next call.
  fQuery.finish();
  for (qsizetype i = 0; i < valores.size(); ++i) fQuery.bindValue(int(i), valores[i]);
  if (!fQuery.exec()) throw Exception(TextoDoErro(fQuery.lastError()));
  return fQuery;
}

// Takes 18 for 18 %: on 100.00 that is 1000000 x 180000 / 10^6 = 180000, or 18.0000. The product
// may exceed 64 bits, hence __int128.
Currency PercentualEFD(Currency base, Currency percentual) {
  // raw(b) x raw(p) is b x p x 10^8; the result on the 10^4 scale is that / 10^6.
  const __int128 produto = __int128(base.Raw()) * __int128(percentual.Raw());
  const __int128 divisor = 1000000;
  const bool negativo = produto < 0;
  const __int128 m = negativo ? -produto : produto;
  __int128 q = m / divisor;
  const __int128 resto = m % divisor;
  if (2 * resto > divisor || (2 * resto == divisor && (q & 1))) ++q;
  return Currency::FromRaw(std::int64_t(negativo ? -q : q));
}

// Entries less exits up to the day, less what production used; only positive balances come out. In
// the January fixture product 12 ends the month with 30 bought - 9.5 sold - 2 used = 18.5. Pump
// sales in vendas are not read.
QString SQLEstoqueNaData() {
  return QStringLiteral(
      "SELECT s.idProduto, s.estoque FROM (SELECT e.idProduto, e.entradas - COALESCE((SELECT SUM(ic.qtde) FROM itens_composicao ic "
      "JOIN movimentacao mc ON mc.idMovimentacao = ic.idMovimentacao "
      "WHERE ic.idProduto = e.idProduto AND mc.dtMovimentacao <= ?), 0) AS estoque FROM ("
      "SELECT i.idProduto, SUM(CASE WHEN m.modoMov = 'E' THEN i.qtde ELSE -i.qtde END) AS entradas "
      "FROM itens i JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao "
      "JOIN produtos p ON p.idProduto = i.idProduto "
      "LEFT JOIN cfops c ON c.codCfop = i.codCfop "
      "WHERE i.cancelado = 'N' AND m.stMov = 'E' AND m.dtMovimentacao <= ? "
      "AND (c.codCfop IS NULL OR c.estoque = 0) "
      "GROUP BY i.idProduto) e) s WHERE s.estoque > 0");
}

// One value for each "?" of SQLEstoqueNaData; a placeholder added there needs its value here.
QVariantList ValoresEstoqueNaData(const QDate& dia) { return {dia, dia}; }
