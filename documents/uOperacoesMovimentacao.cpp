/*
 * Works on stored movements directly in SQL: it copies one with its lines, lists issued numbers in
 * a range and resets the englobamento flag of the notes a movement refers to. The copy asks the
 * server for the column names at run time, so a column is carried over as it is unless the code
 * gives it a new value. It works under a savepoint and leaves the commit to the caller.
 * LiberarNotasEnglobadas differs: it joins the two key functions and commits by itself.
 */
#include "documents/uOperacoesMovimentacao.h"

#include "core/UFuncoesBanco.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace OperacoesMovimentacao {

// COALESCE treats a NULL key like an empty one, so references without an NF-e key are skipped. A
// key referenced twice is returned twice, which makes no difference to the IN list built from it.
QStringList ChavesReferenciadas(QSqlDatabase conexao, std::int64_t idMovimentacao) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT refNFe FROM notas_referenciadas WHERE idMovimentacao = ? "
                                      "AND COALESCE(refNFe, '') <> '' ORDER BY idMovimentacao"),
                       {QVariant::fromValue<qlonglong>(idMovimentacao)});
  QStringList chaves;
  while (q.next()) chaves << q.value(0).toString();
  return chaves;
}

void LiberarChaves(QSqlDatabase conexao, const QStringList& chaves) {
  // An empty list must stop here, since "IN ()" is not valid SQL.
  if (chaves.isEmpty()) return;
  QStringList marcas;
  QVariantList valores;
  // One marker per key, with the values in the same order: three keys give "IN (?, ?, ?)".
  for (const QString& c : chaves) {
    marcas << QStringLiteral("?");
    valores << c;
  }
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("UPDATE movimentacao SET englobamento = 'N' WHERE chaveNFe IN (") +
                           marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                       valores);
}

namespace {

// The columns of a table as the server reports them for an empty read.
QStringList ColunasDe(QSqlDatabase conexao, const QString& tabela) {
  QSqlQuery q(conexao);
  // A table name cannot be bound, so it is joined into the text; the calls below pass only
  // literals. The false condition fetches no rows, yet the result still describes its columns.
  ExecutarSQLPreparado(q, QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE 1 = 0"));
  QStringList r;
  const QSqlRecord rec = q.record();
  for (int i = 0; i < rec.count(); ++i) r << rec.fieldName(i);
  return r;
}

void Executar(QSqlDatabase conexao, const QString& sql) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q, sql);
}

}  // namespace

