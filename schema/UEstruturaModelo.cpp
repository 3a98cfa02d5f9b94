/*
 * Brings a live MySQL database to the structure of a model database built beside it on the same
 * server. Hashes of the in-memory model, kept in configuracoes, tell whether an update is due;
 * descriptions read from information_schema tell what differs. TBancoModelo builds the model
 * database and drops it when released. ConciliarEstrutura needs that model, then takes the
 * structure lock, compares both sides and turns the differences into CREATE and ALTER statements.
 * The comparison works on normalised texts, while the SQL is made from the model's own SHOW CREATE
 * TABLE lines, so both must use the same lower-case keys.
 */
#include "schema/UEstruturaModelo.h"

#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"
#include "schema/UBackupRestore.h"
#include "schema/UDefTarvECF.h"
#include "schema/USGDB.h"
#include "schema/UVerificarCodigo.h"
#include "schema/UGeracaoModelo.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTimeZone>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <atomic>
#include <optional>

namespace {

const QString kGrupo = QStringLiteral("MYSQL");
// LerModeloGravado compares these with UPPER(chave), so they have to stay in upper case to be
// recognised.
const QString kChaveImpressao = QStringLiteral("IMPRESSAO_BD");
const QString kChaveGeracao = QStringLiteral("GERACAO_BD");

// ---- The fingerprint ----

void Linha(QByteArray& texto, std::initializer_list<QString> partes) {
  bool primeiro = true;
  for (const QString& p : partes) {
    // The separator keeps neighbouring fields apart: ("ab", "c") and ("a", "bc") give different
    // bytes, where plain joining would give the same text and so the same hash.
    if (!primeiro) texto += '\x1f';
    primeiro = false;
    texto += p.toUtf8();
  }
  texto += '\n';
}

// One E line for the step and one X line for each of its commands. The letters, the order of the
// fields and the order of the commands all enter the hash, so changing any of them here changes
// the fingerprint of each table that has steps, and recorded fingerprints stop matching.
void TextoDoPasso(QByteArray& texto, const TExtras& passo) {
  Linha(texto, {QStringLiteral("E"), passo.Nome, QString::number(int(passo.OrdemExecucao)), passo.SQLConsulta.join(u'\n'),
                passo.CampoRetConsulta, passo.Igualdade, passo.Sincronizar ? QStringLiteral("S") : QStringLiteral("N")});
  for (const auto& comando : passo.SQLsExecucao) Linha(texto, {QStringLiteral("X"), comando->join(u'\n')});
}

// SHA-256 as 64 hexadecimal digits. They are plain ASCII, so converting them through Latin-1 loses
// nothing.
QString Hex(const QByteArray& texto) {
  return QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Sha256).toHex());
}

// ---- The structure as information_schema gives it ----

struct TEstrutura {
  // Most maps come in pairs under one key: a description that Comparar tests for equality, and the
  // exact spelling that goes into the SQL. A key that is absent reads as an empty string through
  // value(), and the code takes an empty description to mean that the object is missing.
  QMap<QString, QString> Tabelas;  // lower-case name -> kind (BASE TABLE, SEQUENCE)
  QMap<QString, QString> NomeTabela;  // lower-case name -> exact
  QMap<QString, QString> Colunas;  // "table\ncolumn" (lower case) -> attributes
  QMap<QString, QString> NomeColuna;  // "table\ncolumn" -> exact column name
  QMap<QString, QString> Indices;  // "table\nindex" -> kind and columns
  QMap<QString, QString> NomeIndice;
  QMap<QString, QString> Chaves;   // "table\nconstraint" -> columns, target and rules
  QMap<QString, QString> NomeChave;
  QMap<QString, QString> AlvoChave;  // "table\nconstraint" -> referenced table (lower case)
  QMap<QString, QString> Codigo;   // "TRIGGER name" / "FUNCTION name" (lower case) -> definition
  QMap<QString, QString> TabelaGatilho;  // "TRIGGER name" -> its table (lower case)
};

// The newline parts the two names, so that section() can take them out again: Par("Venda", "ID")
// gives "venda", a newline and "id". Lower case makes the two databases comparable when their
// names differ in case alone.
QString Par(const QString& a, const QString& b) { return a.toLower() + QLatin1Char('\n') + b.toLower(); }
// A NULL becomes a visible sign, so a column without a default and one whose default is an empty
// string get different descriptions.
QString Valor(const QSqlQuery& q, int i) { return q.value(i).isNull() ? QStringLiteral("\u2205") : q.value(i).toString(); }

// The reads of LerEstrutura, the database's name at every placeholder.  Each
// names the database by the column the server looks it up by (TABLE_SCHEMA,
// EVENT_OBJECT_SCHEMA, ...), on every table of a join: by any other column
// the server opens every table of every database to answer, and waits for
// (and holds up) the work on all of them.
const QString kLerTabelas = QStringLiteral(
    "SELECT TABLE_NAME, TABLE_TYPE FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? AND TABLE_TYPE IN "
    "('BASE TABLE', 'SEQUENCE')");
// LerEstrutura reads the fields of these queries by position, so the SELECT lists and the
// q.value(n) calls must change together. The position of a column in its table is not read: the
// same columns in another order count as equal.
const QString kLerColunas = QStringLiteral(
    "SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, EXTRA, COLUMN_COMMENT, "
    "CHARACTER_SET_NAME, COLLATION_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ?");
// The sort by SEQ_IN_INDEX matters, since LerEstrutura appends the columns as the rows arrive; in
// another order, equal indexes would get different texts.
const QString kLerIndices = QStringLiteral(
    "SELECT TABLE_NAME, INDEX_NAME, NON_UNIQUE, COLUMN_NAME, SUB_PART, INDEX_TYPE FROM information_schema.STATISTICS "
    "WHERE TABLE_SCHEMA = ? ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX");
// A foreign key's constraint lives in its table's database.
const QString kLerChaves = QStringLiteral(
    "SELECT k.TABLE_NAME, k.CONSTRAINT_NAME, k.COLUMN_NAME, k.REFERENCED_TABLE_SCHEMA, k.REFERENCED_TABLE_NAME, "
    "k.REFERENCED_COLUMN_NAME, r.UPDATE_RULE, r.DELETE_RULE FROM information_schema.KEY_COLUMN_USAGE AS k INNER JOIN "
    "information_schema.REFERENTIAL_CONSTRAINTS AS r ON (r.CONSTRAINT_SCHEMA = ? AND r.TABLE_NAME = k.TABLE_NAME AND "
    "r.CONSTRAINT_NAME = k.CONSTRAINT_NAME) WHERE k.TABLE_SCHEMA = ? AND k.REFERENCED_TABLE_NAME IS NOT NULL "
    "ORDER BY k.TABLE_NAME, k.CONSTRAINT_NAME, k.ORDINAL_POSITION");
// A trigger lives in its table's database.
const QString kLerGatilhos = QStringLiteral(
    "SELECT TRIGGER_NAME, EVENT_OBJECT_TABLE, ACTION_TIMING, EVENT_MANIPULATION, ACTION_STATEMENT FROM "
    "information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = ?");
// The order puts each routine's parameters in their declared sequence, as their texts are joined
// row by row. For a function, position 0 is its return value, which has neither mode nor name.
const QString kLerParametros = QStringLiteral(
    "SELECT ROUTINE_TYPE, SPECIFIC_NAME, PARAMETER_MODE, PARAMETER_NAME, DTD_IDENTIFIER FROM "
    "information_schema.PARAMETERS WHERE SPECIFIC_SCHEMA = ? ORDER BY ROUTINE_TYPE, SPECIFIC_NAME, ORDINAL_POSITION");
const QString kLerRotinas = QStringLiteral(
    "SELECT ROUTINE_TYPE, ROUTINE_NAME, DTD_IDENTIFIER, IS_DETERMINISTIC, SQL_DATA_ACCESS, ROUTINE_DEFINITION FROM "
    "information_schema.ROUTINES WHERE ROUTINE_SCHEMA = ?");

