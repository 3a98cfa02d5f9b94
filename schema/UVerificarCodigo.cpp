/*
 * Finds the triggers, functions and procedures that the model's steps create, compares them with
 * what information_schema lists, and rebuilds the missing ones and those the caller asks for. The
 * objects are recognised from the text of the statements, and each one keeps a pointer to the step
 * that defines it, since a rebuild reruns whole steps. The rebuild holds a named server lock, so
 * stations using the same lock name take turns.
 */
#include "schema/UVerificarCodigo.h"

#include "core/UFuncoesBanco.h"
#include "schema/USGDB.h"
#include "voza/base/Exception.h"
#include "core/UString.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>

namespace {

const QString kCRLFCodigo = QStringLiteral("\r\n");

// The kind and name a CREATE TRIGGER/FUNCTION/PROCEDURE statement defines.
bool DefinicaoDoPasso(const QString& sql, QString& tipo, QString& nome, QString& tabela) {
  // The table group matches only with a BEFORE or AFTER clause, so it stays empty for routines.
  // "CREATE TRIGGER `:schema`.`tr_a` BEFORE INSERT ON `:schema`.`itens`" gives TRIGGER, tr_a and
  // itens.
  static const QRegularExpression rotina(
      QStringLiteral("^\\s*CREATE\\s+(?:OR\\s+REPLACE\\s+)?(?:DEFINER\\s*=\\s*\\S+\\s+)?(TRIGGER|FUNCTION|PROCEDURE)\\s+"
                     "(?:IF\\s+NOT\\s+EXISTS\\s+)?(?:`?:schema`?\\.)?`?([A-Za-z0-9_$]+)`?"
                     "(?:\\s+(?:BEFORE|AFTER)\\s+\\w+\\s+ON\\s+(?:`?:schema`?\\.)?`?([A-Za-z0-9_$]+)`?)?"),
      QRegularExpression::CaseInsensitiveOption);
  const auto m = rotina.match(sql);
  if (!m.hasMatch()) return false;
  tipo = m.captured(1).toUpper();
  nome = m.captured(2);
  tabela = m.captured(3);
  return true;
}

// The type is part of the key because a function and a procedure may share a name; the name is
// lowered so that case does not matter, as in "TRIGGER tr_a" for Tr_A.
QString ChaveObjetoCodigo(const QString& tipo, const QString& nome) { return tipo + QLatin1Char(' ') + nome.toLower(); }

void ObjetosDoPasso(const TExtras& passo, std::vector<TObjetoCodigo>& r) {
  // Walking the list makes any deferred statements of the step.
  for (const auto& comando : passo.SQLsExecucao) {
    QString tipo, nome, tabela;
    if (DefinicaoDoPasso(comando->join(kCRLFCodigo), tipo, nome, tabela)) r.push_back({tipo, nome, tabela, &passo});
  }
}

}  // namespace

// The results point into db's steps, so db must outlive them and keep those steps.
std::vector<TObjetoCodigo> ObjetosDeCodigo(TDB& db) {
  std::vector<TObjetoCodigo> r;
  for (const auto& tabela : db.Tabelas())
    for (const auto& passo : tabela->Extras) ObjetosDoPasso(*passo, r);
  for (const auto& passo : db.Extras()) ObjetosDoPasso(*passo, r);
  return r;
}

// A trigger whose table does not exist is not reported as missing, since it could not be created
// yet. Routines have an empty Tabela and skip that test.
std::vector<TObjetoCodigo> ObjetosFaltando(QSqlDatabase conexao, const QString& banco,
                                           const std::vector<TObjetoCodigo>& objetos) {
  QSet<QString> existentes;
  QSqlQuery q(conexao);
  q.prepare(QStringLiteral("SELECT 'TRIGGER', TRIGGER_NAME FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = ? "
                           "UNION ALL SELECT ROUTINE_TYPE, ROUTINE_NAME FROM information_schema.ROUTINES WHERE "
                           "ROUTINE_SCHEMA = ? UNION ALL SELECT 'TABLE', TABLE_NAME FROM information_schema.TABLES "
                           "WHERE TABLE_SCHEMA = ?"));
  q.addBindValue(banco);
  q.addBindValue(banco);
  q.addBindValue(banco);
  if (!q.exec()) throw Exception(TextoDoErro(q.lastError()));
  while (q.next()) existentes.insert(ChaveObjetoCodigo(q.value(0).toString().toUpper(), q.value(1).toString()));
  std::vector<TObjetoCodigo> r;
  for (const TObjetoCodigo& o : objetos)
    if (!existentes.contains(ChaveObjetoCodigo(o.Tipo, o.Nome)) &&
        (o.Tabela.isEmpty() || existentes.contains(ChaveObjetoCodigo(QStringLiteral("TABLE"), o.Tabela))))
      r.push_back(o);
  return r;
}

