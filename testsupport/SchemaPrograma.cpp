#include "testsupport/SchemaPrograma.h"

#include "schema/UEstruturaModelo.h"

#include "schema/UDefTarvECF.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <atomic>
#include <stdexcept>

namespace testsupport {

namespace {

std::atomic<int> contadorSchema{0};

// The schema class itself on `banco`, over TCP as the program connects.
// A database built from nothing (novo) holds the program's model, and
// records it as the program's first start records it.
void ConstruirPelaClasse(const QString& banco, bool novo) {
  const QString nome = QStringLiteral("schema_programa_%1").arg(contadorSchema++);
  const ServerInfo info = TestServer();
  auto construir = [&] {
    QSqlDatabase tcp = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
    tcp.setHostName(info.host.isEmpty() ? QStringLiteral("127.0.0.1") : info.host);
    tcp.setPort(info.port);
    tcp.setUserName(info.user);
    tcp.setPassword(info.password);
    tcp.setDatabaseName(banco);
    TDefTarvECF def(tcp, false);
    def.CriarBD();
    if (!novo) return;
    TDefTarvECF modelo(tcp, false);
    if (!tcp.open()) throw std::runtime_error(tcp.lastError().text().toStdString());
    GravarModelo(tcp, ImpressaoDoModelo(*modelo.DadosTabela()).Geral, GeracaoDoModelo());
    QSqlQuery(tcp).exec(QStringLiteral("COMMIT"));
    tcp.close();
  };
  try {
    construir();
  } catch (...) {
    QSqlDatabase::removeDatabase(nome);
    throw;
  }
  QSqlDatabase::removeDatabase(nome);
}

// Runs a statement of the copy; a refusal is an error of the copy.
QSqlQuery Rodar(QSqlDatabase& c, const QString& sql) {
  QSqlQuery q(c);
  if (!q.exec(sql))
    throw std::runtime_error("cópia do schema do programa: " + sql.left(200).toStdString() + ": " +
                             q.lastError().text().toStdString());
  return q;
}

QStringList Coluna(QSqlDatabase& c, const QString& sql) {
  QSqlQuery q = Rodar(c, sql);
  QStringList r;
  while (q.next()) r << q.value(0).toString();
  return r;
}

QString Aspas(const QString& nome) {
  QString n = nome;
  n.replace(QLatin1Char('`'), QStringLiteral("``"));
  return QLatin1Char('`') + n + QLatin1Char('`');
}

QString Literal(const QString& texto) {
  QString t = texto;
  t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  t.replace(QLatin1Char('\''), QStringLiteral("\\'"));
  return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// The statement that makes an object again and the session settings it was
// made under (sql_mode, character set of the client, collation of the
// connection), as the server reports them for a trigger, view or routine.
void RecriarComSuasRegras(QSqlDatabase& destino, QSqlQuery& mostra, const QString& colunaComando,
                          const QString& origem, const QString& banco) {
  const QSqlRecord r = mostra.record();
  QString comando = mostra.value(colunaComando).toString();
  // Views name their tables with the database: they belong to the copy.
  comando.replace(Aspas(origem) + QLatin1Char('.'), Aspas(banco) + QLatin1Char('.'));
  if (r.indexOf(QStringLiteral("sql_mode")) >= 0)
    Rodar(destino, QStringLiteral("SET SESSION sql_mode = %1").arg(Literal(mostra.value(QStringLiteral("sql_mode")).toString())));
  Rodar(destino, QStringLiteral("SET SESSION character_set_client = %1, collation_connection = %2")
                     .arg(Literal(mostra.value(QStringLiteral("character_set_client")).toString()),
                          Literal(mostra.value(QStringLiteral("collation_connection")).toString())));
  Rodar(destino, comando);
}

// Copies the database `origem` into the empty database `banco`: every table
// as the server describes it (columns, keys, foreign keys, table options and
// the next automatic number) with its rows, then the views, the routines and
// last the triggers, so that copying the rows fires none of them.
void CopiarBanco(const QString& origem, const QString& banco) {
  const QString conexao = QStringLiteral("copia_schema_%1").arg(contadorSchema++);
  {
    QSqlDatabase c = OpenConnection(conexao, banco);
    if (!c.isOpen()) throw std::runtime_error("cópia do schema do programa: sem conexão");
    Rodar(c, QStringLiteral("SET SESSION foreign_key_checks = 0, unique_checks = 0, sql_mode = ''"));
    const QString o = Literal(origem);
    const QSqlQuery opcoes = [&] {
      QSqlQuery q = Rodar(c, QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME, DEFAULT_COLLATION_NAME "
                                            "FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = %1").arg(o));
      if (!q.next()) throw std::runtime_error("cópia do schema do programa: modelo ausente");
      return q;
    }();
    Rodar(c, QStringLiteral("ALTER DATABASE %1 CHARACTER SET %2 COLLATE %3")
                 .arg(Aspas(banco), opcoes.value(0).toString(), opcoes.value(1).toString()));
    const QStringList tabelas = Coluna(
        c, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = %1 "
                          "AND TABLE_TYPE IN ('BASE TABLE', 'SEQUENCE') ORDER BY TABLE_NAME").arg(o));
    for (const QString& t : tabelas) {
      QSqlQuery mostra = Rodar(c, QStringLiteral("SHOW CREATE TABLE %1.%2").arg(Aspas(origem), Aspas(t)));
      mostra.next();
      Rodar(c, mostra.value(1).toString());
      const QStringList colunas = Coluna(
          c, QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = %1 "
                            "AND TABLE_NAME = %2 AND IS_GENERATED = 'NEVER' ORDER BY ORDINAL_POSITION")
                 .arg(o, Literal(t)));
      QStringList lista;
      for (const QString& col : colunas) lista << Aspas(col);
      Rodar(c, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3.%1")
                   .arg(Aspas(t), lista.join(QLatin1Char(',')), Aspas(origem)));
    }
    for (const QString& v : Coluna(c, QStringLiteral("SELECT TABLE_NAME FROM information_schema.VIEWS "
                                                     "WHERE TABLE_SCHEMA = %1 ORDER BY TABLE_NAME").arg(o))) {
      QSqlQuery mostra = Rodar(c, QStringLiteral("SHOW CREATE VIEW %1.%2").arg(Aspas(origem), Aspas(v)));
      mostra.next();
      RecriarComSuasRegras(c, mostra, QStringLiteral("Create View"), origem, banco);
    }
    QSqlQuery rotinas = Rodar(c, QStringLiteral("SELECT ROUTINE_TYPE, ROUTINE_NAME FROM information_schema.ROUTINES "
                                                "WHERE ROUTINE_SCHEMA = %1 ORDER BY ROUTINE_TYPE, ROUTINE_NAME").arg(o));
    while (rotinas.next()) {
      const QString tipo = rotinas.value(0).toString();
      QSqlQuery mostra = Rodar(c, QStringLiteral("SHOW CREATE %1 %2.%3").arg(tipo, Aspas(origem), Aspas(rotinas.value(1).toString())));
      mostra.next();
      RecriarComSuasRegras(c, mostra, tipo == QLatin1String("FUNCTION") ? QStringLiteral("Create Function")
                                                                         : QStringLiteral("Create Procedure"),
                           origem, banco);
    }
    // In the order the server runs them for each table and moment.
    for (const QString& g : Coluna(c, QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS "
                                                     "WHERE EVENT_OBJECT_SCHEMA = %1 ORDER BY EVENT_OBJECT_TABLE, "
                                                     "ACTION_TIMING, EVENT_MANIPULATION, ACTION_ORDER").arg(o))) {
      QSqlQuery mostra = Rodar(c, QStringLiteral("SHOW CREATE TRIGGER %1.%2").arg(Aspas(origem), Aspas(g)));
      mostra.next();
      RecriarComSuasRegras(c, mostra, QStringLiteral("SQL Original Statement"), origem, banco);
    }
    c.close();
  }
  QSqlDatabase::removeDatabase(conexao);
}