// Runs one of the queries above with the same database name at each placeholder, and raises with
// the server's message on failure, so a caller never takes a failed read for an empty structure.
QSqlQuery Consultar(QSqlDatabase conexao, const QString& sql, const QString& banco) {
  QSqlQuery q(conexao);
  q.setForwardOnly(true);
  q.prepare(sql);
  // The placeholders are counted in the text itself: kLerChaves has two and the other queries one.
  // A question mark inside a quoted literal would be counted too, so these queries must not have
  // one.
  for (qsizetype i = sql.count(QLatin1Char('?')); i > 0; --i) q.addBindValue(banco);
  if (!q.exec()) throw Exception(QStringLiteral("LerEstrutura:\r") + TextoDoErro(q.lastError()));
  return q;
}

// The texts of the database `banco` with its own name written as `comoNome`.
TEstrutura LerEstrutura(QSqlDatabase conexao, const QString& banco, const QString& comoNome) {
  TEstrutura e;
  // Bodies of triggers and routines may name their own database, and the model's has another name,
  // so without this they would all differ. Whole words are replaced: with banco "m1" and comoNome
  // "loja", "m1.venda" becomes "loja.venda" and "m10.venda" stays. The escape keeps characters of
  // the name from acting as pattern signs.
  const QRegularExpression proprioNome(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(banco)),
                                       QRegularExpression::CaseInsensitiveOption);
  auto renomear = [&](QString t) {
    if (banco.compare(comoNome, Qt::CaseInsensitive) != 0) t.replace(proprioNome, comoNome);
    return t;
  };
  {
    QSqlQuery q = Consultar(conexao, kLerTabelas, banco);
    while (q.next()) {
      e.Tabelas.insert(q.value(0).toString().toLower(), q.value(1).toString());
      e.NomeTabela.insert(q.value(0).toString().toLower(), q.value(0).toString());
    }
  }
  {
    // Needs e.Tabelas as filled by the block above, because information_schema.COLUMNS lists the
    // columns of views as well.
    QSqlQuery q = Consultar(conexao, kLerColunas, banco);
    while (q.next()) {
      const QString tabela = q.value(0).toString().toLower();
      if (!e.Tabelas.contains(tabela)) continue;  // a view
      const QString k = Par(tabela, q.value(1).toString());
      // Gives, for example, "int(11) NOT NULL DEFAULT ∅ auto_increment COMMENT '' ∅/∅". The type
      // must stay first, as TipoDaColuna takes the text up to the first space. The values go in
      // through a single arg call, so a "%1" inside a default or a comment is not taken for a
      // placeholder.
      e.Colunas.insert(k, QStringLiteral("%1 %2 DEFAULT %3 %4 COMMENT '%5' %6/%7")
                              .arg(Valor(q, 2), q.value(3).toString() == QLatin1String("YES") ? QStringLiteral("NULL")
                                                                                            : QStringLiteral("NOT NULL"),
                                   Valor(q, 4), Valor(q, 5), Valor(q, 6), Valor(q, 7), Valor(q, 8)));
      e.NomeColuna.insert(k, q.value(1).toString());
    }
  }
  {
    QSqlQuery q = Consultar(conexao, kLerIndices, banco);
    while (q.next()) {
      const QString k = Par(q.value(0).toString(), q.value(1).toString());
      // A new key starts as an empty text: its first row writes the kind, and later rows add a
      // comma and a column. A unique index over the first 10 characters of nome and over id ends
      // as "UNIQUE BTREE nome(10),id".
      QString& d = e.Indices[k];
      if (d.isEmpty())
        d = (q.value(2).toInt() == 0 ? QStringLiteral("UNIQUE ") : QString()) + q.value(5).toString() + QLatin1Char(' ');
      else
        d += QLatin1Char(',');
      d += q.value(3).toString().toLower();
      if (!q.value(4).isNull()) d += QLatin1Char('(') + q.value(4).toString() + QLatin1Char(')');
      e.NomeIndice.insert(k, q.value(1).toString());
    }
  }
  {
    QSqlQuery q = Consultar(conexao, kLerChaves, banco);
    // A key over several columns comes as several rows. Its two column lists grow here, and the
    // final text is put together after the loop, once they are complete.
    QMap<QString, QStringList> detalhe, mestre;
    QMap<QString, QString> resto;
    while (q.next()) {
      const QString k = Par(q.value(0).toString(), q.value(1).toString());
      detalhe[k] << q.value(2).toString().toLower();
      mestre[k] << q.value(5).toString().toLower();
      const QString alvoBanco = q.value(3).toString();
      // A target in the same database goes without the database's name, so live and model agree.
      // One in another database is written "outro.tabela", and ConferirLinhasDaChave recognises it
      // by that dot.
      const QString alvo = (alvoBanco.compare(banco, Qt::CaseInsensitive) == 0 ? QString() : renomear(alvoBanco) + u'.') +
                           q.value(4).toString().toLower();
      resto[k] = QStringLiteral("%1 ON UPDATE %2 ON DELETE %3").arg(alvo, q.value(6).toString(), q.value(7).toString());
      e.NomeChave.insert(k, q.value(1).toString());
      e.AlvoChave.insert(k, q.value(4).toString().toLower());
    }
    // Puts the target's columns in before " ON UPDATE", which gives "(idcliente) -> cliente(id) ON
    // UPDATE CASCADE ON DELETE RESTRICT". ConferirLinhasDaChave and ConciliarEstrutura take this
    // text apart again at ") -> " and at the parentheses, so its form cannot change here alone.
    for (auto it = resto.cbegin(); it != resto.cend(); ++it)
      e.Chaves.insert(it.key(), QStringLiteral("(%1) -> %2").arg(detalhe[it.key()].join(u','), it.value())
                                    .replace(QStringLiteral(" ON UPDATE"),
                                             QStringLiteral("(%1) ON UPDATE").arg(mestre[it.key()].join(u','))));
  }
  {
    QSqlQuery q = Consultar(conexao, kLerGatilhos, banco);
    while (q.next()) {
      // The kind is part of the key, so a trigger and a routine of the same name do not overwrite
      // each other in e.Codigo.
      const QString k = QStringLiteral("TRIGGER ") + q.value(0).toString().toLower();
      e.Codigo.insert(k, QStringLiteral("%1 %2 ON %3\n%4")
                             .arg(q.value(2).toString(), q.value(3).toString(), q.value(1).toString().toLower(),
                                  renomear(q.value(4).toString()).trimmed()));
      // Comparar needs the table to leave out live triggers that sit on tables the model does not
      // have.
      e.TabelaGatilho.insert(k, q.value(1).toString().toLower());
    }
  }
  {
    // Keyed like e.Codigo, for example "FUNCTION calc", so each routine finds its parameters
    // below. A routine without parameters has no entry, and value() gives an empty text for it.
    QMap<QString, QString> parametros;
    {
      QSqlQuery q = Consultar(conexao, kLerParametros, banco);
      while (q.next()) {
        QString& p = parametros[q.value(0).toString().toUpper() + u' ' + q.value(1).toString().toLower()];
        p += QStringLiteral("%1 %2 %3;").arg(Valor(q, 2), Valor(q, 3), Valor(q, 4));
      }
    }
    QSqlQuery q = Consultar(conexao, kLerRotinas, banco);
    while (q.next()) {
      const QString k = q.value(0).toString().toUpper() + u' ' + q.value(1).toString().toLower();
      // The signature goes in front of the body, so a changed parameter, return type or
      // characteristic counts as a difference even when the body is the same. Trimming drops blank
      // space around the body, which therefore does not count.
      e.Codigo.insert(k, QStringLiteral("(%1) %2 %3 %4\n%5")
                             .arg(parametros.value(k), Valor(q, 2), Valor(q, 3), Valor(q, 4),
                                  renomear(q.value(5).toString()).trimmed()));
    }
  }
  return e;
}

