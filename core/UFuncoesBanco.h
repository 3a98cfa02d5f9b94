#pragma once
// Routines around the MySQL database: the settings table `configuracoes`,
// one statement, new keys and identifiers, SQL date literals, the lines of
// the list queries, the save error texts, the session variables the
// triggers read, and the two version checks of start-up.  Every value from
// outside reaches the server as a bound parameter.

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTime>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include "voza/base/Currency.h"

#include <cstdint>
#include <functional>
#include <vector>
#include <memory>
#include <utility>

class QSqlError;
class QSqlQuery;
class TQuery;

// The server's text of a failed statement; the driver's own text when the
// server gave none (no connection, a driver refusal).
QString TextoDoErro(const QSqlError& e);
// What a user reads, in Portuguese, for a refusal that comes from the
// server's state and not from the statement (its limit of prepared
// statements reached): what happened and what to do.  The server's own
// text goes to the error log.  Empty for any other refusal.
QString MensagemRecusaDoServidor(const QSqlError& e);
// The same for a database error passed on as text, with or without the
// names of the objects that passed it on in front: the access layer's
// "SQL Error: " and the server's text, the text above, or a server's text
// that TextoDoErro gave on this thread a moment ago (whichever object ran
// the statement).  The user reads `oQueFalhou` and what happened: another
// station holds what the work needs (a lock waited for in vain), the
// connection with the server was lost and is being restored, the server
// cannot write (its disk is full), or it refused the values; the server's
// text goes to the error log only.  Empty for a text that holds no
// database error.
QString MensagemRecusaDoServidor(const QString& erro, const QString& oQueFalhou);
// The same for a failure on a connection that is closed now or whose
// server does not answer (a text of its own, or none, as the driver gives
// for a statement on a closed session): the words of a lost connection.
// Empty when the server answers.
QString MensagemConexaoPerdida(QSqlDatabase conexao, const QString& erro, const QString& oQueFalhou);
// What kind of refusal a server error is.
enum class TTipoRecusa {
  trNenhuma,    // no server error
  trLimite,     // the server's limit of prepared statements
  trEspera,     // a lock waited for in vain (another station holds the row or table)
  trPerdida,    // the connection with the server was lost
  trDiscoCheio, // the server cannot write: its disk is full
  trValores     // the server refused the statement or its values
};
TTipoRecusa TipoDaRecusa(const QSqlError& e);
// The server broke a deadlock by rolling back the whole transaction of the
// session that got this error (1213): the same work may simply run again.
bool Impasse(const QSqlError& e);
// How many such deadlocks the statements of the calling thread have met so
// far, counted as TextoDoErro turns their errors into messages: a unit of
// work compares the count before and after to know whether its failure
// came from one, whatever message it handed back.
int ImpassesDaLinha();
// Runs one database transaction of `tentativa` (true when it succeeded;
// false or an exception when it failed) and, when it failed because the
// server broke a deadlock, rolls the connection back, calls `desfazer`
// (what the attempt changed in memory is put back as it was) and runs it
// again, `vezes` times at most.  True when it still failed on a deadlock
// the last time (rolled back; the caller tells the user so); false when it
// succeeded or failed otherwise (then as the attempt left it).  An
// exception without a deadlock goes on to the caller after a rollback.
// Only the database's work may be in the attempt: a device or an
// authority must never be asked twice.
bool RepetirAposImpasse(QSqlDatabase conexao, int vezes, const std::function<bool()>& tentativa,
                        const std::function<void()>& desfazer);
