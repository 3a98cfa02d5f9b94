#pragma once
// The database's structure against the program's model.
//
// The start compares a fingerprint of the model, computed from the
// program's own table definitions (every column with its type, default,
// nullability and comment, the indexes, the foreign keys, every step with
// the trigger and routine bodies it creates, each table's revision), with
// the one the last upgrade stored in configuracoes next to VERSAO_BD.  The
// fingerprint moves by itself with any change of the model, so nobody has
// to remember to raise a number.
//
// Which of two different models is the newer one: the schema version
// (VERSAO_BD, the sum of the table revisions) first; when it is the same,
// the model's generation, the moment of the source the program was built
// from (its last commit), stored with the fingerprint by the program that
// brought the database to its model.  A program meets:
//   - the same fingerprint (with replication on or off): nothing to do;
//   - a higher stored schema version, or the same one with a later
//     generation: the database was brought to a newer model by a newer
//     program; this one is older, is told so and changes nothing (an older
//     program never takes a database back to its model: that would drop
//     what the newer one added);
//   - anything else (no fingerprint at all, as every database made before
//     the fingerprint, a lower version, an earlier or equal generation):
//     the database is brought to this program's model.

#include "schema/UDB.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <atomic>

// The fingerprint of a model: of each table and of the schema-wide steps
// ("*"), and of the whole.
struct TImpressaoModelo {
  QString Geral;
  QMap<QString, QString> PorTabela;  // table name in lower case (and "*") -> hex SHA-256
};

// The fingerprint of the builder's model as its constructor left it (before
// a build adds the steps it makes from the live database).
TImpressaoModelo ImpressaoDoModelo(TDB& db);
// The tables (and "*" for the schema-wide steps) whose fingerprints differ
// between two models, those only in one included, in name order.
QStringList TabelasDiferentes(const TImpressaoModelo& a, const TImpressaoModelo& b);

// The moment (seconds since 1970, UTC) of the source this program was built
// from; orders two different models of the same schema version.
qint64 GeracaoDoModelo();

// What the database holds about the model it was last brought to (group
// MYSQL of configuracoes).  Every value empty or 0 when missing.
struct TModeloGravado {
  QString Impressao;  // IMPRESSAO_BD
  qint64 Geracao = 0; // GERACAO_BD
  int VersaoBD = 0;   // VERSAO_BD
};
TModeloGravado LerModeloGravado(QSqlDatabase conexao);

enum class TSituacaoModelo { Igual, Atualizar, ProgramaAntigo };

// The rule above.  impressoes: this program's fingerprints (with
// replication on and off; either equal to the stored one means equal).
TSituacaoModelo SituacaoDoModelo(const TModeloGravado& gravado, const QStringList& impressoes, qint64 geracao,
                                 int versaoBD);

// Stores the model the database was brought to, on conexao, without
// committing; the rows are not logged for replication (each store brings
// its own database to the model).
void GravarModelo(QSqlDatabase conexao, const QString& impressao, qint64 geracao);

// A short text of a model for the error log and the messages:
// "schema 203, modelo 1a2b3c4d de 30/12/2026 14:05" (the date in UTC).
QString DescricaoModelo(int versaoBD, const QString& impressao, qint64 geracao);

// ---- The structure itself ----

// The differences between the structures of two databases of the server,
// as information_schema gives them, over the tables of banco `modelo`:
// missing tables, columns with their type, default, nullability, extra and
// comment, indexes with their columns, foreign keys with their columns,
// target and rules, and the bodies of triggers and routines (the other
// database's name read as this one's in them).  Tables that only `banco`
// holds are left out.  One readable line per difference, in a fixed order;
// empty when equal.  Raises what the server refuses.
QStringList DiferencasDeEstrutura(QSqlDatabase conexao, const QString& banco, const QString& modelo);

// The reads of information_schema behind those differences, each with the
// database's name at every placeholder.  Each looks at that one database
// alone: the server shared by several companies' databases answers a read
// of all of them by opening every table it holds.
QStringList LeiturasDaEstrutura();

// The model built from nothing, for the comparison, in the scratch database
// the restore loads into (NomeBancoModelo: the company's name +
// "__restore"), the one database besides the company's own that the shop's
// set-up gives the program's user every right on.  A session of its own
// holds a server lock on that database for the object's life, so that no
// second start and no restore uses it meanwhile (a restore that runs makes
// the build refuse, unless the build runs inside that restore:
// dentroDoRestore); the database is dropped with the object.  Raises what
// the server refuses (nothing of the company's database is touched).
class TBancoModelo {
 public:
  TBancoModelo(const QSqlDatabase& conexao, bool sincronizar, int espera, bool dentroDoRestore = false);
  ~TBancoModelo();
  TBancoModelo(const TBancoModelo&) = delete;
  TBancoModelo& operator=(const TBancoModelo&) = delete;
  const QString& Nome() const { return FBanco; }
  // The server lock a restore of banco checks before it uses the scratch database.
  static QString NomeBloqueio(const QString& banco);

 private:
  void Liberar();
  QString FSessao;
  QString FBanco;
};

// Brings the structure of the connection's database to the program's model
// after the schema build has run: the company's database is compared with
// the model built from nothing (pronto, or one built here: TBancoModelo);
// each column whose type,
// default, nullability or comment differs is redefined as there (the
// server refuses a change that would cut or lose a value, and then nothing
// of that table changes), each index and foreign key that differs or is
// missing is made again as there, indexes and foreign keys the model does
// not have are dropped, and the triggers and routines whose body differs
// (or that are missing) are made again by the model's own steps (modelo).
// A table's changes, its keys' included, are one statement; only a key the
// server cannot take there (one of a name the statement drops, one whose
// columns or target change type or whose target changes on its own) follows
// in a second statement of its table, after every table changed.  The key
// checks are off for them all: the rows of every key that is new or other
// than it was are checked first, and a key they would break is refused,
// naming it, before anything changes.  The triggers stay in place until
// those whose body differs are made again, after the tables.
// Columns and tables the model does not have are kept with their data.
// Runs under the build's server lock (waiting up to espera seconds); every
// statement can be run again after a kill (what is left is found again by
// the comparison).  When a statement fails, the keys, triggers and routines
// of the model the database lacks then are made again before the error goes
// on.  Gives the differences found before (for the error log); raises what
// fails.
QStringList ConciliarEstrutura(QSqlDatabase conexao, TDB& modelo, bool sincronizar, int espera,
                               const TBancoModelo* pronto = nullptr);

// What an upgrade left half-way may lack: the foreign keys of the model
// (pronto) the database does not have, and its missing triggers and
// routines, made again (each on its own: one that cannot be made is left
// for the next start and goes to the log).  Gives what was made again.
QStringList RestaurarChavesEGatilhos(QSqlDatabase conexao, TDB& modelo, const TBancoModelo& pronto, int espera);

// The rights an upgrade of the connection's database needs (on it and on
// the model's database) that its user does not have, said in Portuguese
// with the GRANT statements to run; empty when it has them all.  Read from
// the server's own tables of the user's grants; raises what the server
// refuses.
QString DireitosQueFaltamParaAtualizar(QSqlDatabase conexao);

// Test hook: when above 0, ConciliarEstrutura stops right after its N-th
// statement on the company's database (raising EConstrucaoInterrompida), as
// a kill at that moment would leave it.  0: off.
inline std::atomic<int> PararConciliacaoAposComando{0};

// The name of the model's database for the company's database (empty when
// the name would be too long for the server).
QString NomeBancoModelo(const QString& banco);