// A difference of one object: what it is and the two definitions (empty
// where it is missing).
struct TDiferenca {
  QString Objeto;
  QString Vivo, Modelo;
  // Three forms: "coluna venda.total: falta" when the live side is empty, ": a mais (...)" when
  // the model's side is empty, and otherwise "live -> model". Definitions are cut to 200
  // characters, so two long ones that differ further on can look alike in the message.
  QString Texto() const {
    if (Vivo.isEmpty()) return Objeto + QStringLiteral(": falta");
    // What an earlier session wrote in UTF-8 declaring latin1 is told as
    // meant, so the error log stays in its one code page.
    bool outra = false;
    QString vivo = DesfazerUTF8ComoAnsi(Vivo.left(200), &outra);
    if (outra) vivo += QStringLiteral(" (gravado em outra codificação)");
    if (Modelo.isEmpty()) return Objeto + QStringLiteral(": a mais (") + vivo + u')';
    return Objeto + QStringLiteral(": ") + vivo + QStringLiteral(" -> ") + Modelo.left(200);
  }
};

QString TabelaDe(const QString& par) { return par.section(u'\n', 0, 0); }

// What differs over the tables of modelo: each map compared key by key.
QList<TDiferenca> Comparar(const TEstrutura& vivo, const TEstrutura& modelo) {
  QList<TDiferenca> r;
  // The walk goes over the model's tables, so a table that the live database alone has is not
  // reported. A missing one reads as an empty kind and differs; so does a sequence where the model
  // has a base table.
  for (auto it = modelo.Tabelas.cbegin(); it != modelo.Tabelas.cend(); ++it)
    if (vivo.Tabelas.value(it.key()) != it.value())
      r << TDiferenca{QStringLiteral("tabela ") + it.key(), vivo.Tabelas.value(it.key()), it.value()};
  // Takes the model's keys in full, and the live ones whose table exists on both sides. A table
  // missing from the live database therefore yields its own line and one for each of its columns,
  // indexes and keys.
  auto comparar = [&](const QString& tipo, const QMap<QString, QString>& v, const QMap<QString, QString>& m) {
    QSet<QString> chaves;
    for (auto it = m.cbegin(); it != m.cend(); ++it) chaves.insert(it.key());
    for (auto it = v.cbegin(); it != v.cend(); ++it)
      if (modelo.Tabelas.contains(TabelaDe(it.key())) && vivo.Tabelas.contains(TabelaDe(it.key()))) chaves.insert(it.key());
    QStringList ordem(chaves.cbegin(), chaves.cend());
    // QSet gives no fixed order, so sorting keeps the report the same from one run to the next.
    ordem.sort();
    for (const QString& k : ordem)
      if (v.value(k) != m.value(k))
        r << TDiferenca{tipo + QString(k).replace(u'\n', u'.'), v.value(k), m.value(k)};
  };
  comparar(QStringLiteral("coluna "), vivo.Colunas, modelo.Colunas);
  comparar(QStringLiteral("índice "), vivo.Indices, modelo.Indices);
  comparar(QStringLiteral("chave estrangeira "), vivo.Chaves, modelo.Chaves);
  // Code: every object of the model, and those on the model's tables.
  QSet<QString> codigo;
  for (auto it = modelo.Codigo.cbegin(); it != modelo.Codigo.cend(); ++it) codigo.insert(it.key());
  // A routine that the live database alone has is listed as extra. A trigger is listed when it is
  // on a table of the model, even if the model lacks the trigger itself.
  for (auto it = vivo.Codigo.cbegin(); it != vivo.Codigo.cend(); ++it)
    if (!it.key().startsWith(QLatin1String("TRIGGER ")) || modelo.Tabelas.contains(vivo.TabelaGatilho.value(it.key())))
      codigo.insert(it.key());
  QStringList ordem(codigo.cbegin(), codigo.cend());
  ordem.sort();
  for (const QString& k : ordem)
    if (vivo.Codigo.value(k) != modelo.Codigo.value(k)) {
      TDiferenca d{k.section(u' ', 0, 0) == QLatin1String("TRIGGER")
                       ? QStringLiteral("gatilho ") + k.section(u' ', 1)
                       : QStringLiteral("rotina ") + k.section(u' ', 1),
                   vivo.Codigo.value(k), modelo.Codigo.value(k)};
      // The bodies are long: a difference says only that they differ.
      if (!d.Vivo.isEmpty() && !d.Modelo.isEmpty()) d.Vivo = QStringLiteral("corpo"), d.Modelo = QStringLiteral("outro corpo");
      r << d;
    }
  return r;
}

// The definitions of SHOW CREATE TABLE of the model, by object.
struct TDefinicoes {
  QString Criar;
  QMap<QString, QString> Colunas;  // lower-case name -> "`c` type ..."
  QMap<QString, QString> Indices;  // lower-case name ("primary") -> "KEY `i` (...)"
  QMap<QString, QString> Chaves;   // lower-case name -> "CONSTRAINT `k` FOREIGN KEY ..."
};

// Cuts the server's CREATE TABLE text into pieces that can be used as clauses of an ALTER. It
// counts on the server writing one column, index or constraint on each line; the first and last
// lines, and constraints other than foreign keys, match no branch and stay out.
TDefinicoes Definicoes(QSqlDatabase conexao, const QString& banco, const QString& tabela) {
  QSqlQuery q(conexao);
  if (!q.exec(QStringLiteral("SHOW CREATE TABLE %1.%2").arg(EntreCrases(banco), EntreCrases(tabela))) || !q.next())
    throw Exception(QStringLiteral("ConciliarEstrutura:\r") + TextoDoErro(q.lastError()));
  TDefinicoes d;
  d.Criar = q.value(1).toString();
  // The first name between back quotes on the line. A back quote inside a name is written doubled,
  // so the pattern accepts pairs and the replace below turns each into one.
  static const QRegularExpression nome(QStringLiteral("`((?:[^`]|``)+)`"));
  for (QString linha : d.Criar.split(u'\n')) {
    linha = linha.trimmed();
    // Without its comma the line can be joined to others in an ALTER TABLE.
    if (linha.endsWith(u',')) linha.chop(1);
    // For a column, an index or a constraint this is its own name, in lower case like the second
    // half of a Par key. A PRIMARY KEY line has no name of its own and would give its first
    // column, hence the fixed "primary" below, which equals the server's index name in lower case.
    const QString n = nome.match(linha).captured(1).replace(QStringLiteral("``"), QStringLiteral("`")).toLower();
    if (linha.startsWith(u'`'))
      d.Colunas.insert(n, linha);
    else if (linha.startsWith(QLatin1String("PRIMARY KEY")))
      d.Indices.insert(QStringLiteral("primary"), linha);
    else if (linha.startsWith(QLatin1String("UNIQUE KEY")) || linha.startsWith(QLatin1String("KEY")) ||
             linha.startsWith(QLatin1String("FULLTEXT KEY")) || linha.startsWith(QLatin1String("SPATIAL KEY")))
      d.Indices.insert(n, linha);
    else if (linha.startsWith(QLatin1String("CONSTRAINT")) && linha.contains(QLatin1String("FOREIGN KEY")))
      d.Chaves.insert(n, linha);
  }
  return d;
}

// Statements run since ConciliarEstrutura last set it to zero. It grows only while
// PararConciliacaoAposComando is above zero, because the test in Executar stops before the
// increment otherwise.
int gComandosConciliacao = 0;