// What a connection is made with, taken from one connection to make another
// on another thread (a connection serves only the thread that made it).
struct TDadosConexao {
  QString Driver, Host, Banco, Usuario, Senha, Opcoes;
  int Porta = 0;
  QSql::NumericalPrecisionPolicy Precisao = QSql::LowPrecisionDouble;
  static TDadosConexao De(const QSqlDatabase& conexao);
  // A new connection of the calling thread under nome, with these values;
  // not opened.
  QSqlDatabase Criar(const QString& nome) const;
};
// A connection of the calling thread made from the values under a name of
// its own (prefixo and a number), not opened; closed and removed when it
// goes (every handle to it taken with Db() must be gone by then).
class TConexaoDaLinha {
 public:
  TConexaoDaLinha(const TDadosConexao& dados, const QString& prefixo);
  ~TConexaoDaLinha();
  TConexaoDaLinha(const TConexaoDaLinha&) = delete;
  TConexaoDaLinha& operator=(const TConexaoDaLinha&) = delete;
  QSqlDatabase Db() const;

 private:
  QString fNome;
};
// A DECIMAL column's value as money, read from its exact text (a value the
// driver gave as a floating-point number to the nearest ten-thousandth,
// half to even); NULL is zero.
Currency MoedaDoBanco(const QVariant& v);
// Prepares the statement on q, binds the values in order and runs it;
// raises Exception with TextoDoErro when the server refuses either step.
void ExecutarSQLPreparado(QSqlQuery& q, const QString& sql, const QVariantList& valores = {});
// A digest of every row the statement reads (every column but "alterado",
// nulls told apart, decimals exact): a document read, then looked at again
// under a lock when it is saved, is the one read only when the digests are
// equal.
QByteArray RetratoDasLinhas(QSqlDatabase conexao, const QString& sql, const QVariantList& valores);
// The digest of a document's header (the row of tabela whose column coluna
// is id) and of its lines (the rows of tabelaLinhas with that column, by
// ordem), locked for writing with travar.  The names are the program's own.
QByteArray RetratoDoDocumento(QSqlDatabase conexao, const QString& tabela, const QString& tabelaLinhas,
                              const QString& coluna, const QString& ordem, const QVariant& id, bool travar);

// ---- The session a connection has now ----
// Which session a connection holds: another one after the connection was
// closed and opened again (the station's reconnection after a lost server
// or a cut link), whatever address the client's handle gets.
struct TSessaoConexao {
  const void* Handle = nullptr;  // the client's handle (null: closed)
  quint64 Abertura = 0;          // the openings NovaSessao counted on the connection
  bool operator==(const TSessaoConexao& o) const { return Handle == o.Handle && Abertura == o.Abertura; }
  bool operator!=(const TSessaoConexao& o) const { return !(*this == o); }
};
TSessaoConexao SessaoDaConexao(const QSqlDatabase& conexao);
// Counts an opening of the connection: whoever opens it again (the data
// module on every connect) calls it, so that every statement kept prepared
// on the session before is prepared again before its next use.
void NovaSessao(const QSqlDatabase& conexao);

// One statement an object prepares once and runs again and again (a
// sale's lines, a till's figures), always on the session its connection has
// now: it is prepared again when its text changes, when the connection is
// another one or was opened again since (a statement of a session that
// ended never runs on the next one), and once more when a run finds it
// stale while the session answers (the server forgot it: it never ran).  A
// run whose session is lost is not run again: the caller asks the database
// what it holds.  Errors raise Exception with TextoDoErro (the 1461 limit in
// Portuguese).
class TConsultaMantida {
 public:
  explicit TConsultaMantida(QSql::NumericalPrecisionPolicy precisao = QSql::HighPrecision, bool soParaFrente = false)
      : fPrecisao(precisao), fSoParaFrente(soParaFrente) {}
  TConsultaMantida(const TConsultaMantida&) = delete;
  TConsultaMantida& operator=(const TConsultaMantida&) = delete;
  // The statement on the connection's current session, ready for its values.
  QSqlQuery& Preparar(QSqlDatabase conexao, const QString& sql);
  // Runs it with the values bound since Preparar.
  QSqlQuery& Executar();
  // Preparar, the values bound in order, and Executar.
  QSqlQuery& Executar(QSqlDatabase conexao, const QString& sql, const QVariantList& valores);
  bool Preparada() const { return bool(fQ); }
  QSqlQuery& Consulta() { return *fQ; }
  // Drops the statement (prepared again on the next use).
  void Esquecer();

