#include "schema/uFactorySQLUpdate.h"

#include "core/UFuncoesBanco.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

// The conditions that find the row as the query holds it, with the values
// of the parameters of prefixo ("old_" or "lido_"): the key, then every
// other column (nulls alike).
// A column equal to the value the station holds of it: the same value, nulls
// alike, or a date with a zero year, month or day (older databases hold
// them), which the station reads as no date at all.
QString ColunaComoLida(const QString& coluna, const QString& parametro) {
  return QStringLiteral("(%1 <=> :%2 OR (:%2 IS NULL AND CAST(%1 AS BINARY) REGEXP '^0000|-00'))").arg(coluna, parametro);
}

QStringList Condicoes(const std::vector<TFieldsForUpdateSQL>& campos, const QString& prefixo) {
  QStringList c;
  for (const TFieldsForUpdateSQL& f : campos)
    if (f.fPK) c << f.fName + QStringLiteral(" = :") + prefixo + f.fName;
  for (const TFieldsForUpdateSQL& f : campos)
    if (!f.fPK) c << ColunaComoLida(f.fName, prefixo + f.fName);
  return c;
}

// The WHERE lines that find the row only as this station last had it: as
// it was read or last posted, or, after a post whose transaction was rolled
// back, as it was read.  A save or a delete after another station's save
// finds no row.
QStringList LinhasComoLida(const std::vector<TFieldsForUpdateSQL>& campos) {
  QStringList linhas;
  const QStringList comoPostada = Condicoes(campos, QStringLiteral("old_"));
  const QStringList comoLida = Condicoes(campos, QStringLiteral("lido_"));
  if (comoPostada.isEmpty()) return linhas;
  for (int i = 0; i < comoPostada.size(); ++i)
    linhas << (i == 0 ? QStringLiteral("  (") : QStringLiteral("  AND ")) + comoPostada[i];
  linhas.last() += QLatin1Char(')');
  for (int i = 0; i < comoLida.size(); ++i)
    linhas << (i == 0 ? QStringLiteral("  OR (") : QStringLiteral("  AND ")) + comoLida[i];
  linhas.last() += QLatin1Char(')');
  return linhas;
}

void TirarUltimaVirgula(QStringList& linhas, int desde) {
  if (linhas.size() > desde && linhas.last().endsWith(QLatin1Char(','))) linhas.last().chop(1);
}

QStringList Linhas(const QString& texto) { return texto.split(kCRLF); }

}  // namespace

namespace {

// The columns of one table (schema and table as literals) or, with the table
// name first, of several (schema and tables as placeholders): the key first,
// then the auto-increment column, then by name.
QString TextoDasColunas(const QString& schema, const QString& tabelas, bool porTabela) {
  QStringList l{QStringLiteral("SELECT")};
  if (porTabela) l << QStringLiteral("  TABLE_NAME,");
  l << QStringLiteral("  COLUMN_NAME,") << QStringLiteral("  IF(POSITION(\"PRI\" IN COLUMN_KEY) > 0, \"S\", \"N\") AS pk,")
    << QStringLiteral("  IF(POSITION(\"auto_increment\" IN EXTRA) > 0, \"S\", \"N\") AS autoInc")
    << QStringLiteral("FROM information_schema.`COLUMNS`") << QStringLiteral("WHERE")
    << QStringLiteral("  TABLE_SCHEMA = ") + schema << QStringLiteral("  AND TABLE_NAME ") + tabelas
    << QStringLiteral("  AND COLUMN_NAME <> \"alterado\"") << QStringLiteral("ORDER BY");
  if (porTabela) l << QStringLiteral("  TABLE_NAME,");
  l << QStringLiteral("  pk DESC,") << QStringLiteral("  autoInc DESC,") << QStringLiteral("  COLUMN_NAME");
  return l.join(kCRLF);
}

}  // namespace

QString TFactorySQLUpdate::SQLColunas(const QString& database, const QString& tabela) {
  return TextoDasColunas(LiteralSQL(database), QStringLiteral("= ") + LiteralSQL(tabela), false);
}

QString TFactorySQLUpdate::SQLDelete(const QString& tabela, const std::vector<TFieldsForUpdateSQL>& campos) {
  QStringList l{QStringLiteral("DELETE FROM ") + tabela, QStringLiteral("WHERE")};
  l << LinhasComoLida(campos);
  return l.join(kCRLF);
}