// Runs one statement on the live database. An error that ErroToleradoExtras accepts ends the call
// at once, so that statement is neither added to feitos, nor shown to the observer, nor counted.
void Executar(QSqlDatabase conexao, const QString& sql, QStringList* feitos = nullptr) {
  QSqlQuery q(conexao);
  if (!q.exec(sql)) {
    const QSqlError e = q.lastError();
    bool ok = false;
    const int codigo = e.nativeErrorCode().toInt(&ok);
    // A foreign key or index already gone (a step repeated after a kill).
    if (ok && ErroToleradoExtras(codigo, e.databaseText())) return;
    // The server's error number travels with the exception, or 0 when the driver gave none that is
    // a number.
    throw ESQLErro(QStringLiteral("ConciliarEstrutura:\r") + TextoDoErro(e) + QStringLiteral("\r") + sql,
                   ok ? codigo : 0);
  }
  if (feitos) *feitos << sql;
  if (ObservarComandoEstrutura) ObservarComandoEstrutura(conexao.databaseName(), sql);
  // With 3 here, the third statement is run and then the exception goes out, so the database stays
  // as three statements left it. Zero or less turns this off.
  const int parar = PararConciliacaoAposComando.load();
  if (parar > 0 && ++gComandosConciliacao >= parar)
    throw EConstrucaoInterrompida(QStringLiteral("ConciliarEstrutura: interrompida após o comando %1").arg(parar));
}

// Holds a named server lock for the life of the object. The lock belongs to the session of
// FConexao and not to a transaction, so a rollback or an ALTER in between does not give it up.
class TTravaEstrutura {
 public:
  TTravaEstrutura(QSqlDatabase conexao, const QString& nome, int espera) : FConexao(conexao), FNome(nome) {
    QSqlQuery q(FConexao);
    ExecutarSQLPreparado(q, QStringLiteral("SELECT GET_LOCK(?, ?)"), {nome, espera});
    // GET_LOCK gives 1 when the lock was obtained, 0 when the wait ran out and NULL on an error.
    // NULL reads as 0, so both of the latter end in the exception, and the destructor then does
    // not run.
    if (!q.next() || q.value(0).toInt() != 1)
      throw Exception(QStringLiteral("O banco de dados está sendo atualizado por outra estação. "
                                     "Tente novamente mais tarde."));
  }
  ~TTravaEstrutura() {
    QSqlQuery q(FConexao);
    q.prepare(QStringLiteral("DO RELEASE_LOCK(?)"));
    q.addBindValue(FNome);
    q.exec();
  }
  TTravaEstrutura(const TTravaEstrutura&) = delete;
  TTravaEstrutura& operator=(const TTravaEstrutura&) = delete;

 private:
  QSqlDatabase FConexao;
  QString FNome;
};

}  // namespace

// Writes each table as text and hashes it, then hashes the list of "name hash" lines into Geral.
// Geral tells whether two models are the same, and PorTabela tells where they differ. The order of
// tables, fields, indexes and steps counts, so moving a field also changes the result.
TImpressaoModelo ImpressaoDoModelo(TDB& db) {
  TImpressaoModelo r;
  QByteArray geral;
  for (const auto& t : db.Tabelas()) {
    QByteArray texto;
    Linha(texto, {QStringLiteral("T"), t->Nome, QString::number(t->Versao()), t->Comentario});
    for (const auto& c : t->Campos)
      Linha(texto, {QStringLiteral("C"), c->Nome, TipoMySQL(*c), QString::number(c->Tamanho),
                    QString::number(int(c->Decimais)), c->SemSinal ? QStringLiteral("U") : QString(),
                    QString::number(int(c->Obrigatoriedade)), c->ValorPadrao, c->Comentario,
                    c->ChavePrimaria ? QStringLiteral("P") : QString()});
    for (const auto& i : t->Indices)
      Linha(texto, {QStringLiteral("I"), i->Nome, QString::number(int(i->IndexKind)), i->Campos.join(u',')});
    for (const auto& fk : t->ChavesEstrangeiras) {
      QStringList pares;
      for (const auto& p : fk->Pares) pares << p->CampoDetalhe + u'=' + p->CampoMestre;
      Linha(texto, {QStringLiteral("F"), fk->Nome, fk->TabelaMestre, pares.join(u','), QString::number(int(fk->OnDelete)),
                    QString::number(int(fk->OnUpdate))});
    }
    for (const auto& passo : t->Extras) TextoDoPasso(texto, *passo);
    const QString h = Hex(texto);
    r.PorTabela.insert(t->Nome.toLower(), h);
    geral += t->Nome.toLower().toUtf8() + ' ' + h.toLatin1() + '\n';
  }
  QByteArray gerais;
  for (const auto& passo : db.Extras()) TextoDoPasso(gerais, *passo);
  // The steps that belong to no table go under "*", which TabelasDiferentes can therefore return
  // among the table names.
  r.PorTabela.insert(QStringLiteral("*"), Hex(gerais));
  geral += "* " + r.PorTabela.value(QStringLiteral("*")).toLatin1() + '\n';
  r.Geral = Hex(geral);
  return r;
}

// The union of both sides' names is compared, so a table that one side lacks reads as an empty
// hash there and is listed.
QStringList TabelasDiferentes(const TImpressaoModelo& a, const TImpressaoModelo& b) {
  QSet<QString> nomes;
  for (auto it = a.PorTabela.cbegin(); it != a.PorTabela.cend(); ++it) nomes.insert(it.key());
  for (auto it = b.PorTabela.cbegin(); it != b.PorTabela.cend(); ++it) nomes.insert(it.key());
  QStringList r;
  for (const QString& n : nomes)
    if (a.PorTabela.value(n) != b.PorTabela.value(n)) r << n;
  r.sort();
  return r;
}

qint64 GeracaoDoModelo() { return qint64(TARV_GERACAO_MODELO); }

// Rows that do not exist leave the fields of g as TModeloGravado sets them. A generation or
// version that is not a number reads as 0.
TModeloGravado LerModeloGravado(QSqlDatabase conexao) {
  TModeloGravado g;
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT UPPER(chave), valor FROM configuracoes WHERE grupo = ? AND chave IN (?, ?, ?)"),
                       {kGrupo, kChaveImpressao, kChaveGeracao, QStringLiteral("VERSAO_BD")});
  while (q.next()) {
    const QString chave = q.value(0).toString();
    const QString valor = q.value(1).toString().trimmed();
    if (chave == kChaveImpressao)
      g.Impressao = valor;
    else if (chave == kChaveGeracao)
      g.Geracao = valor.toLongLong();
    else
      g.VersaoBD = valor.toInt();
  }
  return g;
}

// The order of the tests decides. With versaoBD 100 and geracao 500: a recorded version 101 gives
// ProgramaAntigo, whatever the fingerprint. A known fingerprint gives Igual, even at version 99.
// An unknown one at 99 gives Atualizar, even with generation 900. At version 100 an unknown one
// gives ProgramaAntigo with generation 900 and Atualizar with 500 or none.
TSituacaoModelo SituacaoDoModelo(const TModeloGravado& gravado, const QStringList& impressoes, qint64 geracao,
                                 int versaoBD) {
  if (gravado.VersaoBD > versaoBD) return TSituacaoModelo::ProgramaAntigo;
  if (!gravado.Impressao.isEmpty() && impressoes.contains(gravado.Impressao)) return TSituacaoModelo::Igual;
  if (gravado.VersaoBD < versaoBD) return TSituacaoModelo::Atualizar;
  if (gravado.Geracao > geracao) return TSituacaoModelo::ProgramaAntigo;
  return TSituacaoModelo::Atualizar;
}

void GravarModelo(QSqlDatabase conexao, const QString& impressao, qint64 geracao) {
  QSqlQuery q(conexao);
  // Not logged for replication: the other stores bring their own databases
  // to their model, and a row copied there would tell them it was done.
  ExecutarSQLPreparado(q, QStringLiteral("SET @tarv_exec_trigger_antes = @exec_trigger, @exec_trigger = 0"));
  // Puts the session's @exec_trigger back on every way out, an exception included. The saved value
  // is a variable of the same session, so this has to run on the same connection.
  struct TVoltar {
    QSqlDatabase& c;
    ~TVoltar() {
      QSqlQuery v(c);
      v.exec(QStringLiteral("SET @exec_trigger = @tarv_exec_trigger_antes"));
    }
  } voltar{conexao};
  // The rows are replaced, not repeated, on the strength of a unique key over grupo and chave in
  // configuracoes. VERSAO_BD is read by LerModeloGravado but is not written here.
  for (const auto& [chave, valor] : {std::pair{kChaveImpressao, impressao}, std::pair{kChaveGeracao, QString::number(geracao)}})
    ExecutarSQLPreparado(q,
                         QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES (?, ?, ?) "
                                        "ON DUPLICATE KEY UPDATE valor = VALUES(valor)"),
                         {kGrupo, chave, valor});
}