 private:
  void Preparar();
  std::unique_ptr<QSqlQuery> fQ;
  QSqlDatabase fConexao;
  QString fSql;
  QString fNomeConexao;
  TSessaoConexao fSessao;
  QSql::NumericalPrecisionPolicy fPrecisao;
  bool fSoParaFrente;
};

// The stored value of (group, key), both upper-cased; the default when the
// row is missing or its value is NULL.  Errors raise "Erro GetConfig.\r...".
QVariant GetConfig(const QString& grupo, const QString& chave, const QVariant& padrao, QSqlDatabase conexao);
// Several settings read in one statement, for a piece of work that keeps
// them while it lasts (a sale reads what it needs when it starts, so that a
// change made on another station counts from the next sale on).  Valor
// answers as GetConfig would have at the moment of the read; a key that was
// not asked for is Lida() false, and the caller reads it on its own.
class TConfigLidas {
 public:
  TConfigLidas() = default;
  // The pairs (group, key) to read.  Errors raise "Erro GetConfig.\r...".
  static TConfigLidas Ler(QSqlDatabase conexao, const QList<std::pair<QString, QString>>& chaves);
  bool Lida(const QString& grupo, const QString& chave) const;
  QVariant Valor(const QString& grupo, const QString& chave, const QVariant& padrao) const;
  // A setting written since the read: Lida() false from now on.
  void Esquecer(const QString& grupo, const QString& chave);

 private:
  static QString Chave(const QString& grupo, const QString& chave);
  QHash<QString, QVariant> fValores;  // null: asked for, no row (or NULL)
};

// The settings a piece of work (finishing a sale) asks for again and again,
// read together in one statement when it starts: while it lasts, GetConfig on
// that connection and thread answers them from what was read, and one that
// SetConfig or SetConfigs writes on that connection is read from the table
// again.  Nothing outlives it, so that a change made on another station
// counts from the next piece of work on.  An inner one hides the outer one
// until it ends.  When the read fails, GetConfig reads each setting itself.
class TConfigDaTarefa {
 public:
  TConfigDaTarefa(QSqlDatabase conexao, const QList<std::pair<QString, QString>>& chaves);
  ~TConfigDaTarefa();
  TConfigDaTarefa(const TConfigDaTarefa&) = delete;
  TConfigDaTarefa& operator=(const TConfigDaTarefa&) = delete;
  // For GetConfig: true, with the value, when the setting was read here.
  static bool Responder(const QSqlDatabase& conexao, const QString& grupo, const QString& chave, const QVariant& padrao,
                        QVariant& valor);
  // For SetConfigs: the setting is read from the table from now on.
  static void Esquecer(const QSqlDatabase& conexao, const QString& grupo, const QString& chave);

 private:
  QString fConexao;
  TConfigLidas fLidas;
  TConfigDaTarefa* fAnterior;
};

// While a restore of a company database runs, it holds a server lock
// (NomeBloqueioRestore): a sale then would be lost with the swap.  From the
// moment its swap begins until the routines and triggers are whole again,
// the database it replaces and the one it puts in its place carry a mark in
// their settings as well, so that a restore stopped in the swap (the
// program or the server killed) leaves it for the start-up check, which
// builds the code and takes the mark off.
inline const QString kGrupoRestore = QStringLiteral("RESTORE");
inline const QString kChaveRestore = QStringLiteral("TROCA");
// The server lock held while a restore of banco runs.
QString NomeBloqueioRestore(const QString& banco);
// Whether the connection's database may take no sale now: a restore of it
// runs, or its mark says a swap began and the code is not whole yet.  One
// statement, in the caller's transaction.
bool BancoEmRestore(QSqlDatabase conexao);
// What a sale refused by BancoEmRestore says.
QString MensagemRestoreEmAndamento(const QString& banco);
// While a start brings banco's structure to a new build, its session holds
// this server lock: no station stores a sale meanwhile.
QString NomeBloqueioAtualizacao(const QString& banco);
// Why the connection's database takes no sale now, in Portuguese (a restore
// runs or its swap is not whole, or the structure is being brought to a new
// build); empty when it takes it.  A sale that asks and is let through keeps
// a shared lock on a row of the settings until its transaction ends, so
// that the upgrade that begins after waits for it (EsperarVendasEmCurso).
// In the caller's transaction.
// cancelamento: said of a sale's cancel instead of its saving.
QString MotivoBancoSemVendas(QSqlDatabase conexao, bool cancelamento = false);
// For the upgrade, once its server lock is held: waits, up to espera
// seconds, for the sales that were let through before it to end.  False
// when one did not end in time.  On a session of its own (commits nothing
// of the caller's).
bool EsperarVendasEmCurso(QSqlDatabase sessao, const QString& banco, int espera);
// Takes the restore mark off the connection's database (the start-up check,
// once the code is whole), without replicating it; commits.
void RetirarMarcaRestore(QSqlDatabase conexao);