// The run's finished copy of the schema: one build by the schema class for
// every suite of the run.  Its name carries the size and time of the
// libraries the build comes from, so that a rebuilt schema library makes a
// new one, and the model this process's schema class builds (its
// fingerprint and generation): a test program linked before the library
// was rebuilt (one target built, then the run) builds another model, and
// gets a copy of that one.  Empty when there is none to keep: on a
// developer's own server (whose databases outlive the run) or without the
// libraries' files.
QString NomeModelo() {
  if (!qEnvironmentVariableIsEmpty("TARV_TEST_MYSQL_HOST")) return {};
#ifdef TARV_SCHEMA_LIBS
  static const QByteArray doProcesso = [] {
    TDefTarvECF def(QSqlDatabase(), false);
    return (ImpressaoDoModelo(*def.DadosTabela()).Geral + QLatin1Char(' ') + QString::number(GeracaoDoModelo()) +
            QLatin1Char('\n'))
        .toUtf8();
  }();
  QCryptographicHash h(QCryptographicHash::Sha1);
  h.addData(doProcesso);
  for (const QString& arquivo : QStringLiteral(TARV_SCHEMA_LIBS).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
    const QFileInfo f(arquivo);
    if (!f.exists()) return {};
    h.addData(QStringLiteral("%1 %2 %3\n").arg(arquivo).arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch()).toUtf8());
  }
  return QStringLiteral("tarv_modelo_") + QString::fromLatin1(h.result().toHex().left(16));