// Version 12, a fingerprint starting with a1b2c3d4 and generation 86400 give "schema 12, modelo
// a1b2c3d4 de 02/01/1970 00:00". The generation is read as seconds since 1970 and shown in UTC, so
// the text is the same on every station; at 0 or below the date is left out.
QString DescricaoModelo(int versaoBD, const QString& impressao, qint64 geracao) {
  QString r = QStringLiteral("schema %1, modelo %2").arg(versaoBD).arg(impressao.isEmpty() ? QStringLiteral("sem registro")
                                                                                          : impressao.left(8));
  if (geracao > 0)
    r += QStringLiteral(" de ") +
         QDateTime::fromSecsSinceEpoch(geracao, QTimeZone::utc()).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
  return r;
}

// These are the constants that LerEstrutura runs, with the placeholders still unbound; kLerChaves
// needs the name twice.
QStringList LeiturasDaEstrutura() {
  return {kLerTabelas, kLerColunas, kLerIndices, kLerChaves, kLerGatilhos, kLerParametros, kLerRotinas};
}

// MySQL accepts database names of up to 64 characters. An empty result means that the model's name
// would not fit, and callers must test for it before going on.
QString NomeBancoModelo(const QString& banco) {
  const QString nome = TRestore::BancoTemporario(banco);
  return nome.size() > 64 ? QString() : nome;
}

// ---- TBancoModelo ----

QString TBancoModelo::NomeBloqueio(const QString& banco) {
  // Lower case gives "Loja" and "loja" the same lock. The server limits lock names to 64
  // characters and the prefix takes 12, which leaves 52 for the database's name.
  return (QStringLiteral("tarv.modelo.") + banco.toLower()).left(64);
}

// Works through two connections of its own, cloned from conexao: FSessao, which stays open with
// the lock until Liberar, and a short-lived one that builds the structure. Conexao itself runs no
// statement here.
TBancoModelo::TBancoModelo(const QSqlDatabase& conexao, bool sincronizar, int espera, bool dentroDoRestore) {
  const QString banco = conexao.databaseName();
  FBanco = NomeBancoModelo(banco);
  if (!NomeSchemaValido(banco) || FBanco.isEmpty())
    throw Exception(QStringLiteral("Nome de banco de dados inválido para a atualização: \"%1\".").arg(banco));
  // Qt finds connections by name, and cloning onto a name in use would replace that connection.
  // The atomic counter keeps the names apart when objects are made in several threads.
  static std::atomic<int> contador{0};
  FSessao = QStringLiteral("TBancoModelo_%1").arg(contador++);
  {
    QSqlDatabase db = QSqlDatabase::cloneDatabase(conexao, FSessao);
    // The session works without a default database, since it drops FBanco and that database need
    // not exist when it connects.
    db.setDatabaseName(QString());
    if (!db.open()) {
      const QString erro = TextoDoErro(db.lastError());
      // Qt wants no QSqlDatabase handle left on a connection that is removed, so db is emptied
      // first. The error text was copied before that, because it comes from the same handle.
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(FSessao);
      FSessao.clear();
      throw Exception(QStringLiteral("TBancoModelo:\r") + erro);
    }
  }
  try {
    QSqlDatabase db = QSqlDatabase::database(FSessao, false);
    QSqlQuery q(db);
    ExecutarSQLPreparado(q, QStringLiteral("SELECT GET_LOCK(?, ?)"), {NomeBloqueio(banco), espera});
    if (!q.next() || q.value(0).toInt() != 1)
      throw Exception(QStringLiteral("O banco de dados está sendo atualizado por outra estação. "
                                     "Tente novamente mais tarde."));
    // A restore loads into the same database: while one runs (on another
    // station), the model waits for another start.
    if (!dentroDoRestore) {
      // IS_USED_LOCK gives the connection id of the holder, or NULL when the lock is free. It
      // neither waits for the lock nor takes it.
      ExecutarSQLPreparado(q, QStringLiteral("SELECT IS_USED_LOCK(?)"), {TRestore::NomeBloqueio(banco)});
      if (q.next() && !q.value(0).isNull())
        throw Exception(QStringLiteral("O banco de dados \"%1\" está sendo restaurado de um backup.\r"
                                       "Aguarde o fim do restore e abra o programa novamente.")
                            .arg(banco));
    }
    // A run that was cut short can leave its model database behind; without this drop its tables
    // would mix with the new build and enter the comparison.
    if (!q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(EntreCrases(FBanco))))
      throw ESQLErro(QStringLiteral("TBancoModelo:\r") + TextoDoErro(q.lastError()),
                     q.lastError().nativeErrorCode().toInt());
    const QString nome = FSessao + QStringLiteral("_build");
    {
      // The building connection points at FBanco, which was just dropped, so CriarBD starts from
      // nothing. The inner block ends the life of def and outro before removeDatabase is called on
      // the normal path.
      QSqlDatabase outro = QSqlDatabase::cloneDatabase(conexao, nome);
      outro.setDatabaseName(FBanco);
      TDefTarvECF def(outro, sincronizar);
      def.TempoEsperaBloqueio = espera;
      try {
        def.CriarBD();
      } catch (...) {
        outro = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome);
        throw;
      }
    }
    QSqlDatabase::removeDatabase(nome);
  } catch (...) {
    // C++ does not call the destructor of an object whose constructor throws, so the release is
    // called by hand before the error goes on.
    Liberar();
    throw;
  }
}

TBancoModelo::~TBancoModelo() { Liberar(); }

void TBancoModelo::Liberar() {
  // An empty FSessao means that there is nothing left to release, so calling this again does
  // nothing.
  if (FSessao.isEmpty()) return;
  {
    QSqlDatabase db = QSqlDatabase::database(FSessao, false);
    if (db.isOpen()) {
      QSqlQuery q(db);
      q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(EntreCrases(FBanco)));
      q.exec(QStringLiteral("DO RELEASE_ALL_LOCKS()"));
    }
    db.close();
  }
  // Runs after the inner block, when db is gone, because Qt needs the handles released before it
  // removes a connection.
  QSqlDatabase::removeDatabase(FSessao);
  FSessao.clear();
}

// ---- The rights ----

namespace {

// What the build and the comparison run on each database: tables, keys,
// indexes, triggers, routines and views, and the rows.
const QStringList kDireitosAtualizacao = {
    QStringLiteral("SELECT"),      QStringLiteral("INSERT"),       QStringLiteral("UPDATE"),
    QStringLiteral("DELETE"),      QStringLiteral("CREATE"),       QStringLiteral("DROP"),
    QStringLiteral("INDEX"),       QStringLiteral("ALTER"),        QStringLiteral("REFERENCES"),
    QStringLiteral("LOCK TABLES"), QStringLiteral("CREATE VIEW"),  QStringLiteral("SHOW VIEW"),
    QStringLiteral("CREATE ROUTINE"), QStringLiteral("ALTER ROUTINE"), QStringLiteral("EXECUTE"),
    QStringLiteral("TRIGGER")};

// Whether a database name matches a grant's database pattern (LIKE: "%" any
// text, "_" any one character, "\\" the next character as itself).
bool BancoDoPadrao(const QString& banco, const QString& padrao) {
  // Translates the pattern into a regular expression sign by sign. The pattern loja\_% accepts
  // "loja_01" but not "lojas1", while loja_1 accepts both "loja_1" and "lojax1".
  QString re;
  for (qsizetype i = 0; i < padrao.size(); ++i) {
    const QChar c = padrao[i];
    // A backslash that ends the pattern has no character to protect; it falls to the last branch
    // and stands for itself.
    if (c == u'\\' && i + 1 < padrao.size())
      re += QRegularExpression::escape(QString(padrao[++i]));
    else if (c == u'%')
      re += QStringLiteral(".*");
    else if (c == u'_')
      re += u'.';
    else
      re += QRegularExpression::escape(QString(c));
  }
  // Anchored, so the pattern has to cover the whole name: "loja" does not match "loja2". The match
  // is case-sensitive.
  return QRegularExpression(QRegularExpression::anchoredPattern(re)).match(banco).hasMatch();
}

}  // namespace