// Writes (group, key, value), creating the row when missing; commits the
// connection's open transaction when asked.  Errors raise "Erro SetConfig.\r...".
void SetConfig(const QString& grupo, const QString& chave, const QVariant& valor, bool commit, QSqlDatabase conexao);
// Several SetConfig in one statement, written in the order given (as many
// calls one after the other would write them).
struct TConfigValor {
  QString Grupo;
  QString Chave;
  QVariant Valor;
};
void SetConfigs(const QList<TConfigValor>& valores, bool commit, QSqlDatabase conexao);

// Runs one statement (opening the connection for it when closed, and closing
// it again); commits when asked.  Errors pass to the caller.
bool ExecutarSQL(QSqlDatabase conexao, const QString& sql, bool commit);
// A new identifier from the database (uuid()).
QString GerarUUID(QSqlDatabase conexao);
// The table of the first line beginning with "from" (the last line when none
// does), lower case: "FROM movimentacao AS mo" gives "movimentacao".
QString SQLGetTableName(const QStringList& sql);
// The next key of the query's table from getId.
std::int64_t SQLGetNextId(QSqlDatabase conexao, const QStringList& sql);
// Keys taken before the statement that writes the rows, from the table's key
// row through getIds, in a statement of its own (the key table's lock ends
// with it, never with the writing statement): Quantos keys of this server in
// one call, in order.
std::vector<std::int64_t> ReservarChaves(QSqlDatabase conexao, const QString& tabela, int Quantos);
// Brings the server's sequence of the composition lines' keys to the server
// settings as they are now (MYSQL/QTDESERV steps, this server's IDSERV
// share): never back below a key it handed out or a stored line; nothing
// when it already follows them or does not exist.  True when it moved.
// Raises the server's error.
bool AlinharSequenciaDoServidor(QSqlDatabase conexao);
// One key of the table from this process's reserve, filled kChavesPorReserva
// keys at a time by ReservarChaves; a key is handed out once.  Keys left in
// the reserve when the program ends are never used (gaps).
constexpr int kChavesPorReserva = 20;
std::int64_t ChaveDaReservaDe(QSqlDatabase conexao, const QString& tabela);
// Drops what is left of the table's reserve (a row written with a key of its
// own was found on one of them).
void DescartarChavesReservadas(const QSqlDatabase& conexao, const QString& tabela);
// The statements that install the key functions getId and getIds in the
// schema Esquema (":schema" where the name is filled in later) with their key
// table `chaves_id`.  getIds(table, n) reserves n keys at once (the first is
// returned, the others follow it QTDESERV apart).  getId(table) hands each caller a key of its own: the
// table's key row, in a table outside every transaction (MEMORY: it
// writes nothing to disk, so a server whose disk is full never waits for
// space to hand out a key), is raised
// in one statement under the table's lock, so no two stations (and no two
// calls of one transaction) ever get the same key and nobody waits for
// another station's commit.  A key is never handed out twice, also when the
// transaction that took it rolls back (the key is then left unused).  The
// table's own next auto-increment is only a floor, for rows written with
// keys of their own; keys also keep the server's residue (IDSERV modulo
// QTDESERV) so that replicated servers never meet.  A server started again
// begins each key row from the table's next auto-increment (the rows of the
// key table live in memory); the keys a connection had reserved go with its
// session (NovaSessao).  The key table's lock
// lasts as long as the statement that calls the function: keys are taken in
// a statement of their own (ReservarChaves), never inside a statement that
// writes a shared row, whose lock waits would hold every station's keys.
QStringList SQLInstalarGetId(const QString& Esquema);
// 'yyyy-MM-dd hh:mm:ss' with a non-zero time of day, else 'yyyy-MM-dd'.
QString DataHoraParaSQL(const QDate& data, const QTime& hora = QTime());
// One line per row: "[" code "] " description, or the description alone when
// no code column is named; the first item first when it is not empty.
QStringList MontarListaSQL(QSqlDatabase conexao, const QString& sql, const QString& campoDescricao,
                           const QString& primeiroItem, const QString& campoCodigo);