// The entries of refazer must have the form made by ChaveObjetoCodigo: type in capitals, a space,
// name in lower case. Returns the objects found missing or asked for, or an empty list when there
// is nothing to do, in which case neither the lock nor the transaction is touched.
QStringList RefazerObjetosDeCodigo(QSqlDatabase conexao, TDB& db, const QString& bloqueio, int espera,
                                   const QSet<QString>& refazer) {
  const QString banco = conexao.databaseName();
  const std::vector<TObjetoCodigo> todos = ObjetosDeCodigo(db);
  std::vector<TObjetoCodigo> diferentes;
  for (const TObjetoCodigo& o : todos)
    if (refazer.contains(ChaveObjetoCodigo(o.Tipo, o.Nome))) diferentes.push_back(o);
  if (diferentes.empty() && ObjetosFaltando(conexao, banco, todos).empty()) return {};
  // Ends a transaction left open on the connection, so uncommitted work of the caller is dropped
  // before the wait.
  conexao.rollback();
  {
    QSqlQuery q(conexao);
    ExecutarSQLPreparado(q, QStringLiteral("SELECT GET_LOCK(?, ?)"), {bloqueio, espera});
    // GET_LOCK gives 0 on timeout and NULL on error; toInt turns both into 0, so only 1 goes on.
    if (!q.next() || q.value(0).toInt() != 1)
      throw Exception(QStringLiteral("O banco de dados está sendo atualizado por outra estação. "
                                     "Tente novamente mais tarde."));
  }
  // Created only once the lock is held, it releases it on every way out, exceptions included.
  struct TLiberar {
    QSqlDatabase& c;
    const QString& nome;
    ~TLiberar() {
      QSqlQuery q(c);
      q.prepare(QStringLiteral("DO RELEASE_LOCK(?)"));
      q.addBindValue(nome);
      q.exec();
    }
  } liberar{conexao, bloqueio};
  // Another station may have built them while this one waited.
  std::vector<TObjetoCodigo> faltando = ObjetosFaltando(conexao, banco, todos);
  // Adds the requested objects that are not already in the missing list, so none is named twice in
  // the result.
  for (const TObjetoCodigo& o : diferentes)
    if (std::none_of(faltando.begin(), faltando.end(), [&](const TObjetoCodigo& f) {
          return f.Tipo == o.Tipo && f.Nome.compare(o.Nome, Qt::CaseInsensitive) == 0;
        }))
      faltando.push_back(o);
  QStringList feitos;
  std::vector<const TExtras*> passos;
  for (const TObjetoCodigo& o : faltando) {
    feitos << o.Tipo + QLatin1Char(' ') + o.Nome;
    // A step that defines several objects is run once, in the order of first appearance.
    if (std::find(passos.begin(), passos.end(), o.Passo) == passos.end()) passos.push_back(o.Passo);
  }
  for (const TExtras* passo : passos) {
    // Drops every object of the step, even those not missing, because all its statements run again
    // and a plain CREATE fails on an existing name.
    for (const TObjetoCodigo& o : todos)
      if (o.Passo == passo)
        ExecutarSQL(conexao, QStringLiteral("DROP %1 IF EXISTS %2.%3").arg(o.Tipo, EntreCrases(banco), EntreCrases(o.Nome)),
                    false);
    // Run as they are, unprepared: a routine or trigger cannot be prepared.
    for (const auto& comando : passo->SQLsExecucao)
      ExecutarSQL(conexao, TrocarSchema(comando->join(kCRLFCodigo), banco), false);
  }
  if (!conexao.commit()) throw Exception(TextoDoErro(conexao.lastError()));
  return feitos;
}