// Returns an empty text when the user has every right in kDireitosAtualizacao on both the live and
// the model database, and otherwise a message for the user. Global rights and rights on database
// patterns are read; a right given table by table does not count.
QString DireitosQueFaltamParaAtualizar(QSqlDatabase conexao) {
  const QString banco = conexao.databaseName();
  const QString modelo = NomeBancoModelo(banco);
  // The limit shown is 64 less what BancoTemporario adds to the name: if it added 5 characters,
  // the message would say 59.
  if (modelo.isEmpty())
    return QStringLiteral("O nome do banco de dados \"%1\" é longo demais para a atualização da estrutura (até %2 "
                          "caracteres).")
        .arg(banco)
        .arg(64 - (TRestore::BancoTemporario(banco).size() - banco.size()));
  QSqlQuery q(conexao);
  q.setForwardOnly(true);
  // An SQL expression that the server evaluates inside the queries, not a value. CURRENT_USER()
  // gives root@localhost, while GRANTEE holds 'root'@'localhost' with the quotes, so it is rebuilt
  // in that form.
  const QString quem = QStringLiteral(
      "CONCAT(\"'\", SUBSTRING_INDEX(CURRENT_USER(), '@', 1), \"'@'\", SUBSTRING_INDEX(CURRENT_USER(), '@', -1), \"'\")");
  QSet<QString> globais;
  if (!q.exec(QStringLiteral("SELECT PRIVILEGE_TYPE FROM information_schema.USER_PRIVILEGES WHERE GRANTEE = %1").arg(quem)))
    throw Exception(QStringLiteral("DireitosQueFaltamParaAtualizar:\r") + TextoDoErro(q.lastError()));
  while (q.next()) globais.insert(q.value(0).toString().toUpper());
  QList<std::pair<QString, QString>> doBanco;  // (pattern, right)
  if (!q.exec(QStringLiteral("SELECT TABLE_SCHEMA, PRIVILEGE_TYPE FROM information_schema.SCHEMA_PRIVILEGES WHERE "
                             "GRANTEE = %1")
                  .arg(quem)))
    throw Exception(QStringLiteral("DireitosQueFaltamParaAtualizar:\r") + TextoDoErro(q.lastError()));
  while (q.next()) doBanco.append({q.value(0).toString(), q.value(1).toString().toUpper()});
  QString usuario;
  // The name is used in the message alone, so a failure here does not stop the check and leaves
  // the name empty.
  if (q.exec(QStringLiteral("SELECT SUBSTRING_INDEX(CURRENT_USER(), '@', 1)")) && q.next()) usuario = q.value(0).toString();
  q.finish();
  // Ends the transaction that the reads may have opened. Uncommitted work of the caller on this
  // connection would be lost too, so this must not be called in the middle of a transaction.
  conexao.rollback();
  QStringList faltas, grants;
  for (const QString& b : {banco, modelo}) {
    QStringList falta;
    for (const QString& direito : kDireitosAtualizacao) {
      // A global right covers both databases, so the patterns are not searched for it.
      if (globais.contains(direito)) continue;
      bool tem = false;
      // Rights add up over patterns: one pattern may give SELECT and another ALTER, and it is
      // enough that one matching entry carries the right.
      for (const auto& [padrao, d] : doBanco)
        if (d == direito && BancoDoPadrao(b, padrao)) tem = true;
      if (!tem) falta << direito;
    }
    if (falta.isEmpty()) continue;
    faltas << QStringLiteral("%1 no banco de dados \"%2\"").arg(falta.join(QStringLiteral(", ")), b);
    grants << QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO '%2'@'<estação>';").arg(TRestore::NomeParaGrant(b), usuario);
  }
  if (faltas.isEmpty()) return {};
  return QStringLiteral("A estrutura do banco de dados \"%1\" precisa ser atualizada para esta versão do programa, mas o "
                        "usuário \"%2\" não tem os direitos que a atualização usa (%3).\r"
                        "Peça ao administrador do servidor MySQL que dê a esse usuário todos os direitos sobre esses "
                        "bancos de dados:\r%4\r"
                        "e abra o programa novamente. Nada foi alterado no banco de dados \"%1\".")
      .arg(banco, usuario, faltas.join(QStringLiteral("; ")), grants.join(u'\r'));
}

// Both sides are read under the name banco, so a body that names its own database does not count
// as a difference. Nothing is changed; an empty list means that Comparar found the two equal.
QStringList DiferencasDeEstrutura(QSqlDatabase conexao, const QString& banco, const QString& modelo) {
  const TEstrutura vivo = LerEstrutura(conexao, banco, banco);
  const TEstrutura mod = LerEstrutura(conexao, modelo, banco);
  QStringList r;
  for (const TDiferenca& d : Comparar(vivo, mod)) r << d.Texto();
  return r;
}

namespace {

// The type of a column in a structure's attributes ("int(10) unsigned NOT NULL ..."), without the rest.
QString TipoDaColuna(const QString& atributos) { return atributos.section(u' ', 0, 0); }

// The rows of the live database that a key of the model (chave, "table\n
// constraint") would refuse: those whose columns all hold a value that the
// target table lacks.  Raises, naming the key and how many rows, when there
// is any; a key to another database is left to the server.
void ConferirLinhasDaChave(QSqlDatabase conexao, const QString& banco, const TEstrutura& vivo, const TEstrutura& mod,
                           const QString& chave) {
  // Takes the text made in LerEstrutura apart. From "(idcliente) -> cliente(id) ON UPDATE ..."
  // come the table's column idcliente, the target cliente and its column id.
  const QString d = mod.Chaves.value(chave);
  const QString alvo = mod.AlvoChave.value(chave);
  const QString texto = d.section(QStringLiteral(") -> "), 1);
  // A dot before the parenthesis marks a target in another database.
  if (texto.section(u'(', 0, 0).contains(u'.')) return;
  const QStringList colunas = d.section(QStringLiteral(") -> "), 0, 0).mid(1).split(u',');
  const QStringList alvoColunas = texto.section(u'(', 1).section(u')', 0, 0).split(u',');
  if (colunas.size() != alvoColunas.size()) return;
  const QString tabela = vivo.NomeTabela.value(TabelaDe(chave));
  QStringList preenchidas, iguais;
  // A row with a NULL in any column of the key is not counted, as the server does not check such
  // rows either. For the key above the query counts rows of venda whose idcliente is filled and
  // has no cliente with that id.
  for (qsizetype i = 0; i < colunas.size(); ++i) {
    preenchidas << QStringLiteral("d.%1 IS NOT NULL").arg(EntreCrases(colunas[i]));
    iguais << QStringLiteral("m.%1 = d.%2").arg(EntreCrases(alvoColunas[i]), EntreCrases(colunas[i]));
  }
  QString sql = QStringLiteral("SELECT COUNT(*) FROM %1.%2 AS d WHERE %3")
                    .arg(EntreCrases(banco), EntreCrases(tabela), preenchidas.join(QStringLiteral(" AND ")));
  // A target the database does not have yet holds no row.
  if (vivo.Tabelas.contains(alvo))
    sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1.%2 AS m WHERE %3)")
               .arg(EntreCrases(banco), EntreCrases(vivo.NomeTabela.value(alvo)), iguais.join(QStringLiteral(" AND ")));
  QSqlQuery q(conexao);
  if (!q.exec(sql) || !q.next())
    throw Exception(QStringLiteral("ConciliarEstrutura:\r") + TextoDoErro(q.lastError()) + QStringLiteral("\r") + sql);
  // When the target table is missing, the NOT EXISTS part is left out, so every row with a filled
  // key counts as an orphan.
  const qint64 orfas = q.value(0).toLongLong();
  if (orfas == 0) return;
  throw Exception(QStringLiteral("A chave estrangeira %1 da tabela %2 não pôde ser criada: %3 registro(s) da tabela %2 "
                                 "apontam para registros que não existem na tabela %4.\rCorrija esses registros e abra o "
                                 "programa novamente.")
                      .arg(mod.NomeChave.value(chave), tabela)
                      .arg(orfas)
                      .arg(mod.NomeTabela.value(alvo, alvo)));
}