#else
  return {};
#endif
}

bool BancoExiste(QSqlDatabase& c, const QString& banco) {
  return !Coluna(c, QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = %1")
                        .arg(Literal(banco)))
              .isEmpty();
}

// Makes the run's copy once: the first suite builds it under a server lock,
// the others wait for it; a build that died halfway is made again.
void GarantirModelo(const QString& modelo) {
  const QString conexao = QStringLiteral("modelo_schema_%1").arg(contadorSchema++);
  {
    QSqlDatabase c = OpenConnection(conexao);
    if (!c.isOpen()) throw std::runtime_error("modelo do schema do programa: sem conexão");
    // The build takes a minute or two under a loaded run; a wait that
    // outlasts this fails, naming the session that holds the lock, well
    // within the test's own time limit.
    QSqlQuery trava = Rodar(c, QStringLiteral("SELECT GET_LOCK(%1, 420)").arg(Literal(modelo)));
    if (!trava.next() || trava.value(0).toInt() != 1) {
      const QStringList dono = Coluna(c, QStringLiteral("SELECT CONCAT(ID, ' ', COMMAND, ' ', TIME, 's ', "
                                                        "IFNULL(STATE, ''), ': ', IFNULL(LEFT(INFO, 300), '')) "
                                                        "FROM information_schema.PROCESSLIST WHERE ID = IS_USED_LOCK(%1)")
                                             .arg(Literal(modelo)));
      throw std::runtime_error("modelo do schema do programa: a trava " + modelo.toStdString() +
                               " não veio em 420 segundos; está com a sessão " +
                               dono.value(0, QStringLiteral("(nenhuma)")).toStdString() + "\n" +
                               SessoesDoServidor(c).toStdString());
    }
    const QString pronto = modelo + QStringLiteral("_pronto");
    try {
      if (!BancoExiste(c, pronto)) {
        Rodar(c, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(Aspas(modelo)));
        Rodar(c, QStringLiteral("CREATE DATABASE %1").arg(Aspas(modelo)));
        ConstruirPelaClasse(modelo, true);
        Rodar(c, QStringLiteral("CREATE DATABASE %1").arg(Aspas(pronto)));
      }
    } catch (...) {
      QSqlQuery(c).exec(QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(Literal(modelo)));
      throw;
    }
    Rodar(c, QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(Literal(modelo)));
    c.close();
  }
  QSqlDatabase::removeDatabase(conexao);
}

}  // namespace

void ConstruirSchemaProgramaPelaClasse(const QString& banco) { ConstruirPelaClasse(banco, true); }

bool ConstruirBancoDoPrograma(QSqlDatabase conexao, const QString& versao) {
  ConstruirSchemaPrograma(conexao.databaseName());
  QSqlQuery q(conexao);
  q.prepare(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('TARV', 'VERSAOATUAL', ?)"));
  q.addBindValue(versao);
  return q.exec() && QSqlQuery(conexao).exec(QStringLiteral("COMMIT"));
}

void ConstruirSchemaPrograma(const QString& banco) {
  const QString modelo = NomeModelo();
  bool vazio = false;
  if (!modelo.isEmpty()) {
    const QString conexao = QStringLiteral("destino_schema_%1").arg(contadorSchema++);
    {
      QSqlDatabase c = OpenConnection(conexao);
      if (c.isOpen()) {
        Rodar(c, QStringLiteral("CREATE DATABASE IF NOT EXISTS %1").arg(Aspas(banco)));
        vazio = Coluna(c, QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = %1")
                              .arg(Literal(banco)))
                    .value(0)
                    .toInt() == 0;
        c.close();
      }
    }
    QSqlDatabase::removeDatabase(conexao);
  }
  // A database that holds something is completed by the class, as the
  // program completes it.
  if (!vazio) {
    ConstruirPelaClasse(banco, false);
    return;
  }
  GarantirModelo(modelo);
  CopiarBanco(modelo, banco);
  // What the class leaves in the process besides the database: the version
  // of its descriptions.
  TDefTarvECF def(QSqlDatabase(), false);
}

}  // namespace testsupport