// ---- The eight lines of a list query ----
// 0 SELECT, 1 more columns, 2 FROM, 3 joins, 4 the form's fixed WHERE,
// 5 the user's filter, 6 the default ORDER BY, 7 the chosen ORDER BY.
// The routines change the lines in place; the query that holds them reopens
// itself.  Fewer than eight lines are padded with empty lines.
void SQLAddWhere(QStringList& sql, const QString& condicao);
void SQLRemoveWhere(QStringList& sql);
void SQLSetOrder(QStringList& sql, const QString& colunas);
void SQLRemoveOrder(QStringList& sql);
void SQLRemoveWhereAndOrder(QStringList& sql);

// ---- The same routines on a query (its SQL lines) ----
// Changing the lines closes the query.  SQLAddWhere reopens when asked; on
// any error it puts the old text back (reopening when asked) and raises
// nothing.  SQLRemoveWhere reopens when asked; SQLSetOrder opens and
// refreshes; SQLRemoveOrder does not reopen.  SQLRemoveWhere and
// SQLRemoveOrder raise "SQLRemoveWhere\r..." / "SQLRemoveOrder\r...".
void SQLAddWhere(TQuery& query, const QString& condicao, bool reabrir);
void SQLRemoveWhere(TQuery& query, bool reabrir);
void SQLSetOrder(TQuery& query, const QString& colunas);
void SQLRemoveOrder(TQuery& query);
// SQLRemoveWhere without reopening, then SQLRemoveOrder (a form closing).
void SQLRemoveWhereAndOrder(TQuery& query);
QString SQLGetTableName(const TQuery& query);
std::int64_t SQLGetNextId(const TQuery& query);

// A new query on the connection with the SQL text, opened when asked.  The
// caller owns it (a form passes it to its own Qt parent with release()).
std::unique_ptr<TQuery> CriarQuery(QSqlDatabase conexao, const QString& sql, bool abrir);

// Saves the row a form edits: true at once when the query is neither
// editing nor inserting; the first required field left empty (auto-increment
// fields skipped) stops with "O campo <nome> está vazio!" ("Ação cancelada")
// and false; otherwise posts, and a failed post goes to TratarErroSalvar and
// gives false.  A column the server requires and the row left empty stops
// the same way, named as nomeDoCampo names it (the caption of the form's
// editor), else by the field's display name.  desfazer, when given, is
// called on a failed post before anything is shown (the form rolls its
// work back, so that no row stays locked while the refusal is read).
bool sttSalvar(TQuery& query, const std::function<QString(const QString& campo)>& nomeDoCampo = {},
               const std::function<void()>& desfazer = {});