// Adds, one by one, the keys of the model the live database lacks, with the
// checks of the rows off once the rows are seen to agree with them: each
// that cannot be made goes to falhas.
QStringList AdicionarChavesQueFaltam(QSqlDatabase conexao, const QString& banco, const QString& nomeModelo,
                                     QStringList* falhas) {
  const TEstrutura vivo = LerEstrutura(conexao, banco, banco);
  const TEstrutura mod = LerEstrutura(conexao, nomeModelo, banco);
  QStringList feitos;
  QMap<QString, TDefinicoes> definicoes;
  QSqlQuery q(conexao);
  // With the checks off, the server adds a key without looking at the rows already there, which is
  // why ConferirLinhasDaChave has to run before each ALTER. The setting belongs to the session and
  // is put back after the loop.
  q.exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
  for (auto it = mod.Chaves.cbegin(); it != mod.Chaves.cend(); ++it) {
    const QString tabela = TabelaDe(it.key());
    // A live key of the same name is left alone, even when its definition differs from the
    // model's; this function fills gaps and replaces nothing.
    if (!vivo.Tabelas.contains(tabela) || vivo.Chaves.contains(it.key())) continue;
    try {
      auto d = definicoes.find(tabela);
      // Each table's definitions are read from the server once, however many of its keys are
      // missing.
      if (d == definicoes.end()) d = definicoes.insert(tabela, Definicoes(conexao, nomeModelo, mod.NomeTabela.value(tabela)));
      const QString def = d->Chaves.value(it.key().section(u'\n', 1));
      if (def.isEmpty()) continue;
      // A key the database never had (the comparison adds those) goes in
      // only when its rows agree with it.
      ConferirLinhasDaChave(conexao, banco, vivo, mod, it.key());
      const QString sql = QStringLiteral("ALTER TABLE %1 ADD %2").arg(EntreCrases(vivo.NomeTabela.value(tabela)), def);
      if (!q.exec(sql)) throw Exception(TextoDoErro(q.lastError()) + QStringLiteral("\r") + sql);
      feitos << mod.NomeChave.value(it.key());
    } catch (const std::exception& e) {
      // Caught inside the loop, so one key that cannot be made does not keep the others from
      // coming back.
      if (falhas) *falhas << MensagemDe(e);
    }
  }
  q.exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
  return feitos;
}

}  // namespace

// Repairs what an interrupted change may have taken away: the keys first, then triggers and
// routines. Failures of single keys and of RefazerObjetosDeCodigo are gathered and logged instead
// of thrown. The result names what was made again.
QStringList RestaurarChavesEGatilhos(QSqlDatabase conexao, TDB& modelo, const TBancoModelo& pronto, int espera) {
  const QString banco = conexao.databaseName();
  conexao.rollback();
  QStringList falhas;
  QStringList feitos = AdicionarChavesQueFaltam(conexao, banco, pronto.Nome(), &falhas);
  try {
    feitos << RefazerObjetosDeCodigo(conexao, modelo, TDefTarvECF::NomeBloqueio(banco.toLower()), espera);
  } catch (const std::exception& e) {
    falhas << MensagemDe(e);
  }
  conexao.rollback();
  if (!falhas.isEmpty())
    GravarLogErro(QStringLiteral("RestaurarChavesEGatilhos:\r") + falhas.join(QStringLiteral("\r")));
  return feitos;
}