// Value is the new movement's id on success; otherwise HasError stays true and Mensage holds the
// reason.
TReturnInt64 Duplicar(QSqlDatabase conexao, std::int64_t idMovimentacao, bool inverter, const QString& modoAtual,
                        const QDateTime& agora) {
  TReturnInt64 r;
  r.HasError = true;
  const QVariant id = QVariant::fromValue<qlonglong>(idMovimentacao);
  try {
    QSqlQuery existe(conexao);
    ExecutarSQLPreparado(existe, QStringLiteral("SELECT 1 FROM movimentacao WHERE idMovimentacao = ?"), {id});
    if (!existe.next()) {
      r.Mensage = QStringLiteral("Erro ao recuperar NFe.");
      return r;
    }
  } catch (const std::exception& e) {
    r.Mensage = MensagemDe(e);
    return r;
  }
  // Set after the existence check, so a missing movement leaves no savepoint behind. It needs an
  // open transaction: under autocommit each statement would be final and there would be nothing to
  // roll back to.
  Executar(conexao, QStringLiteral("SAVEPOINT duplicar_movimentacao"));
  try {
    const std::int64_t novo = SQLGetNextId(conexao, {QStringLiteral("FROM movimentacao")});
    // Each column copied, except those the copy gets anew (bound in this order).
    QVariantMap novos = {
        {QStringLiteral("idmovimentacao"), QVariant::fromValue<qlonglong>(novo)},
        {QStringLiteral("stmov"), QStringLiteral("M")},
        {QStringLiteral("dtmovimentacao"), agora.date()},
        {QStringLiteral("dtemissao"), agora.date()},
        {QStringLiteral("hrmovimentacao"), agora.time()},
        {QStringLiteral("hremissao"), agora.time()},
        {QStringLiteral("numnf"), QVariant()},
        {QStringLiteral("chavenfe"), QString::fromLatin1("")},
        {QStringLiteral("numcce"), 0},
        {QStringLiteral("textocce"), QString::fromLatin1("")},
    };
    // Inverting turns "E", in either case, into "S" and marks the copy as an own document. Any
    // other mode becomes "E" and docProprio is copied from the source. Both ways the nature of
    // operation is set to NULL.
    if (inverter) {
      if (modoAtual.compare(QLatin1String("E"), Qt::CaseInsensitive) == 0) {
        novos.insert(QStringLiteral("modomov"), QStringLiteral("S"));
        novos.insert(QStringLiteral("docproprio"), QStringLiteral("S"));
      } else {
        novos.insert(QStringLiteral("modomov"), QStringLiteral("E"));
      }
      novos.insert(QStringLiteral("idnatop"), QVariant());
    }
    const QStringList colunas = ColunasDe(conexao, QStringLiteral("movimentacao"));
    QStringList expressoes;
    QVariantList valores;
    for (const QString& c : colunas) {
      // The map's keys are lower case, so the column name is lowered first; a key added with a
      // capital would never match and the old value would be copied.
      const auto it = novos.constFind(c.toLower());
      if (it == novos.cend()) {
        expressoes << QLatin1Char('`') + c + QLatin1Char('`');
      } else {
        expressoes << QStringLiteral("?");
        valores << it.value();
      }
    }
    // The source id goes last because its marker, in the WHERE, follows those of the select list.
    valores << id;
    QStringList nomes;
    for (const QString& c : colunas) nomes << QLatin1Char('`') + c + QLatin1Char('`');
    QSqlQuery ins(conexao);
    ExecutarSQLPreparado(ins,
                         QStringLiteral("INSERT INTO movimentacao (") + nomes.join(QStringLiteral(", ")) +
                             QStringLiteral(") SELECT ") + expressoes.join(QStringLiteral(", ")) +
                             QStringLiteral(" FROM movimentacao WHERE idMovimentacao = ?"),
                         valores);
    // INSERT ... SELECT succeeds even when it finds no row, so the count is what proves that the
    // copy exists.
    if (ins.numRowsAffected() != 1) throw Exception(QStringLiteral("Erro ao recuperar NFe."));

    // The lines, each with a key of its own (taken in one call before the
    // first line is written) and the new movement, one prepared statement
    // run once per line.
    QStringList colItens = ColunasDe(conexao, QStringLiteral("itens"));
    QStringList nomesItens, exprItens;
    QVariantList marcados;  // what each "?" of the select list takes: the line's key (null) or the new movement
    for (const QString& c : colItens) {
      nomesItens << QLatin1Char('`') + c + QLatin1Char('`');
      const QString l = c.toLower();
      if (l == QLatin1String("idmovimentacaoitem")) {
        exprItens << QStringLiteral("?");
        marcados << QVariant();
      } else if (l == QLatin1String("idmovimentacao")) {
        exprItens << QStringLiteral("?");
        marcados << QVariant::fromValue<qlonglong>(novo);
      } else {
        exprItens << QLatin1Char('`') + c + QLatin1Char('`');
      }
    }
    // The source lines are listed before any insert, so copies cannot enter the list. Sorting by
    // idItem makes chaves[i] belong to the i-th line.
    QSqlQuery origem(conexao);
    ExecutarSQLPreparado(origem, QStringLiteral("SELECT idMovimentacaoItem FROM itens WHERE idMovimentacao = ? ORDER BY idItem"),
                         {id});
    QVariantList linhas;
    while (origem.next()) linhas << origem.value(0);
    const std::vector<std::int64_t> chaves = ReservarChaves(conexao, QStringLiteral("itens"), int(linhas.size()));
    QSqlQuery itens(conexao);
    if (!itens.prepare(QStringLiteral("INSERT INTO itens (") + nomesItens.join(QStringLiteral(", ")) +
                       QStringLiteral(") SELECT ") + exprItens.join(QStringLiteral(", ")) +
                       QStringLiteral(" FROM itens WHERE idMovimentacaoItem = ?")))
      throw Exception(TextoDoErro(itens.lastError()));
    // After the inner loop n is the position of the WHERE marker. With idMovimentacaoItem before
    // idMovimentacao, position 0 takes the new key, 1 the new movement and 2 the source line. A
    // movement without lines skips the loop.
    for (int i = 0; i < linhas.size(); ++i) {
      int n = 0;
      for (const QVariant& m : marcados)
        itens.bindValue(n++, m.isNull() ? QVariant::fromValue<qlonglong>(chaves[size_t(i)]) : m);
      itens.bindValue(n, linhas[i]);
      if (!itens.exec()) throw Exception(TextoDoErro(itens.lastError()));
    }
    Executar(conexao, QStringLiteral("RELEASE SAVEPOINT duplicar_movimentacao"));
    r.HasError = false;
    r.Value = novo;
    return r;
  } catch (const std::exception& e) {
    // A failing rollback is swallowed so that the first error is the one reported.
    try {
      Executar(conexao, QStringLiteral("ROLLBACK TO SAVEPOINT duplicar_movimentacao"));
    } catch (const std::exception&) {
    }
    r.Mensage = MensagemDe(e);
    return r;
  }
}

// Both ends of the range are included, and a first number above the last gives an empty list.
// Movements still in state "M", as fresh copies are, do not appear.
QStringList NotasEmitidasNoIntervalo(QSqlDatabase conexao, int idAidf, int primeiro, int ultimo) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT numNF FROM movimentacao WHERE stMov <> 'M' AND docProprio = 'S' "
                                      "AND idAidf = ? AND numNF BETWEEN ? AND ? ORDER BY numNF"),
                       {idAidf, primeiro, ultimo});
  QStringList r;
  while (q.next()) r << q.value(0).toString();
  return r;
}

}  // namespace OperacoesMovimentacao

void LiberarNotasEnglobadas(QSqlDatabase conexao, std::int64_t idMovimentacao) {
  const QStringList chaves = OperacoesMovimentacao::ChavesReferenciadas(conexao, idMovimentacao);
  if (chaves.isEmpty()) return;
  OperacoesMovimentacao::LiberarChaves(conexao, chaves);
  // This ends the connection's whole current transaction, including earlier writes of the caller.
  // Without keys the function returns before it and leaves the transaction open.
  conexao.commit();
}