QString TFactorySQLUpdate::SQLInsert(const QString& tabela, const std::vector<TFieldsForUpdateSQL>& campos) {
  QStringList l{QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (")};
  int inicio = int(l.size());
  for (const TFieldsForUpdateSQL& c : campos) l << QStringLiteral("  ") + c.fName + QLatin1Char(',');
  TirarUltimaVirgula(l, inicio);
  l << QStringLiteral(") VALUES (");
  inicio = int(l.size());
  for (const TFieldsForUpdateSQL& c : campos) l << QStringLiteral("  :new_") + c.fName + QLatin1Char(',');
  TirarUltimaVirgula(l, inicio);
  l << QStringLiteral(")");
  return l.join(kCRLF);
}

QString TFactorySQLUpdate::SQLUpdate(const QString& tabela, const std::vector<TFieldsForUpdateSQL>& campos) {
  // Only the columns the edit changed take a new value (":chg_" tells
  // which), and those a rolled-back post of this station left as read; the
  // others keep what the row holds.
  QStringList l{QStringLiteral("UPDATE ") + tabela, QStringLiteral("SET")};
  const int inicio = int(l.size());
  for (const TFieldsForUpdateSQL& c : campos)
    l << QStringLiteral("  %1 = IF(:chg_%1 OR NOT %2, :new_%1, %1),")
             .arg(c.fName, ColunaComoLida(c.fName, QStringLiteral("old_") + c.fName));
  TirarUltimaVirgula(l, inicio);
  l << QStringLiteral("WHERE");
  l << LinhasComoLida(campos);
  return l.join(kCRLF);
}

TUpdateSQL* TFactorySQLUpdate::Create(TQuery* query) { return Create(query, TColunasLidas()); }

namespace {

// One column of a read of the columns, from its name, key and auto-increment values at primeira.
TFieldsForUpdateSQL CampoLidoDoUpdate(const QSqlQuery& q, int primeira) {
  return TFieldsForUpdateSQL(q.value(primeira).toString(), q.value(primeira + 1).toString() == QLatin1String("S"),
                             q.value(primeira + 2).toString() == QLatin1String("S"));
}

EDatabaseError ErroDaLeituraDoUpdate(const QSqlQuery& q) {
  return EDatabaseError(QStringLiteral("SQL Error: ") + TextoDoErro(q.lastError()));
}

}  // namespace

TFactorySQLUpdate::TColunasLidas TFactorySQLUpdate::LerColunas(QSqlDatabase conexao, const QStringList& tabelas) {
  TColunasLidas lidas;
  lidas.Banco = conexao.databaseName();
  if (tabelas.isEmpty()) return lidas;
  // The order of Create's own read within each table.
  QSqlQuery q(conexao);
  q.setForwardOnly(true);
  const QString sql = TextoDasColunas(
      QStringLiteral("?"),
      QStringLiteral("IN (") + QStringList(tabelas.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')'),
      true);
  bool ok = q.prepare(sql);
  if (ok) {
    q.addBindValue(lidas.Banco);
    for (const QString& t : tabelas) q.addBindValue(t);
    ok = q.exec();
  }
  if (!ok) throw ErroDaLeituraDoUpdate(q);
  while (q.next()) lidas.Tabelas[q.value(0).toString()].push_back(CampoLidoDoUpdate(q, 1));
  return lidas;
}

TUpdateSQL* TFactorySQLUpdate::Create(TQuery* query, const TColunasLidas& lidas) {
  if (!query) throw Exception(QStringLiteral("Informe o objeto query"));
  QSqlDatabase conexao = query->Connection();
  const QString tabela = SQLGetTableName(*query);

  std::vector<TFieldsForUpdateSQL> campos;
  const auto lida = lidas.Banco == conexao.databaseName() ? lidas.Tabelas.constFind(tabela) : lidas.Tabelas.cend();
  if (lida != lidas.Tabelas.cend()) {
    campos = *lida;
  } else {
    QSqlQuery q(conexao);
    q.setForwardOnly(true);
    if (!q.exec(SQLColunas(conexao.databaseName(), tabela))) throw ErroDaLeituraDoUpdate(q);
    while (q.next()) campos.push_back(CampoLidoDoUpdate(q, 0));
  }

  // The query's owner frees the update object; a query without owner frees
  // it itself.
  QObject* dono = query->parent() ? query->parent() : query;
  auto* atualizacao = new TUpdateSQL(dono);
  atualizacao->Tabela = tabela;
  atualizacao->DeleteSQL = Linhas(SQLDelete(tabela, campos));
  atualizacao->InsertSQL = Linhas(SQLInsert(tabela, campos));
  atualizacao->ModifySQL = Linhas(SQLUpdate(tabela, campos));
  query->SetUpdateObject(atualizacao);
  return atualizacao;
}