// Plans everything from one reading of both structures, checks the rows that new keys would
// refuse, and then starts to change the database. Returns the differences found at the start, or
// an empty list when there was nothing to do.
QStringList ConciliarEstrutura(QSqlDatabase conexao, TDB& modelo, bool sincronizar, int espera,
                               const TBancoModelo* pronto) {
  const QString banco = conexao.databaseName();
  if (!NomeSchemaValido(banco) || NomeBancoModelo(banco).isEmpty())
    throw Exception(QStringLiteral("Nome de banco de dados inválido: \"%1\".").arg(banco));
  gComandosConciliacao = 0;
  conexao.rollback();
  // A model built here must last until the function returns, since its definitions are read along
  // the way and again by RestaurarChavesEGatilhos after an error. Being declared before trava, it
  // is released after that lock.
  std::optional<TBancoModelo> proprio;
  if (!pronto) pronto = &proprio.emplace(conexao, sincronizar, espera);
  const QString nomeModelo = pronto->Nome();
  // Taken before the live structure is read; a plan made without the lock could rest on a
  // structure that another station is still changing.
  TTravaEstrutura trava(conexao, TDefTarvECF::NomeBloqueio(banco.toLower()), espera);

  const TEstrutura vivo = LerEstrutura(conexao, banco, banco);
  const TEstrutura mod = LerEstrutura(conexao, nomeModelo, banco);
  const QList<TDiferenca> diferencas = Comparar(vivo, mod);
  QStringList antes;
  for (const TDiferenca& d : diferencas) antes << d.Texto();
  if (diferencas.isEmpty()) return antes;

  // What each table needs, from the model's own definitions.
  QMap<QString, QStringList> partes;     // table -> clauses of its ALTER
  QSet<QString> codigo;                  // "TRIGGER name" ... to make again
  QSet<QString> colunasDeTipoNovo;       // "table\ncolumn" whose type changes
  QMap<QString, TDefinicoes> definicoes;
  // Asks the server for a table's definitions on first use and keeps them, as columns, indexes and
  // keys of one table all come here.
  auto defs = [&](const QString& tabela) -> const TDefinicoes& {
    auto it = definicoes.find(tabela);
    if (it == definicoes.end()) it = definicoes.insert(tabela, Definicoes(conexao, nomeModelo, mod.NomeTabela.value(tabela)));
    return *it;
  };
  QStringList criar;
  // A missing table is created whole from the model's text, with its columns, indexes and keys.
  // The loops below therefore skip tables that the live database lacks. The text has no database
  // name, so it acts on the database of conexao.
  for (auto it = mod.Tabelas.cbegin(); it != mod.Tabelas.cend(); ++it)
    if (!vivo.Tabelas.contains(it.key())) criar << defs(it.key()).Criar;
  // Columns that the live database alone has are not visited, so they and their data stay. A
  // column going from int(10) to bigint(20) gets a MODIFY and enters colunasDeTipoNovo; one whose
  // comment alone changed gets the MODIFY and leaves its foreign keys in place.
  for (auto it = mod.Colunas.cbegin(); it != mod.Colunas.cend(); ++it) {
    const QString tabela = TabelaDe(it.key());
    if (!vivo.Tabelas.contains(tabela) || vivo.Colunas.value(it.key()) == it.value()) continue;
    const QString def = defs(tabela).Colunas.value(it.key().section(u'\n', 1));
    if (def.isEmpty()) continue;
    partes[tabela] << (vivo.Colunas.contains(it.key()) ? QStringLiteral("MODIFY COLUMN ") : QStringLiteral("ADD COLUMN ")) + def;
    if (vivo.Colunas.contains(it.key()) && TipoDaColuna(vivo.Colunas.value(it.key())) != TipoDaColuna(it.value()))
      colunasDeTipoNovo.insert(it.key());
  }
  // The primary key cannot be dropped by name and has a clause of its own.
  auto clausulaIndice = [](const QString& chave, const QString& nome) {
    return chave.section(u'\n', 1) == QLatin1String("primary") ? QStringLiteral("DROP PRIMARY KEY")
                                                               : QStringLiteral("DROP INDEX ") + EntreCrases(nome);
  };
  // Unlike columns, indexes that the model lacks are dropped. One that differs is visited by this
  // loop and the next, so its DROP comes before its ADD in the same ALTER, which frees the name.
  for (auto it = vivo.Indices.cbegin(); it != vivo.Indices.cend(); ++it) {
    const QString tabela = TabelaDe(it.key());
    if (!mod.Tabelas.contains(tabela) || mod.Indices.value(it.key()) == it.value()) continue;
    partes[tabela] << clausulaIndice(it.key(), vivo.NomeIndice.value(it.key()));
  }
  for (auto it = mod.Indices.cbegin(); it != mod.Indices.cend(); ++it) {
    const QString tabela = TabelaDe(it.key());
    if (!vivo.Tabelas.contains(tabela) || vivo.Indices.value(it.key()) == it.value()) continue;
    const QString def = defs(tabela).Indices.value(it.key().section(u'\n', 1));
    if (def.isEmpty()) continue;
    partes[tabela] << QStringLiteral("ADD ") + def;
  }
  // Foreign keys: those that differ or that the model lacks go; a key whose
  // columns (or its target's) change type goes for the change and comes
  // back as it was (its rows already agree).  Every other key stays: a
  // change of a column's comment, default, nullability or width, or of an
  // index, leaves it in place.
  QMap<QString, QStringList> chavesFora;  // table -> keys to drop
  QSet<QString> chavesDeVolta;
  for (auto it = vivo.Chaves.cbegin(); it != vivo.Chaves.cend(); ++it) {
    const QString tabela = TabelaDe(it.key());
    if (!mod.Tabelas.contains(tabela)) continue;
    const QString d = it.value();
    bool tipoNovo = false;
    const QString colunas = d.section(QStringLiteral(") -> "), 0, 0).mid(1);
    for (const QString& c : colunas.split(u','))
      if (colunasDeTipoNovo.contains(Par(tabela, c))) tipoNovo = true;
    // The other end counts as well: if cliente.id changes type, the key of venda that points at it
    // has to go, even when venda has no other change.
    const QString alvo = vivo.AlvoChave.value(it.key());
    const QString alvoColunas = d.section(QStringLiteral(") -> "), 1).section(u'(', 1).section(u')', 0, 0);
    for (const QString& c : alvoColunas.split(u','))
      if (colunasDeTipoNovo.contains(Par(alvo, c))) tipoNovo = true;
    const bool igual = mod.Chaves.value(it.key()) == d;
    if (!igual || tipoNovo) chavesFora[tabela] << QStringLiteral("DROP FOREIGN KEY ") + EntreCrases(vivo.NomeChave.value(it.key()));
    // Marks keys that equal the model's and are dropped just for the change of type. The loop over
    // the model's keys would otherwise pass them by as already equal, and they would not come
    // back.
    if (igual && tipoNovo) chavesDeVolta.insert(it.key());
  }
  // The keys each table receives.  Each goes in its table's own statement,
  // with the columns and indexes it needs, unless the server cannot take it
  // there: a key of the name the statement drops, one back after a change of
  // type, or one whose target changes in a statement of its own; those
  // follow, one statement for each table, once every table has changed.
  // The key checks are off for all of them (no copy of the table): the rows
  // of a key that is new, or other than it was, are checked before anything
  // changes; a key back as it was finds its rows as they agreed before.
  QSet<QString> comAlteracao;
  // The tables that will have an ALTER of their own so far. A table that just loses a key counts
  // too, which is why both maps are gathered.
  for (auto it = partes.cbegin(); it != partes.cend(); ++it) comAlteracao.insert(it.key());
  for (auto it = chavesFora.cbegin(); it != chavesFora.cend(); ++it) comAlteracao.insert(it.key());
  QMap<QString, QStringList> chavesDepois;
  QList<QString> chavesAConferir;  // "table\nconstraint" of the model
  for (auto it = mod.Chaves.cbegin(); it != mod.Chaves.cend(); ++it) {
    const QString tabela = TabelaDe(it.key());
    if (!vivo.Tabelas.contains(tabela)) continue;
    const bool volta = chavesDeVolta.contains(it.key());
    if (!volta && vivo.Chaves.value(it.key()) == it.value()) continue;
    const QString def = defs(tabela).Chaves.value(it.key().section(u'\n', 1));
    if (def.isEmpty()) continue;
    if (!volta) chavesAConferir << it.key();
    const QString alvo = mod.AlvoChave.value(it.key());
    // Example: a new key from venda to cliente goes in venda's own ALTER if cliente does not
    // change, and waits if cliente has one. A key from a table to itself need not wait, since the
    // same statement makes both ends.
    const bool depois = volta || vivo.Chaves.contains(it.key()) ||
                        (alvo != tabela && comAlteracao.contains(alvo));
    (depois ? chavesDepois : partes)[tabela] << QStringLiteral("ADD ") + def;
    // A table whose sole change is a new key enters the list here; without this its ALTER would
    // not be run. Later keys that point at this table also see that it changes.
    if (!depois) comAlteracao.insert(tabela);
  }
  for (const QString& chave : chavesAConferir) ConferirLinhasDaChave(conexao, banco, vivo, mod, chave);
  // Takes the model's objects that are missing or different. Extra triggers and routines of the
  // live database are reported by Comparar but do not enter this set.
  for (auto it = mod.Codigo.cbegin(); it != mod.Codigo.cend(); ++it)
    if (vivo.Codigo.value(it.key()) != it.value()) codigo.insert(it.key());

  try {
    for (const QString& sql : criar) Executar(conexao, sql);
    // Each table's changes in one statement: the keys it drops, its columns,
    // its indexes and the keys it gains.  The key checks are off, so that a
    // column that keys point at changes without them.
    Executar(conexao, QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
    QStringList ordem(comAlteracao.cbegin(), comAlteracao.cend());
    // A fixed order makes the statements come in the same sequence on each run, so stopping after
    // a given number leaves the same state.
    ordem.sort();
    // Each table in the list has at least one clause by now, so no empty ALTER is sent. The keys
    // to drop come first, then the columns, the indexes and the new keys, in the order the loops
    // above added them.
    for (const QString& t : ordem)
      Executar(conexao, QStringLiteral("ALTER TABLE %1 %2").arg(EntreCrases(vivo.NomeTabela.value(t)),
                                                                (chavesFora.value(t) + partes.value(t)).join(QStringLiteral(", "))));
    for (auto it = chavesDepois.cbegin(); it != chavesDepois.cend(); ++it)
      Executar(conexao, QStringLiteral("ALTER TABLE %1 %2").arg(EntreCrases(mod.NomeTabela.value(it.key())),
                                                                it.value().join(QStringLiteral(", "))));
    Executar(conexao, QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
    // Triggers and routines whose body differs, or that are missing: until
    // then the table's own stay in place.
    RefazerObjetosDeCodigo(conexao, modelo, TDefTarvECF::NomeBloqueio(banco.toLower()), espera, codigo);
  } catch (const EConstrucaoInterrompida&) {
    // (A kill leaves what it leaves: the next start finishes it.)
    QSqlQuery(conexao).exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
    throw;
  } catch (...) {
    // The session outlives this call. Left at 0, later writes on the same connection would not be
    // checked against the foreign keys.
    QSqlQuery(conexao).exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
    // What was dropped comes back before the error goes on.
    RestaurarChavesEGatilhos(conexao, modelo, *pronto, espera);
    throw;
  }
  // These are the differences read before the changes, not what remains. A column that the live
  // database alone has is not dropped, so it is listed again on the next run.
  return antes;
}