// Asks "Deseja apagar o registro atual?" and deletes and refreshes on Yes;
// false on an empty table ("A tabela não possui registros.") or any error.
// A refused delete (other rows point at the row, another station changed
// it, the server refused) gives its reason in Portuguese in motivo, the
// server's text to the error log.
bool ApagarRegistro(TQuery& query, QString* motivo = nullptr);
// The name of the query's first auto-increment field; empty when none.
QString NomeCampoAutoInc(const TQuery& query);
// While inserting: an empty auto-increment field gets SQLGetNextId.  Any
// error is shown as "Provavelmene falta um campo autoInc" + CR + the error,
// captioned with the query's name.
void PreencherAutoInc(TQuery& query);

// Shows the program's message for a failed save ("Duplicate entry", "is not
// a valid date"); raises "Erro em sttSalvar.\r" + text for any other.
void TratarErroSalvar(const QString& erro);

// Sets/clears @IdUser and @User (bound values, no commit).
void DefinirUsuarioSessao(QSqlDatabase conexao, const QString& idUsuario, const QString& nomeUsuario);
void LimparUsuarioSessao(QSqlDatabase conexao);

// Gives the session the station's zone (the shop's), so that NOW(),
// CURDATE(), CURRENT_TIMESTAMP and the columns' defaults read the clock the
// station reads, whatever zone the server runs in.  The zone's name when the
// server knows it (its time-zone tables) and gives it the station's offset
// now, so the server itself follows a change of summer time and reads a
// TIMESTAMP of another season in its own offset; otherwise the station's
// offset now ("-03:00").  One statement.  Returns the station's offset it
// was given at; raises when the server took neither.
QString DefinirFusoDaSessao(QSqlDatabase conexao);
// Whether the station's offset has changed since DefinirFusoDaSessao gave
// the session `definido` (a change of summer time): a session on a fixed
// offset must then be given the zone again.
bool FusoDaSessaoVencido(const QString& definido);

// Why the database server cannot be reached on the connection, in
// Portuguese: the connection is closed (with the reason its last opening
// failed), the server does not answer at its address, its name is unknown,
// or the connection was lost.  The server is asked with "SELECT 1" when the
// connection is open.  Empty when the server answers.
QString MotivoServidorInacessivel(QSqlDatabase conexao);
// "Não foi possível acessar o servidor de banco de dados: " + motivo, and
// what to do.
QString MensagemServidorInacessivel(const QString& motivo);

// What a user reads, in Portuguese, when the server refused a connection of
// usuario to banco: a refused password, a database that does not exist, a
// database the user is not granted, a server that does not answer.  Empty
// for any other refusal (the server's text then goes to the error log).
QString MensagemErroConexao(const QSqlError& e, const QString& usuario, const QString& banco);

// 0 same version, 1 program newer (or nothing stored, or the check failed),
// 2 program older (after the warning), 3 like 1 on a secondary server whose
// MYSQL/VERSAO_BD is below versaoBD.  The program's version is
// VersaoDoArquivo of the executable unless one is given.
int VerificarVersaoBanco(const QString& grupo, QSqlDatabase conexao, int versaoBD,
                         const QString& versaoPrograma = QString());
// True when the server is 5.5 or newer; otherwise shows why and gives false.
bool VerificarVersaoMySQL(QSqlDatabase conexao);
// ---- Pictures of products and product groups (base64 of a JPEG file) ----
// Stores the file (at most 102400 bytes) as the one picture of the product
// or group, named after the file without special characters (50 at most);
// nothing is committed.  Raises "Informe o Caminho da Imagem." and
// "Tamanho da imagem excedeu 100 Kb."; a file that is not a JPEG picture raises too.
void GravarImagemProduto(const QString& id, const QString& arquivo, bool grupo, QSqlDatabase conexao);
// The JPEG bytes stored; empty when there are none.  Raises "Informe a ID.".
QByteArray CarregarImagemProduto(const QString& id, bool grupo, QSqlDatabase conexao);
// Removes the picture; nothing with an empty id.
void ApagarImagemProduto(const QString& id, bool grupo, QSqlDatabase conexao);

// The version text's leading digits and points ("5.5.62-log" gives "5.5.62").
QString NumeroDaVersao(const QString& versao);
