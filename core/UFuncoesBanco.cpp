/*
 * Runs the program's SQL on Qt connections and turns what the server refuses into Portuguese for
 * the user. Statements mostly go through ExecutarSQLPreparado, which throws with the text of
 * TextoDoErro; that function also counts deadlocks and remembers error texts per thread, and
 * RepetirAposImpasse and the message functions depend on this. Settings come from the thread's
 * current TConfigDaTarefa when it has read them, else from the table, and SetConfigs makes the
 * tasks forget what it writes. Reserved keys and connection openings sit in process-wide maps
 * behind mutexes; NovaSessao has to follow an opening of a connection, so that kept statements are
 * prepared again and old reserves dropped. The list-query routines treat a query's SQL as eight
 * lines with fixed places.
 */
#include "core/UFuncoesBanco.h"
#include "core/UTextoUsuario.h"

#include "core/Dialogos.h"
#include "core/UGetSerial.h"
#include "core/UQuery.h"
#include "core/UString.h"
#include "core/uSysErrors.h"
#include "voza/base/Exception.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>
#include <QtCore/QDateTime>
#include <QtCore/QUuid>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

namespace {


// A refused prepare or execute leaves as an Exception, so the callers go straight on to the rows.
void Executar(QSqlQuery& q, const QString& sql, const QVariantList& valores = {}) {
  ExecutarSQLPreparado(q, sql, valores);
}

// A closed connection fails here, before the driver is asked to prepare on it.
void ExigirAberta(const QSqlDatabase& conexao) {
  // Qt would report a closed connection with a driver text in English; this gives the user a plain
  // sentence instead.
  if (!conexao.isOpen()) throw Exception(QStringLiteral("Sem conexão com o banco de dados."));
}

// Sends COMMIT as a statement, so it ends a transaction whichever way it was begun, with
// everything the caller wrote in it.
void Commit(QSqlDatabase& conexao) {
  // Without an explicit transaction the driver runs in autocommit and there
  // is nothing to commit; with one open, COMMIT ends it.
  QSqlQuery q(conexao);
  if (!q.exec(QStringLiteral("COMMIT"))) throw Exception(TextoDoErro(q.lastError()));
}

// GetConfig binds both names in upper case and finds the column valor by name, since the column
// order of a SELECT * is the table's.
const QString kSelectConfig = QStringLiteral("SELECT * FROM configuracoes\nWHERE grupo= ?\n  AND chave= ?");

void Completar(QStringList& sql) {
  while (sql.size() < 8) sql << QString();
}

}  // namespace

// Takes the settings out as plain values. A Qt connection may be used just in the thread that
// created it, while these values can go to another thread and become a connection there through
// Criar.
TDadosConexao TDadosConexao::De(const QSqlDatabase& conexao) {
  TDadosConexao d;
  d.Driver = conexao.driverName();
  d.Host = conexao.hostName();
  d.Banco = conexao.databaseName();
  d.Usuario = conexao.userName();
  d.Senha = conexao.password();
  d.Opcoes = conexao.connectOptions();
  d.Porta = conexao.port();
  d.Precisao = conexao.numericalPrecisionPolicy();
  return d;
}

// Registers the connection under the name but does not open it. Qt replaces a connection already
// registered under the same name, so the name has to be unique among those in use.
QSqlDatabase TDadosConexao::Criar(const QString& nome) const {
  QSqlDatabase db = QSqlDatabase::addDatabase(Driver, nome);
  db.setHostName(Host);
  db.setPort(Porta);
  db.setDatabaseName(Banco);
  db.setUserName(Usuario);
  db.setPassword(Senha);
  db.setConnectOptions(Opcoes);
  db.setNumericalPrecisionPolicy(Precisao);
  return db;
}

TConexaoDaLinha::TConexaoDaLinha(const TDadosConexao& dados, const QString& prefixo) {
  // The counter is shared by all threads and atomic, so two of them cannot get the same name:
  // prefix "x" gives "x_0", then "x_1".
  static std::atomic<int> contador{0};
  fNome = prefixo + QLatin1Char('_') + QString::number(contador++);
  // The handle returned is dropped at once; Qt's registry keeps the connection and Db() fetches it
  // by name. It is still closed at this point.
  dados.Criar(fNome);
}

// Must run in the thread that built the object, as the connection belongs to it. Queries made on
// the connection have to be gone by then.
TConexaoDaLinha::~TConexaoDaLinha() {
  {
    // The inner block ends this handle's life before removeDatabase; with a copy still alive, Qt
    // warns that the connection is in use and its queries stop working.
    QSqlDatabase db = Db();
    db.close();
  }
  QSqlDatabase::removeDatabase(fNome);
}

// The false keeps Qt from opening the connection as a side effect of the lookup: opening it, and
// handling a failure, stays with the caller.
QSqlDatabase TConexaoDaLinha::Db() const { return QSqlDatabase::database(fNome, false); }

namespace {
// Deadlocks that TextoDoErro has seen on this thread. It is not reset: a reader compares the
// values before and after a piece of work.
thread_local int impassesDaLinha = 0;

// The server's texts TextoDoErro gave last on this thread, with their
// codes: a text passed on by an object that names no database error is
// still known as one, and of what kind.
struct TErroRecente {
  // The text exactly as TextoDoErro returned it, since it is later searched for inside longer
  // messages. Empty in a slot not used yet.
  QString Texto;
  // The server's or client's error number as text, as the driver gives it.
  QString Codigo;
};
// Size of the ring: a 17th different error takes the place of the first, whose text is from then
// on no longer recognised.
constexpr int kErrosRecentes = 16;
thread_local TErroRecente errosRecentes[kErrosRecentes];
thread_local int proximoErroRecente = 0;

// Remembers a text once per code. A repeated error keeps its old slot and does not become newer in
// the ring.
void GuardarErroRecente(const QString& texto, const QString& codigo) {
  // Recognition works by finding the text inside a message, and a very short text would turn up in
  // unrelated messages by chance.
  if (texto.trimmed().size() < 8) return;
  for (const TErroRecente& r : errosRecentes)
    if (r.Texto == texto && r.Codigo == codigo) return;
  errosRecentes[proximoErroRecente] = {texto, codigo};
  proximoErroRecente = (proximoErroRecente + 1) % kErrosRecentes;
}

// The recent server error whose text the message holds; null when none.
const TErroRecente* ErroRecenteEm(const QString& mensagem) {
  // The longest match wins, because a short stored text may be part of a longer one that fits the
  // message better. The pointer looks into the thread's ring, so it should be used before another
  // error is stored, which may overwrite the slot.
  const TErroRecente* achado = nullptr;
  for (const TErroRecente& r : errosRecentes)
    if (!r.Texto.isEmpty() && mensagem.contains(r.Texto) && (!achado || r.Texto.size() > achado->Texto.size()))
      achado = &r;
  return achado;
}

// Tells the kind from the number alone. An empty or non-numeric code becomes 0 and ends in
// trNenhuma, which here means "ask the text". The deadlock code 1213 also goes that way and is
// recognised by its words.
TTipoRecusa TipoPeloCodigo(const QString& codigo) {
  switch (codigo.toInt()) {
    case 1461:
      return TTipoRecusa::trLimite;
    case 1205:  // ER_LOCK_WAIT_TIMEOUT: a row, or a table (lock_wait_timeout)
      return TTipoRecusa::trEspera;
    case 1053:  // server shutdown in progress
    case 1927:  // connection killed
    case 4031:  // the server ended an idle transaction's session
    // From here on the client library's own codes, raised on the station when it cannot reach the
    // server or loses it.
    case 2002:
    case 2003:
    case 2005:
    case 2006:
    case 2013:
    case 2026:
    case 2055:
      return TTipoRecusa::trPerdida;
    case 1021:  // ER_DISK_FULL
    case 1114:  // ER_RECORD_FILE_FULL
      return TTipoRecusa::trDiscoCheio;
    default:
      return TTipoRecusa::trNenhuma;
  }
}

// The kind a server text tells by its words, for a text whose code is not known.
TTipoRecusa TipoPeloTexto(const QString& texto) {
  // Compiled once and shared by the threads. The \b after 28 keeps a longer number such as "errno:
  // 280" from passing for a full disk.
  static const QRegularExpression disco(
      QStringLiteral("Disk (got |is )?full|No space left on device|errno: 28\\b|Errcode: 28\\b|error 28\\b|The table '[^']*' is full"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression perdida(
      QStringLiteral("Lost connection to (MySQL )?server|server has gone away|Can't connect to|Server shutdown in "
                     "progress|Connection was killed"),
      QRegularExpression::CaseInsensitiveOption);
  // A deadlock counts as waiting for another station: for the user both mean that somebody else
  // holds the rows and that trying again helps.
  if (texto.contains(QLatin1String("Lock wait timeout exceeded")) || texto.contains(QLatin1String("Deadlock found")))
    return TTipoRecusa::trEspera;
  if (disco.match(texto).hasMatch()) return TTipoRecusa::trDiscoCheio;
  if (perdida.match(texto).hasMatch()) return TTipoRecusa::trPerdida;
  return TTipoRecusa::trNenhuma;
}

// The code decides first and the words second. Example: 1213 with "Deadlock found ..." has no kind
// by code and becomes trEspera by text. What neither knows becomes trValores, so the result is
// never trNenhuma: call it just for a text known to be a server error.
TTipoRecusa TipoDoErro(const QString& texto, const QString& codigo) {
  const TTipoRecusa porCodigo = TipoPeloCodigo(codigo);
  if (porCodigo != TTipoRecusa::trNenhuma) return porCodigo;
  // A storage engine's error carries the system's code in its text ("Got
  // error 28 from storage engine").
  const TTipoRecusa porTexto = TipoPeloTexto(texto);
  return porTexto == TTipoRecusa::trNenhuma ? TTipoRecusa::trValores : porTexto;
}
}  // namespace

// 1213 is the server's deadlock error; the server has then already rolled back the whole
// transaction, not just the statement.
bool Impasse(const QSqlError& e) { return e.nativeErrorCode() == QLatin1String("1213"); }

// Meaningful as the difference between two readings on the same thread.
int ImpassesDaLinha() { return impassesDaLinha; }

// Runs the attempt again while it ends in a deadlock. True means that the last allowed attempt
// also ended in one; false means that no retry is due, not that the work succeeded, so the attempt
// has to report its own result. With vezes = 3, desfazer runs after attempts 1 and 2 and not after
// the third. A vezes below 1 still gives one attempt.
bool RepetirAposImpasse(QSqlDatabase conexao, int vezes, const std::function<bool()>& tentativa,
                        const std::function<void()>& desfazer) {
  for (int n = 1;; ++n) {
    // A deadlock is noticed through this count, so the attempt must pass its database errors
    // through TextoDoErro, as ExecutarSQLPreparado does; one that it swallows unread is taken for
    // an ordinary refusal.
    const int antes = impassesDaLinha;
    try {
      if (tentativa()) return false;
      // A refusal without a deadlock returns with the transaction as the attempt left it: ending
      // it is the caller's part.
      if (impassesDaLinha == antes) return false;
    } catch (const std::exception&) {
      if (conexao.isOpen()) conexao.rollback();
      // Any other error goes on to the caller as it was thrown, after the rollback above.
      if (impassesDaLinha == antes) throw;
    }
    // Needed for the attempt that reported its deadlock by returning false: the next attempt must
    // start outside the old transaction.
    if (conexao.isOpen()) conexao.rollback();
    if (n >= vezes) return true;
    // Lets the caller put its own memory back to what it was before the attempt; the rollback
    // restored the database alone.
    if (desfazer) desfazer();
  }
}

// More than a getter: it counts a deadlock and stores the text for later recognition, both on this
// thread. Reading the same deadlock twice counts it twice, which RepetirAposImpasse does not mind,
// as it looks for any change.
QString TextoDoErro(const QSqlError& e) {
  if (Impasse(e)) ++impassesDaLinha;
  const QString t = e.databaseText();
  // The driver's text comes first because it holds the server's words without Qt's additions;
  // errors raised by Qt itself may leave it empty.
  const QString texto = t.isEmpty() ? e.text() : t;
  if (e.isValid()) GuardarErroRecente(texto, e.nativeErrorCode());
  return texto;
}

// Classifies without counting or storing, so it can be asked any number of times. trNenhuma means
// that there was no error at all.
TTipoRecusa TipoDaRecusa(const QSqlError& e) {
  if (!e.isValid()) return TTipoRecusa::trNenhuma;
  const QString t = e.databaseText();
  return TipoDoErro(t.isEmpty() ? e.text() : t, e.nativeErrorCode());
}

// A NULL column reads as a default Currency, so a caller that must tell NULL from a stored value
// has to look at the QVariant itself.
Currency MoedaDoBanco(const QVariant& v) {
  if (v.isNull()) return Currency();
  // A column the driver gave as a floating-point number: its text may be in
  // exponent form ("1e+05" for 100000), which is no stored text.
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return Currency::FromDoubleHalfEven(v.toDouble());
  // Decimal columns that come as text are parsed from their digits, with no binary floating point
  // in between.
  return Currency::FromString(v.toString());
}

namespace {
// One shared text, because it also serves as a mark: MensagemRecusaDoServidor looks for it inside
// a message to know that the refusal was logged before.
const QString& LimiteDeConsultas() {
  static const QString t = QStringLiteral(
      "O servidor do banco de dados não aceitou preparar mais uma consulta: ele chegou ao limite de "
      "consultas preparadas abertas ao mesmo tempo por todas as estações (max_prepared_stmt_count).\r"
      "Feche as telas que não estiver usando, nesta e nas outras estações, e tente novamente. Se "
      "acontecer de novo, peça ao administrador do servidor MySQL que aumente esse limite.");
  return t;
}
}  // namespace

// Has words for the limit of prepared statements alone. For any other error it returns an empty
// text, and the caller falls back on TextoDoErro.
QString MensagemRecusaDoServidor(const QSqlError& e) {
  // ER_MAX_PREPARED_STMT_COUNT_REACHED
  if (e.nativeErrorCode() != QLatin1String("1461")) return {};
  GravarLogErro(QStringLiteral("Servidor do banco de dados: ") + TextoDoErro(e));
  return LimiteDeConsultas();
}

namespace {
// The default branch holds the words for trValores, and trNenhuma would get them too, so callers
// rule that one out first.
QString PalavrasDaRecusa(TTipoRecusa tipo) {
  switch (tipo) {
    case TTipoRecusa::trLimite:
      return LimiteDeConsultas();
    case TTipoRecusa::trEspera:
      return QStringLiteral("Outra estação está usando agora o que esta operação precisa (um produto, o caixa ou a "
                            "numeração das notas), e o banco de dados não esperou mais. Aguarde um momento e tente de "
                            "novo.");
    case TTipoRecusa::trPerdida:
      return QStringLiteral("A conexão com o servidor do banco de dados foi perdida e está sendo restabelecida; nada "
                            "foi gravado. Aguarde um momento e tente de novo.");
    case TTipoRecusa::trDiscoCheio:
      return QStringLiteral("O servidor do banco de dados não consegue gravar: o disco dele está cheio. Peça ao "
                            "responsável pelo servidor que libere espaço no disco e tente de novo.");
    default:
      return QStringLiteral("O banco de dados recusou a gravação. Confira os valores e tente de novo; se acontecer de "
                            "novo, chame o suporte: o motivo ficou no registro de erros do sistema.");
  }
}
}  // namespace

// For an error known just by its message. Returns an empty text when nothing in it points to the
// server, so the caller can show the message as it is; otherwise it logs the message and returns
// oQueFalhou, a line break and the user's words.
QString MensagemRecusaDoServidor(const QString& erro, const QString& oQueFalhou) {
  // Logged already when it was made.
  if (erro.contains(LimiteDeConsultas())) return oQueFalhou + QLatin1Char('\r') + LimiteDeConsultas();
  // A remembered error is preferred because its code is known too. The mark "SQL Error: " alone
  // leaves the kind to be told from the words.
  TTipoRecusa tipo = TTipoRecusa::trNenhuma;
  if (const TErroRecente* recente = ErroRecenteEm(erro))
    tipo = TipoDoErro(recente->Texto, recente->Codigo);
  else if (erro.contains(QLatin1String("SQL Error: ")))
    tipo = TipoDoErro(erro, QString());
  if (tipo == TTipoRecusa::trNenhuma) return {};
  GravarLogErro(QStringLiteral("Servidor do banco de dados: ") + erro);
  return oQueFalhou + QLatin1Char('\r') + PalavrasDaRecusa(tipo);
}

namespace {
// A recent server error in the server's own words: not a trigger's SIGNAL
// (1644), whose text the shop's schema wrote for the user.
const TErroRecente* PalavrasDoServidorEm(const QString& texto) {
  const TErroRecente* r = ErroRecenteEm(texto);
  return r && r->Codigo != QLatin1String("1644") ? r : nullptr;
}
}  // namespace

// Replaces the server's words line by line and keeps the program's own. Example: "Falha ao gravar.
// SQL Error: Lost connection to server" becomes the line "Falha ao gravar." followed by the
// sentence of trPerdida. A text with nothing of the server comes back untouched, its line breaks
// included; a changed one is joined with "\r".
QString SemTextoDoServidor(const QString& texto) {
  if (!texto.contains(QLatin1String("SQL Error: ")) && !PalavrasDoServidorEm(texto)) return texto;
  // "\r\n" stands first so that the pair counts as one break and leaves no empty line.
  static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
  QStringList linhas = texto.split(quebra);
  QStringList r;
  for (QString& linha : linhas) {
    // The server's words: after "SQL Error: ", or a text the server gave a
    // moment ago; what came before them on the line is the program's own.
    const TErroRecente* recente = PalavrasDoServidorEm(linha);
    const TErroRecente* qualquer = ErroRecenteEm(linha);
    // A line that holds a trigger's SIGNAL text (found by ErroRecenteEm but refused by
    // PalavrasDoServidorEm) stays whole, even behind the mark "SQL Error: ", as its words are
    // meant for the user.
    qsizetype inicio = qualquer && !recente ? -1 : linha.indexOf(QLatin1String("SQL Error: "));
    if (inicio < 0 && recente) inicio = linha.indexOf(recente->Texto);
    if (inicio >= 0) {
      const QString antes = linha.left(inicio).trimmed();
      if (!antes.isEmpty()) r << antes;
      // With no remembered error, the whole line is judged by its words, and what they do not tell
      // becomes the general refusal.
      linha = PalavrasDaRecusa(recente ? TipoDoErro(recente->Texto, recente->Codigo) : TipoDoErro(linha, QString()));
    }
    // Two server lines in a row of the same kind turn into the same sentence; the second is
    // dropped.
    if (r.isEmpty() || r.last() != linha) r << linha;
  }
  return r.join(QLatin1Char('\r'));
}

// Asks the server now instead of judging by the old error: MotivoServidorInacessivel sends a small
// query. An empty result means that no lost connection was found, so erro has to be explained some
// other way.
QString MensagemConexaoPerdida(QSqlDatabase conexao, const QString& erro, const QString& oQueFalhou) {
  const QString motivo = MotivoServidorInacessivel(conexao);
  if (motivo.isEmpty()) return {};
  GravarLogErro(QStringLiteral("Servidor do banco de dados: ") + motivo + (erro.isEmpty() ? QString() : QStringLiteral(": ") + erro));
  return oQueFalhou + QLatin1Char('\r') + PalavrasDaRecusa(TTipoRecusa::trPerdida);
}

// The values fill the question marks in order, one for each. On return the query stands before its
// first row.
void ExecutarSQLPreparado(QSqlQuery& q, const QString& sql, const QVariantList& valores) {
  if (!q.prepare(sql)) {
    // A refusal to prepare may be the server's limit of open statements, which has words of its
    // own for the user.
    const QString recusa = MensagemRecusaDoServidor(q.lastError());
    throw Exception(recusa.isEmpty() ? TextoDoErro(q.lastError()) : recusa);
  }
  for (const QVariant& v : valores) q.addBindValue(v);
  if (!q.exec()) throw Exception(TextoDoErro(q.lastError()));
}

// SHA-256 over the rows, for finding out whether they changed between two readings. The order of
// the rows counts, so a query that may give several needs an ORDER BY. No rows give the digest of
// empty input, not an empty array.
QByteArray RetratoDasLinhas(QSqlDatabase conexao, const QString& sql, const QVariantList& valores) {
  QSqlQuery q(conexao);
  q.setForwardOnly(true);
  // Decimals then come as text with all their digits; as doubles, two different values could read
  // alike.
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  ExecutarSQLPreparado(q, sql, valores);
  QCryptographicHash h(QCryptographicHash::Sha256);
  while (q.next()) {
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) {
      // A change in this column alone does not count as a change of the row.
      if (r.fieldName(i).compare(QLatin1String("alterado"), Qt::CaseInsensitive) == 0) continue;
      const QVariant v = q.value(i);
      // The mark in front of each value separates the columns and keeps NULL apart from an empty
      // text.
      h.addData(v.isNull() ? QByteArrayView("\x01N") : QByteArrayView("\x01V"));
      // Binary columns go in byte by byte; turned into text first, different bytes could end up
      // the same.
      if (!v.isNull()) h.addData((v.metaType().id() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8()));
    }
    // Closes the row, so that the same values divided differently among rows give another digest.
    h.addData(QByteArrayView("\x02"));
  }
  return h.result();
}

// Two digests of 32 bytes one after the other, the document's row and then its lines, so a line
// added, removed or changed shows as well. The names of tables and columns go into the SQL text,
// as they cannot be bound, and must be names the program itself chose.
QByteArray RetratoDoDocumento(QSqlDatabase conexao, const QString& tabela, const QString& tabelaLinhas,
                              const QString& coluna, const QString& ordem, const QVariant& id, bool travar) {
  // The row locks last until the transaction ends; without one open they are released as soon as
  // each SELECT is done.
  const QString trava = travar ? QStringLiteral(" FOR UPDATE") : QString();
  return RetratoDasLinhas(conexao, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(tabela, coluna) + trava, {id}) +
         RetratoDasLinhas(conexao,
                          QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3").arg(tabelaLinhas, coluna, ordem) + trava,
                          {id});
}

// ---- The session a connection has now ----

namespace {
// Guards the map of openings below; both SessaoDaConexao and NovaSessao hold it while they touch
// the map.
std::mutex& TravaDasSessoes() {
  static std::mutex m;
  return m;
}
// How many times NovaSessao was called per connection name. Allocated and not freed, so that a
// connection still used while the program exits finds it.
std::map<QString, quint64>& AberturasDasConexoes() {
  static auto* a = new std::map<QString, quint64>;
  return *a;
}
// Gives the address of the client's session object, for comparison and not for use. The driver's
// handle is a QVariant holding a pointer, hence the one dereference of its data. Null for a closed
// connection or a driver without a handle.
const void* HandleDoCliente(const QSqlDatabase& db) {
  const QSqlDriver* d = db.driver();
  if (!d || !db.isOpen()) return nullptr;
  const QVariant h = d->handle();
  return h.isValid() && h.constData() ? *static_cast<void* const*>(h.constData()) : nullptr;
}
// The failure of a kept statement that says it belongs to a session that is
// no longer the connection's (the server forgot it: 1243; the client's
// handle of a closed session: 2006, 2013, 2056) while the session answers:
// it never reached the server.
bool DeOutraSessao(const QSqlError& erro, QSqlDatabase& conexao) {
  // Looks at the code first: for an error of any other kind the answer is no, without a round trip
  // to the server.
  const QString codigo = erro.nativeErrorCode();
  // The columns of its result changed since it was prepared (a read: no
  // row was read through it).
  if (codigo == QLatin1String("2057")) return true;
  if (codigo != QLatin1String("1243") && codigo != QLatin1String("2013") && codigo != QLatin1String("2006") &&
      codigo != QLatin1String("2056"))
    return false;
  if (!conexao.isOpen()) return false;
  // A query of its own, so the failed statement's error stays readable. An answer means that the
  // connection works and just the kept statement is stale; no answer means that the connection
  // itself is lost and preparing again would not help.
  QSqlQuery sonda(conexao);
  return sonda.exec(QStringLiteral("DO 0"));
}
}  // namespace

// Identifies a session by two things together: a new session may be allocated at the address of
// the old one, and then the count of openings still differs. A connection that NovaSessao was not
// told about counts 0.
TSessaoConexao SessaoDaConexao(const QSqlDatabase& conexao) {
  TSessaoConexao s;
  s.Handle = HandleDoCliente(conexao);
  std::lock_guard<std::mutex> trava(TravaDasSessoes());
  const auto it = AberturasDasConexoes().find(conexao.connectionName());
  s.Abertura = it == AberturasDasConexoes().end() ? 0 : it->second;
  return s;
}

// Frees the statement; the next Preparar with a connection and an SQL makes a new one, even for
// the same text.
void TConsultaMantida::Esquecer() {
  fQ.reset();
  fSql.clear();
}

void TConsultaMantida::Preparar() {
  // The old statement goes first, so the server does not hold both at once against its limit.
  fQ.reset();
  auto q = std::make_unique<QSqlQuery>(fConexao);
  // Both options are set before prepare so that they hold from the first execution on.
  q->setForwardOnly(fSoParaFrente);
  q->setNumericalPrecisionPolicy(fPrecisao);
  if (!q->prepare(fSql)) {
    const QString recusa = MensagemRecusaDoServidor(q->lastError());
    throw Exception(recusa.isEmpty() ? TextoDoErro(q->lastError()) : recusa);
  }
  // Remembers the session the statement was prepared in, for later comparison. fQ is filled just
  // after a success: when the prepare fails it stays empty and Executar refuses to run.
  fSessao = SessaoDaConexao(fConexao);
  fQ = std::move(q);
}

QSqlQuery& TConsultaMantida::Preparar(QSqlDatabase conexao, const QString& sql) {
  // The kept statement is used again when the text, the connection's name and the session are all
  // the same. Without a handle the session cannot be recognised, so the statement is prepared anew
  // each time. The reference returned is good until the next preparation or Esquecer.
  const bool mesma = fQ && fSql == sql && fNomeConexao == conexao.connectionName() &&
                     SessaoDaConexao(conexao) == fSessao && fSessao.Handle;
  if (!mesma) {
    fConexao = conexao;
    fNomeConexao = conexao.connectionName();
    fSql = sql;
    Preparar();
  }
  return *fQ;
}

// Runs the prepared statement and, when it proves to belong to an earlier session, prepares it
// again and runs it once more. A second failure is thrown, so there is no endless repetition.
QSqlQuery& TConsultaMantida::Executar() {
  if (!fQ) throw Exception(QStringLiteral("Consulta não preparada."));
  if (fQ->exec()) return *fQ;
  const QSqlError erro = fQ->lastError();
  if (!DeOutraSessao(erro, fConexao)) throw Exception(TextoDoErro(erro));
  // Taken before Preparar, which destroys the query that holds them.
  const QVariantList valores = fQ->boundValues();
  Preparar();
  for (int i = 0; i < valores.size(); ++i) fQ->bindValue(i, valores[i]);
  if (!fQ->exec()) throw Exception(TextoDoErro(fQ->lastError()));
  return *fQ;
}

QSqlQuery& TConsultaMantida::Executar(QSqlDatabase conexao, const QString& sql, const QVariantList& valores) {
  QSqlQuery& q = Preparar(conexao, sql);
  // Bound by position, writing over the values of the run before. The list must have one value for
  // each question mark, as a kept query also keeps what was bound earlier.
  for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores[i]);
  return Executar();
}

// The padrao is returned for a missing row and for a NULL value; a stored empty text is a value
// and comes back empty. Failures are thrown with "Erro GetConfig." in front.
QVariant GetConfig(const QString& grupo, const QString& chave, const QVariant& padrao, QSqlDatabase conexao) {
  // The task's settings, read together beforehand, save a query here.
  if (QVariant lido; TConfigDaTarefa::Responder(conexao, grupo, chave, padrao, lido)) return lido;
  try {
    ExigirAberta(conexao);
    QSqlQuery q(conexao);
    Executar(q, kSelectConfig, {grupo.toUpper(), chave.toUpper()});
    if (!q.next()) return padrao;
    const QVariant v = q.value(q.record().indexOf(QStringLiteral("valor")));
    return v.isNull() ? padrao : v;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("Erro GetConfig."), e));
  }
}

// The server compares lock names in full, so whoever takes the lock and whoever asks for it must
// both build the name here. Lower case makes "Loja" and "loja" one lock. The prefix takes 13 of
// the 64 characters and leaves 51 for the database's name.
QString NomeBloqueioRestore(const QString& banco) {
  return (QStringLiteral("tarv.restore.") + banco.toLower()).left(64);
}

// Two signs are looked at: the named lock, which disappears with the session that holds it, and
// the row in configuracoes, which stays until RetirarMarcaRestore removes it, even after a restore
// that was cut short.
bool BancoEmRestore(QSqlDatabase conexao) {
  ExigirAberta(conexao);
  QSqlQuery q(conexao);
  Executar(q, QStringLiteral("SELECT IS_USED_LOCK(?) IS NOT NULL OR EXISTS (SELECT 1 FROM configuracoes WHERE grupo = ? "
                             "AND chave = ?)"),
           {NomeBloqueioRestore(conexao.databaseName()), kGrupoRestore, kChaveRestore});
  return q.next() && q.value(0).toInt() != 0;
}

QString MensagemRestoreEmAndamento(const QString& banco) {
  return QStringLiteral("Venda não gravada: restore em andamento no banco de dados \"%1\".\r"
                        "Aguarde o fim do restore e faça a venda novamente.")
      .arg(banco);
}

// Works as NomeBloqueioRestore does; this prefix takes 17 characters and leaves 47 for the
// database's name.
QString NomeBloqueioAtualizacao(const QString& banco) {
  return (QStringLiteral("tarv.atualizacao.") + banco.toLower()).left(64);
}

namespace {
// The row every sale holds a shared lock on while it is stored.
const QString kLinhaDaVenda = QStringLiteral("FROM configuracoes WHERE grupo = 'MYSQL' AND chave = 'VERSAO_BD'");
}  // namespace

// Empty means that the sale may go on. Must be called inside the sale's transaction: the shared
// lock taken here then lasts until the sale is stored, and EsperarVendasEmCurso waits for it.
// Outside a transaction the lock would end with its statement.
QString MotivoBancoSemVendas(QSqlDatabase conexao, bool cancelamento) {
  ExigirAberta(conexao);
  QSqlQuery q(conexao);
  // The row first: an upgrade whose lock is not taken yet when the lock is
  // looked at below waits for this sale.
  Executar(q, QStringLiteral("SELECT COUNT(*) ") + kLinhaDaVenda + QStringLiteral(" LOCK IN SHARE MODE"), {});
  // Column 0 tells of a restore, by lock or by mark, and column 1 of an upgrade. When both are
  // true, the restore is the one named.
  Executar(q, QStringLiteral("SELECT IS_USED_LOCK(?) IS NOT NULL OR EXISTS (SELECT 1 FROM configuracoes WHERE grupo = ? "
                             "AND chave = ?), IS_USED_LOCK(?) IS NOT NULL"),
           {NomeBloqueioRestore(conexao.databaseName()), kGrupoRestore, kChaveRestore,
            NomeBloqueioAtualizacao(conexao.databaseName())});
  if (!q.next()) return {};
  const QString banco = conexao.databaseName();
  if (cancelamento && (q.value(0).toInt() != 0 || q.value(1).toInt() != 0))
    return QStringLiteral("Venda não cancelada: o banco de dados \"%1\" está sendo %2.\rNada foi alterado: aguarde "
                          "o fim e cancele a venda novamente.")
        .arg(banco, q.value(0).toInt() != 0 ? QStringLiteral("restaurado de um backup")
                                            : QStringLiteral("atualizado para a nova versão do programa por outra "
                                                             "estação"));
  if (q.value(0).toInt() != 0) return MensagemRestoreEmAndamento(banco);
  if (q.value(1).toInt() != 0)
    return QStringLiteral("Venda não gravada: o banco de dados \"%1\" está sendo atualizado para a nova versão do "
                          "programa por outra estação.\rA venda continua na tela: aguarde o fim da atualização e "
                          "finalize a venda novamente.")
        .arg(banco);
  return {};
}

// Waits until the sales holding the shared lock on the row have ended. True means that none is
// left, false that the wait ran out or failed. It holds nothing back afterwards, so the caller
// must already own the named lock that makes MotivoBancoSemVendas turn new sales away.
bool EsperarVendasEmCurso(QSqlDatabase sessao, const QString& banco, int espera) {
  QSqlQuery q(sessao);
  // In seconds, at least 1. The session keeps this timeout after the function returns.
  if (!q.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(std::max(1, espera)))) return false;
  const bool ok = q.exec(QStringLiteral("SELECT COUNT(*) FROM %1.configuracoes WHERE grupo = 'MYSQL' AND chave = "
                                        "'VERSAO_BD' FOR UPDATE")
                             .arg(EntreCrases(banco)));
  // A database (or settings table) not built yet has no sale either.
  const QString codigo = ok ? QString() : q.lastError().nativeErrorCode();
  // The error code is read above, before this statement replaces the query's last error. ROLLBACK
  // releases the row at once, and it would also undo any open work of the session, so the caller
  // should have none.
  q.exec(QStringLiteral("ROLLBACK"));
  // 1049 is an unknown database and 1146 a missing table.
  return ok || codigo == QLatin1String("1049") || codigo == QLatin1String("1146");
}

void RetirarMarcaRestore(QSqlDatabase conexao) {
  ExigirAberta(conexao);
  QSqlQuery q(conexao);
  // The mark belongs to this server alone: no replication trigger copies it.
  Executar(q, QStringLiteral("SET @tarv_exec_trigger = @exec_trigger, @exec_trigger = 0"));
  // The error is kept as text and thrown later, so that the next statement puts @exec_trigger back
  // even when the DELETE fails. Otherwise the session would go on with the triggers' switch at 0.
  QString erro;
  if (!q.exec(QStringLiteral("DELETE FROM configuracoes WHERE grupo = '%1' AND chave = '%2'")
                  .arg(kGrupoRestore, kChaveRestore)))
    erro = TextoDoErro(q.lastError());
  q.exec(QStringLiteral("SET @exec_trigger = @tarv_exec_trigger"));
  if (!erro.isEmpty()) throw Exception(erro);
  Commit(conexao);
}

// Makes "GRUPO\nCHAVE": ("Mysql", "idserv") gives "MYSQL\nIDSERV". The line break keeps ("AB",
// "C") and ("A", "BC") apart. Reading and looking up must both go through here, so that the
// spelling of a name does not matter.
QString TConfigLidas::Chave(const QString& grupo, const QString& chave) {
  // The names are plain ASCII but for rare exceptions: upper-cased in one
  // pass into the key, without the Unicode tables.
  QString k(grupo.size() + 1 + chave.size(), Qt::Uninitialized);
  QChar* d = k.data();
  const auto copiar = [&d](const QString& t) {
    for (const QChar c : t) {
      const char16_t u = c.unicode();
      // One character outside ASCII gives up the quick way; the half-filled k is then dropped and
      // the key made with toUpper.
      if (u >= 0x80) return false;
      *d++ = QChar(char16_t(u >= u'a' && u <= u'z' ? u - (u'a' - u'A') : u));
    }
    return true;
  };
  // The && keeps the order: the group is copied, then the line break written, then the name
  // copied, all through the same pointer d.
  const bool ascii = copiar(grupo) && ((*d++ = QLatin1Char('\n')), copiar(chave));
  if (!ascii) return grupo.toUpper() + QLatin1Char('\n') + chave.toUpper();
  return k;
}

// Reads many settings in one query. An empty list returns at once, without a look at the
// connection.
TConfigLidas TConfigLidas::Ler(QSqlDatabase conexao, const QList<std::pair<QString, QString>>& chaves) {
  TConfigLidas c;
  if (chaves.isEmpty()) return c;
  try {
    ExigirAberta(conexao);
    QString sql = QStringLiteral("SELECT grupo, chave, valor FROM configuracoes\nWHERE ");
    QVariantList valores;
    for (qsizetype i = 0; i < chaves.size(); ++i) {
      if (i > 0) sql += QStringLiteral("\n   OR ");
      sql += QStringLiteral("(grupo = ? AND chave = ?)");
      valores << chaves[i].first.toUpper() << chaves[i].second.toUpper();
      // Entered as null before the query runs, so a setting without a row also counts as read:
      // Lida is true and Valor gives the padrao, with no second query for it.
      c.fValores.insert(Chave(chaves[i].first, chaves[i].second), QVariant());
    }
    QSqlQuery q(conexao);
    q.setForwardOnly(true);
    Executar(q, sql, valores);
    while (q.next()) {
      const QString k = Chave(q.value(0).toString(), q.value(1).toString());
      // The database may compare names more loosely than Chave does; a row whose key was not asked
      // for is left out.
      if (c.fValores.contains(k)) c.fValores[k] = q.value(2);
    }
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("Erro GetConfig."), e));
  }
  return c;
}

bool TConfigLidas::Lida(const QString& grupo, const QString& chave) const {
  return fValores.contains(Chave(grupo, chave));
}

// Gives the padrao for a missing row, a NULL and a setting that was not read at all; Lida tells
// the last case from the others.
QVariant TConfigLidas::Valor(const QString& grupo, const QString& chave, const QVariant& padrao) const {
  const QVariant v = fValores.value(Chave(grupo, chave));
  return v.isNull() ? padrao : v;
}

void TConfigLidas::Esquecer(const QString& grupo, const QString& chave) { fValores.remove(Chave(grupo, chave)); }

namespace {
// The innermost task alive on this thread; the outer ones hang behind it through fAnterior.
thread_local TConfigDaTarefa* tConfigDaTarefa = nullptr;
}  // namespace

// Becomes the thread's current task until destroyed. Tasks must end in the reverse order of their
// making and on the same thread, as the destructor simply puts the earlier one back.
TConfigDaTarefa::TConfigDaTarefa(QSqlDatabase conexao, const QList<std::pair<QString, QString>>& chaves)
    : fConexao(conexao.connectionName()), fAnterior(tConfigDaTarefa) {
  try {
    fLidas = TConfigLidas::Ler(conexao, chaves);
  } catch (const std::exception&) {
    // Nothing read: each setting is read when asked for, and fails there as it would.
  }
  tConfigDaTarefa = this;
}

TConfigDaTarefa::~TConfigDaTarefa() { tConfigDaTarefa = fAnterior; }

// Asks the innermost task alone. False, with valor untouched, sends GetConfig to the table: no
// task, another connection, or a setting the task did not read or has forgotten.
bool TConfigDaTarefa::Responder(const QSqlDatabase& conexao, const QString& grupo, const QString& chave,
                                const QVariant& padrao, QVariant& valor) {
  const TConfigDaTarefa* t = tConfigDaTarefa;
  if (!t || t->fConexao != conexao.connectionName() || !t->fLidas.Lida(grupo, chave)) return false;
  valor = t->fLidas.Valor(grupo, chave, padrao);
  return true;
}

void TConfigDaTarefa::Esquecer(const QSqlDatabase& conexao, const QString& grupo, const QString& chave) {
  // Goes through the outer tasks too: each becomes the current one again when the inner ends, and
  // would then answer with the old value.
  for (TConfigDaTarefa* t = tConfigDaTarefa; t; t = t->fAnterior)
    if (t->fConexao == conexao.connectionName()) t->fLidas.Esquecer(grupo, chave);
}

namespace {
// An empty value is stored as an empty text: the column does not take
// NULL, and a null QString would reach the server as NULL.
QVariant ValorDeConfig(const QVariant& valor) {
  const QString texto = valor.toString();
  return texto.isNull() ? QStringLiteral("") : texto;
}
}  // namespace

void SetConfig(const QString& grupo, const QString& chave, const QVariant& valor, bool commit, QSqlDatabase conexao) {
  SetConfigs({TConfigValor{grupo, chave, valor}}, commit, conexao);
}

// Writes all the settings in one statement. With the same setting twice in the list, the later
// value stays. An empty list does nothing, not even the commit.
void SetConfigs(const QList<TConfigValor>& valores, bool commit, QSqlDatabase conexao) {
  if (valores.isEmpty()) return;
  // Forgotten before the write, so whether it succeeds or fails the next GetConfig asks the table.
  for (const TConfigValor& v : valores) TConfigDaTarefa::Esquecer(conexao, v.Grupo, v.Chave);
  try {
    ExigirAberta(conexao);
    QString sql = QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES (?, ?, ?)");
    QVariantList parametros;
    for (qsizetype i = 0; i < valores.size(); ++i) {
      if (i > 0) sql += QStringLiteral(", (?, ?, ?)");
      parametros << valores[i].Grupo.toUpper() << valores[i].Chave.toUpper() << ValorDeConfig(valores[i].Valor);
    }
    // Updating instead of adding a second row depends on a unique key over grupo and chave in the
    // table.
    sql += QStringLiteral("\nON DUPLICATE KEY UPDATE valor = VALUES(valor)");
    QSqlQuery q(conexao);
    Executar(q, sql, parametros);
    // Ends the caller's whole transaction, including what it wrote before these settings.
    if (commit) Commit(conexao);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("Erro SetConfig."), e));
  }
}

// Opens a closed connection for this one statement and closes it again; an open one is left open.
// Failures are thrown, so the return value is true whenever there is one.
bool ExecutarSQL(QSqlDatabase conexao, const QString& sql, bool commit) {
  const bool abriu = !conexao.isOpen();
  if (abriu && !conexao.open()) throw Exception(TextoDoErro(conexao.lastError()));
  // Closes on every way out, exceptions included. It is declared before the query, so the query is
  // destroyed first and does not outlive its connection.
  struct Fechar {
    QSqlDatabase& c;
    bool f;
    ~Fechar() {
      if (f) c.close();
    }
  } fechar{conexao, abriu};
  QSqlQuery q(conexao);
  if (!q.exec(sql)) throw Exception(TextoDoErro(q.lastError()));
  if (commit) Commit(conexao);
  return true;
}

QString GerarUUID(QSqlDatabase conexao) {
  QSqlQuery q(conexao);
  Executar(q, QStringLiteral("select uuid() AS uuid"));
  if (!q.next()) throw Exception(QStringLiteral("O banco de dados não gerou o identificador."));
  return q.value(0).toString();
}

// Takes the table from the first line that begins with "from": "FROM Produtos p" loses its first
// five characters and what follows the next blank, and gives "produtos". The result is in lower
// case. The FROM has to start a line of its own; without one the last line is cut the same way.
QString SQLGetTableName(const QStringList& sql) {
  if (sql.isEmpty()) return {};
  QString linha = sql.last().toLower();
  for (const QString& l : sql) {
    if (l.toLower().startsWith(QLatin1String("from"))) {
      linha = l.toLower();
      break;
    }
  }
  QString nome = linha.mid(5);
  const int branco = int(nome.indexOf(QLatin1Char(' ')));
  if (branco >= 0) nome = nome.left(branco);
  return nome;
}

// What the user reads when the database hands out no key (its key source
// missing or being rebuilt, as during an upgrade).
const QString kSemCodigo = QStringLiteral(
    "O banco de dados não entregou um código para o novo registro (ele pode estar sendo atualizado). Nada foi "
    "gravado: aguarde um momento e tente de novo.");

// The key is taken at the moment of asking: a record that is not saved afterwards leaves a gap.
std::int64_t SQLGetNextId(QSqlDatabase conexao, const QStringList& sql) {
  QSqlQuery q(conexao);
  Executar(q, QStringLiteral("SELECT getId(?) AS id"), {SQLGetTableName(sql)});
  // getId answers NULL for a table the server does not list. The table's name goes to the log and
  // the user gets the general text.
  if (!q.next() || q.value(0).isNull()) {
    GravarLogErro(QStringLiteral("SQLGetNextId: getId não retornou um código para a tabela ") + SQLGetTableName(sql));
    throw Exception(kSemCodigo);
  }
  return q.value(0).toLongLong();
}

// Brings the sequence into this server's share of the keys: those that leave the same remainder as
// IDSERV when divided by QTDESERV. True means that it was altered; false that it was right already
// or that the database has none.
bool AlinharSequenciaDoServidor(QSqlDatabase conexao) {
  if (!conexao.isOpen() || conexao.databaseName().isEmpty()) return false;
  QSqlQuery q(conexao);
  Executar(q, QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                             "TABLE_NAME = 'chaves_itens_composicao'"));
  if (!q.next() || q.value(0).toInt() == 0) return false;
  Executar(q, QStringLiteral(
                  "SELECT s.increment, s.next_not_cached_value, "
                  "GREATEST(COALESCE((SELECT CAST(valor AS SIGNED) FROM configuracoes WHERE grupo = 'MYSQL' AND "
                  "chave = 'QTDESERV'), 1), 1), "
                  "COALESCE((SELECT CAST(valor AS SIGNED) FROM configuracoes WHERE grupo = 'MYSQL' AND chave = 'IDSERV'), 1), "
                  "COALESCE((SELECT MAX(idItemComposicao) FROM itens_composicao), 0) + 1 "
                  "FROM chaves_itens_composicao AS s"));
  if (!q.next()) return false;
  const qint64 incremento = q.value(0).toLongLong(), proximo = q.value(1).toLongLong();
  const qint64 passo = q.value(2).toLongLong(), servidor = q.value(3).toLongLong(), depoisDasLinhas = q.value(4).toLongLong();
  // C++ gives a negative remainder for a negative number; this keeps it from 0 to passo - 1. With
  // passo 3, -4 % 3 is -1, then -1 + 3 = 2. The query holds passo at 1 or more, so there is no
  // division by zero.
  const auto resto = [passo](qint64 v) { return ((v % passo) + passo) % passo; };
  // Right already when it steps by the number of servers and its next key belongs to this one.
  if (incremento == passo && resto(proximo - servidor) == 0) return false;
  // The next key of this server's share, past every key there can be.
  const qint64 piso = std::max(proximo, depoisDasLinhas);
  // Goes up to the first key of the share at or above piso. With passo 3, servidor 2 and piso 10:
  // resto(-8) is 1, so it starts at 11, and 11 % 3 = 2.
  const qint64 inicio = piso + resto(servidor - piso);
  Executar(q, QStringLiteral("ALTER SEQUENCE chaves_itens_composicao INCREMENT BY %1 RESTART WITH %2")
                  .arg(passo)
                  .arg(inicio));
  return true;
}

// Takes Quantos keys with one call to the server. The keys of one server lie passo apart, the ones
// between belonging to the others: first key 5, passo 3 and four keys give 5, 8, 11 and 14. A
// Quantos of zero or less gives an empty list.
std::vector<std::int64_t> ReservarChaves(QSqlDatabase conexao, const QString& tabela, int Quantos) {
  std::vector<std::int64_t> chaves;
  if (Quantos <= 0) return chaves;
  QSqlQuery q(conexao);
  Executar(q,
           QStringLiteral("SELECT getIds(?, ?) AS id,\n"
                          "  (SELECT GREATEST(COALESCE(MAX(valor), 1), 1) FROM configuracoes\n"
                          "   WHERE grupo = \"MYSQL\" AND chave = \"QTDESERV\") AS passo"),
           {tabela, Quantos});
  if (!q.next() || q.value(0).isNull()) {
    GravarLogErro(QStringLiteral("ReservarChaves: getIds não retornou um código para a tabela ") + tabela);
    throw Exception(kSemCodigo);
  }
  const std::int64_t primeira = q.value(0).toLongLong();
  const std::int64_t passo = std::max<qlonglong>(q.value(1).toLongLong(), 1);
  chaves.reserve(size_t(Quantos));
  for (int i = 0; i < Quantos; ++i) chaves.push_back(primeira + i * passo);
  return chaves;
}

namespace {

// A block of keys already taken at the server and handed out from memory. It is used up when
// Proxima reaches the size of Chaves, as in a newly made one, where both are 0.
struct TReservaDeChaves {
  std::vector<std::int64_t> Chaves;
  size_t Proxima = 0;
};
// Guards the map of reserves. It is not held during a query, so a slow server does not stop the
// other threads.
std::mutex& TravaDasReservas() {
  static std::mutex m;
  return m;
}
// Per connection (the program has one, each station its own), server,
// database and table.  Never destroyed: the reserves of connections still
// held by statics outlive every exit order.
std::map<QString, TReservaDeChaves>& ReservasDeChaves() {
  static auto* r = new std::map<QString, TReservaDeChaves>;
  return *r;
}
// Looks like "c@h:3306/b/t". The connection's name and "@" must stay in front: NovaSessao finds a
// connection's reserves by that beginning.
QString NomeDaReserva(const QSqlDatabase& conexao, const QString& tabela) {
  return conexao.connectionName() + QLatin1Char('@') + conexao.hostName() + QLatin1Char(':') +
         QString::number(conexao.port()) + QLatin1Char('/') + conexao.databaseName() + QLatin1Char('/') + tabela;
}

}  // namespace

// Hands out the next reserved key, and asks the server for a new block when the reserve is used
// up. Keys not used by the time the program ends are lost, which leaves gaps but no repeated key.
std::int64_t ChaveDaReservaDe(QSqlDatabase conexao, const QString& tabela) {
  const QString nome = NomeDaReserva(conexao, tabela);
  {
    std::lock_guard<std::mutex> trava(TravaDasReservas());
    TReservaDeChaves& r = ReservasDeChaves()[nome];
    if (r.Proxima < r.Chaves.size()) return r.Chaves[r.Proxima++];
  }
  // Runs without the lock. Should two threads find the same reserve empty, each gets its own block
  // and the later one replaces the earlier in the map: some keys are skipped, none given twice.
  std::vector<std::int64_t> novas = ReservarChaves(conexao, tabela, kChavesPorReserva);
  std::lock_guard<std::mutex> trava(TravaDasReservas());
  TReservaDeChaves& r = ReservasDeChaves()[nome];
  r.Chaves = std::move(novas);
  // Key 0 of the block is the one returned here. kChavesPorReserva must be at least 1 for front()
  // to have a key.
  r.Proxima = 1;
  return r.Chaves.front();
}

// The next ChaveDaReservaDe for this table asks the server again; what was left of the block is
// not used.
void DescartarChavesReservadas(const QSqlDatabase& conexao, const QString& tabela) {
  std::lock_guard<std::mutex> trava(TravaDasReservas());
  ReservasDeChaves().erase(NomeDaReserva(conexao, tabela));
}

void NovaSessao(const QSqlDatabase& conexao) {
  {
    // This lock is released before the one on the reserves is taken, so the two are not held
    // together and cannot block each other.
    std::lock_guard<std::mutex> trava(TravaDasSessoes());
    ++AberturasDasConexoes()[conexao.connectionName()];
  }
  // The keys the connection reserved before: the key rows of a server
  // started again begin from each table's next auto-increment, which a key
  // reserved and not yet written does not raise.
  std::lock_guard<std::mutex> trava(TravaDasReservas());
  auto& reservas = ReservasDeChaves();
  // The "@" ends the name: the prefix "loja@" does not take the reserves of "loja2@" along.
  const QString prefixo = conexao.connectionName() + QLatin1Char('@');
  for (auto it = reservas.begin(); it != reservas.end();)
    it = it->first.startsWith(prefixo) ? reservas.erase(it) : std::next(it);
}

namespace {

// The text of a key function: getId(table) takes one key, getIds(table, n)
// the first of n keys of this server (each QTDESERV after the one before).
QString FuncaoDeChaves(const QString& Esquema, const QString& Nome, const QString& Quantos) {
  // Rounds up to this server's share and keeps the last key given in chaves_id. With IDSERV 2,
  // QTDESERV 3 and auto_increment 10, the first key is 11; four keys store 11 + 3 * 3 = 20 and
  // return 11, and the next call starts from 21 and gives 23. last_insert_id(...) belongs to the
  // session, so stations calling at once do not read each other's key. A table not found gives
  // NULL.
  return QStringLiteral("CREATE FUNCTION `%1`.`%2`(_tabela varchar(100)%3) RETURNS bigint(20)\n"
                        "MODIFIES SQL DATA\n"
                        "BEGIN\n"
                        "  declare _idServ bigint default 1;\n"
                        "  declare _qtdeServ bigint default 1;\n"
                        "  declare _piso bigint;\n"
                        "  select coalesce(valor, 1) into _idServ from configuracoes where grupo = \"MYSQL\" AND chave = \"IDSERV\";\n"
                        "  select coalesce(valor, 1) into _qtdeServ from configuracoes where grupo = \"MYSQL\" AND chave = \"QTDESERV\";\n"
                        "  if _qtdeServ < 1 then set _qtdeServ = 1; end if;\n"
                        "  select `auto_increment` into _piso from information_schema.`TABLES`\n"
                        "    where TABLE_SCHEMA = SCHEMA() and TABLE_NAME = _tabela;\n"
                        "  if _piso is null then return null; end if;\n"
                        "  set _piso = _piso + mod(mod(_idServ - _piso, _qtdeServ) + _qtdeServ, _qtdeServ);\n"
                        "  insert into chaves_id (tabela, ultimo)\n"
                        "    values (_tabela, last_insert_id(_piso) + (%4 - 1) * _qtdeServ)\n"
                        "  on duplicate key update ultimo = last_insert_id(greatest(ultimo + 1, _piso)\n"
                        "    + mod(mod(_idServ - greatest(ultimo + 1, _piso), _qtdeServ) + _qtdeServ, _qtdeServ)) + (%4 - 1) * _qtdeServ;\n"
                        "  return last_insert_id();\n"
                        "END")
      .arg(Esquema, Nome, Quantos.isEmpty() ? QString() : QStringLiteral(", _quantos int"),
           Quantos.isEmpty() ? QStringLiteral("1") : QStringLiteral("greatest(_quantos, 1)"));
}

}  // namespace

// To be run in this order. getIds is dropped before it is created, but getId is not: an existing
// one must be gone before the list runs. A MEMORY table loses its rows when the server restarts,
// and the functions then begin again from each table's auto_increment.
QStringList SQLInstalarGetId(const QString& Esquema) {
  return {QStringLiteral("CREATE TABLE IF NOT EXISTS `%1`.`chaves_id` (\n"
                         "  `tabela` VARCHAR(100) NOT NULL,\n"
                         "  `ultimo` BIGINT NOT NULL,\n"
                         "  PRIMARY KEY (`tabela`)\n"
                         ") ENGINE=MEMORY DEFAULT CHARSET=utf8")
              .arg(Esquema),
          FuncaoDeChaves(Esquema, QStringLiteral("getId"), QString()),
          QStringLiteral("DROP FUNCTION IF EXISTS `%1`.`getIds`").arg(Esquema),
          FuncaoDeChaves(Esquema, QStringLiteral("getIds"), QStringLiteral("_quantos"))};
}

// The quotes are part of the result. An invalid time and midnight both give the date alone, which
// the server reads as the start of the day.
QString DataHoraParaSQL(const QDate& data, const QTime& hora) {
  if (hora.isValid() && hora != QTime(0, 0))
    return QLatin1Char('\'') + QDateTime(data, hora).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char('\'');
  return QLatin1Char('\'') + data.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

// Items for a list on the screen: "[12] Caneta" with a code column, "Caneta" without.
// primeiroItem, when given, comes before the rows.
QStringList MontarListaSQL(QSqlDatabase conexao, const QString& sql, const QString& campoDescricao,
                           const QString& primeiroItem, const QString& campoCodigo) {
  QStringList lista;
  if (!primeiroItem.isEmpty()) lista << primeiroItem;
  QSqlQuery q(conexao);
  Executar(q, sql);
  // The columns are looked up before the first row, so a wrong name is reported even when the
  // query gives no rows.
  const QSqlRecord rec = q.record();
  const int iDesc = rec.indexOf(campoDescricao);
  const int iCod = campoCodigo.isEmpty() ? -1 : rec.indexOf(campoCodigo);
  if (iDesc < 0) throw Exception(QStringLiteral("Campo %1 não encontrado").arg(campoDescricao));
  if (!campoCodigo.isEmpty() && iCod < 0) throw Exception(QStringLiteral("Campo %1 não encontrado").arg(campoCodigo));
  while (q.next()) {
    const QString d = q.value(iDesc).toString();
    lista << (iCod >= 0 ? QLatin1Char('[') + q.value(iCod).toString() + QStringLiteral("] ") + d : d);
  }
  return lista;
}

void SQLAddWhere(QStringList& sql, const QString& condicao) {
  Completar(sql);
  sql[5] = (sql[4].isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + condicao;
}

void SQLRemoveWhere(QStringList& sql) {
  Completar(sql);
  sql[5].clear();
}

void SQLSetOrder(QStringList& sql, const QString& colunas) {
  Completar(sql);
  sql[7] = QStringLiteral("ORDER BY ") + colunas;
  if (!sql[6].startsWith(QLatin1Char('/'))) sql[6] = QStringLiteral("/*") + sql[6] + QStringLiteral("*/");
}

void SQLRemoveOrder(QStringList& sql) {
  Completar(sql);
  sql[7].clear();
  if (sql[6].startsWith(QLatin1Char('/'))) {
    QString l = sql[6].mid(2);
    const int estrela = int(l.indexOf(QLatin1Char('*')));
    if (estrela >= 0) l = l.left(estrela);
    sql[6] = l;
  }
}

void SQLRemoveWhereAndOrder(QStringList& sql) {
  SQLRemoveWhere(sql);
  SQLRemoveOrder(sql);
}

// Returns after telling the user when it knows the error, and throws for any other, so code after
// the call runs just for the known ones.
void TratarErroSalvar(const QString& erro) {
  if (erro.contains(QLatin1String("Duplicate entry")) || erro.contains(QLatin1String("duplicate entry"))) {
    Mensagem(QStringLiteral("Já existe um registro com esse código."), QStringLiteral("Registro"),
             MB::OK | MB::ICONERROR);
    return;
  }
  // A text too long or a figure past what its column holds: the field named.
  static const QRegularExpression longo(
      QStringLiteral("(?:Data too long|Out of range value) for column '([^']+)'"));
  // "Data too long for column 'nome' at row 1" names the field nome to the user; the server's full
  // text goes to the log.
  if (const QRegularExpressionMatch m = longo.match(erro); m.hasMatch()) {
    GravarLogErro(erro);
    Mensagem(QStringLiteral("O valor do campo %1 é maior do que o campo aceita.").arg(m.captured(1)),
             QStringLiteral("Registro"), MB::OK | MB::ICONERROR);
    return;
  }
  const int i = int(erro.indexOf(QLatin1String("is not a valid date"), 0, Qt::CaseInsensitive));
  if (i >= 0) {
    QString t = erro;
    // 19 is the length of "is not a valid date"; the text before it, with the refused value,
    // stays.
    t.replace(i, 19, QStringLiteral("não é uma data válida."));
    Mensagem(t, QStringLiteral("Registro"), MB::OK | MB::ICONERROR);
    return;
  }
  throw Exception(QStringLiteral("Erro em sttSalvar.\r") + erro);
}

// Session variables end with the session: after the connection is opened again they have to be set
// again.
void DefinirUsuarioSessao(QSqlDatabase conexao, const QString& idUsuario, const QString& nomeUsuario) {
  QSqlQuery q(conexao);
  Executar(q, QStringLiteral("SET @IdUser = ?, @User = ?"), {idUsuario, nomeUsuario});
}

void LimparUsuarioSessao(QSqlDatabase conexao) {
  // No commit: setting variables belongs to no transaction, and one the caller has open must stay
  // open.
  ExecutarSQL(conexao, QStringLiteral("SET @IdUser = NULL, @User = NULL"), false);
}

namespace {

// The station's offset from UTC now, as the server writes one ("-03:00").
QString DeslocamentoDaEstacao() {
  // The sign is taken apart from the number: -210 minutes give "-03:30", while for -30 minutes the
  // hours alone would be 0 and lose the minus.
  const int minutos = QDateTime::currentDateTime().offsetFromUtc() / 60;
  const int absoluto = minutos < 0 ? -minutos : minutos;
  return QStringLiteral("%1%2:%3")
      .arg(minutos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
      .arg(absoluto / 60, 2, 10, QLatin1Char('0'))
      .arg(absoluto % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

// Returns the offset it worked with, for the caller to keep and later hand to FusoDaSessaoVencido.
// In the statement below, CONVERT_TZ gives NULL for a zone the server does not know; <=> turns
// that into plain false, so the offset is used.
QString DefinirFusoDaSessao(QSqlDatabase conexao) {
  const QString deslocamento = DeslocamentoDaEstacao();
  const QString nome = QString::fromUtf8(QTimeZone::systemTimeZoneId());
  // The name is written into the SQL between quotes, so just the form of zone names such as
  // "America/Sao_Paulo" passes; for anything else the offset is set.
  static const QRegularExpression nomeDeZona(QStringLiteral("^[A-Za-z][A-Za-z0-9_+\\-]*(/[A-Za-z0-9_+\\-]+)*$"));
  // One statement: the zone's name when the server's tables know it and give
  // it the station's offset now (tables older than the station's rules, with
  // a summer time since abolished, would read another hour), else the offset.
  const QString sql =
      nome.size() <= 64 && nomeDeZona.match(nome).hasMatch()
          ? QStringLiteral("SET SESSION time_zone = IF(TIMESTAMPDIFF(MINUTE, UTC_TIMESTAMP(), CONVERT_TZ(UTC_TIMESTAMP(), "
                           "'+00:00', '%1')) <=> %2, '%1', '%3')")
                .arg(nome)
                .arg(QDateTime::currentDateTime().offsetFromUtc() / 60)
                .arg(deslocamento)
          : QStringLiteral("SET SESSION time_zone = '%1'").arg(deslocamento);
  QSqlQuery q(conexao);
  if (!q.exec(sql))
    throw Exception(QStringLiteral("O fuso horário da estação (%1) não pôde ser dado à sessão do banco de dados: %2")
                        .arg(deslocamento, TextoDoErro(q.lastError())));
  return deslocamento;
}

// True once the station's offset has changed since the session was set, as at the start or end of
// summer time; DefinirFusoDaSessao is then due again.
bool FusoDaSessaoVencido(const QString& definido) { return definido != DeslocamentoDaEstacao(); }

namespace {

// The reason of a client error that means no server, in Portuguese; empty
// for any other error.
QString MotivoDoErroDeConexao(const QSqlError& erro) {
  bool ok = false;
  const int codigo = erro.nativeErrorCode().toInt(&ok);
  // Errors raised by Qt itself may carry no number, and say nothing about the server.
  if (!ok) return {};
  switch (codigo) {
    case 2002:
    case 2003:
      return QStringLiteral("o servidor não respondeu no endereço configurado (servidor desligado, "
                            "endereço ou porta errados, ou rede fora do ar)");
    case 2005:
      return QStringLiteral("o nome do servidor não foi encontrado na rede");
    case 2006:
    case 2013:
    case 2055:
    case 1053:  // the server shutting down
    case 1927:  // the session killed
    case 4031:  // the session ended by the server while idle
      return QStringLiteral("a conexão com o servidor foi perdida");
    default:
      return {};
  }
}

// The driver's own text goes to the error log, not to the screen.
void RegistrarErroDeConexao(const QSqlError& erro) {
  if (erro.text().trimmed().isEmpty()) return;
  try {
    GravarLogErro(QStringLiteral("Servidor inacessível: ") + erro.text());
  } catch (...) {
    // the log is a help for the support; its failure must not hide the real error
  }
}

}  // namespace

// Returns part of a sentence, made to fit into MensagemServidorInacessivel. Empty means that the
// server answered, or refused the probe for a reason other than being out of reach.
QString MotivoServidorInacessivel(QSqlDatabase conexao) {
  if (!conexao.isValid()) return QStringLiteral("a conexão com o banco de dados não foi configurada");
  if (!conexao.isOpen()) {
    // On a closed connection this is the error left by the last try to open it; when it tells
    // nothing, the closed connection itself is the reason.
    const QSqlError ultimo = conexao.lastError();
    const QString motivo = MotivoDoErroDeConexao(ultimo);
    RegistrarErroDeConexao(ultimo);
    return motivo.isEmpty() ? QStringLiteral("a conexão com o servidor está fechada") : motivo;
  }
  QSqlQuery q(conexao);
  // The smallest question the server can answer: isOpen tells just that the connection was opened,
  // not that the server is still there.
  if (q.exec(QStringLiteral("SELECT 1"))) return {};
  const QString motivo = MotivoDoErroDeConexao(q.lastError());
  if (!motivo.isEmpty()) RegistrarErroDeConexao(q.lastError());
  return motivo;
}

QString MensagemServidorInacessivel(const QString& motivo) {
  return QStringLiteral("Não foi possível acessar o servidor de banco de dados: %1.\r"
                        "Verifique se o servidor está ligado e se a rede está funcionando, e tente novamente.")
      .arg(motivo);
}

// For an error from opening a connection. Codes without words here give an empty text, and the
// caller has to say something itself.
QString MensagemErroConexao(const QSqlError& e, const QString& usuario, const QString& banco) {
  switch (e.nativeErrorCode().toInt()) {
    case 1045:
      return QStringLiteral("O servidor de banco de dados recusou o usuário \"%1\" com a senha informada (acesso "
                            "negado).\rConfira o usuário e a senha do servidor no arquivo da empresa.")
          .arg(usuario);
    case 1049:
      return QStringLiteral("O banco de dados \"%1\" não existe no servidor.\rConfira o nome do banco de dados no "
                            "arquivo da empresa.")
          .arg(banco);
    case 1044:
      return QStringLiteral("O usuário \"%1\" não tem permissão de acesso ao banco de dados \"%2\" no servidor "
                            "(acesso negado ao banco de dados).\rPeça ao administrador do servidor que conceda o acesso "
                            "ou confira o arquivo da empresa.")
          .arg(usuario, banco);
    case 2002:
    case 2003:
    case 2005:
    case 2006:
    case 2013:
      return MensagemServidorInacessivel(QStringLiteral("o servidor não respondeu"));
    default:
      return {};
  }
}

// Returns 0 when program and database have the same version, 1 when the program is newer or no
// version is recorded, 2 when the program is older, and 3 in place of 1 on a server other than the
// first whose structure is still behind versaoBD.
int VerificarVersaoBanco(const QString& grupo, QSqlDatabase conexao, int versaoBD, const QString& versaoPrograma) {
  int qtdeServ = 1, idServ = 1, versaoBanco = 0;
  // Reads the three values as they stand when called. With idServ 2, qtdeServ 3, versaoBanco 10
  // and versaoBD 12 it gives 3; with idServ 1 it gives 1. If the very first setting cannot be
  // read, the starting values lead to 1.
  auto novo = [&] { return (idServ != 1 && qtdeServ > 1 && versaoBanco < versaoBD) ? 3 : 1; };
  try {
    qtdeServ = GetConfig(QStringLiteral("MYSQL"), QStringLiteral("QTDESERV"), 1, conexao).toInt();
    idServ = GetConfig(QStringLiteral("MYSQL"), QStringLiteral("IDSERV"), 1, conexao).toInt();
    versaoBanco = GetConfig(QStringLiteral("MYSQL"), QStringLiteral("VERSAO_BD"), 0, conexao).toInt();
    const QString atual = GetConfig(grupo, QStringLiteral("VersaoAtual"), QString(), conexao).toString();
    const QString programa =
        versaoPrograma.isEmpty() ? VersaoDoArquivo(QCoreApplication::applicationFilePath()) : versaoPrograma;
    if (atual.isEmpty()) return novo();
    switch (CompararVersao(programa, atual)) {
      case 0:
        return 0;
      case 1:
        return novo();
      default:
        Mensagem(QStringLiteral("A Versão atual do Sistema(%1)\ré diferente da Versão do Banco de Dados(%2).\r"
                                "O Uso poderá provocar instabilidade em algumas partes do sistema.")
                     .arg(programa, atual),
                 QStringLiteral("Versão"), MB::OK | MB::ICONERROR);
        return 2;
    }
  } catch (const std::exception&) {
    return novo();
  }
}

// Keeps the digits and dots at the start: "5.5-log" gives "5.5". A text that starts with something
// else gives an empty result.
QString NumeroDaVersao(const QString& versao) {
  QString r;
  for (QChar c : versao.trimmed()) {
    if (!c.isDigit() && c != QLatin1Char('.')) break;
    r += c;
  }
  return r;
}

bool VerificarVersaoMySQL(QSqlDatabase conexao) {
  static std::atomic<int> contador{0};
  // A new name per call, so that two checks at the same time do not replace each other's temporary
  // connection.
  const QString nome = QStringLiteral("tarv_versao_mysql_%1").arg(contador++);
  bool resultado = false;
  QString aviso, titulo;
  {
    QSqlDatabase temp = QSqlDatabase::cloneDatabase(conexao, nome);
    // Logs in without choosing a database, so the version can be read even when the company's
    // database does not exist yet.
    temp.setDatabaseName(QString());
    QString versao;
    QString recusa;
    if (temp.open()) {
      QSqlQuery q(temp);
      if (q.exec(QStringLiteral("SELECT VERSION() AS VersaoMySQL")) && q.next()) versao = q.value(0).toString();
    } else {
      // What the server said goes to the error log; its words in Portuguese to the user.
      GravarLogErro(QStringLiteral("VerificarVersaoMySQL: ") + TextoDoErro(temp.lastError()));
      recusa = MensagemErroConexao(temp.lastError(), conexao.userName(), conexao.databaseName());
    }
    temp.close();
    if (versao.isEmpty()) {
      aviso = QStringLiteral("Não foi possível recuperar a versão do MySQL.");
      if (!recusa.isEmpty()) aviso += QStringLiteral("\r") + recusa;
      titulo = QStringLiteral("MySQL");
    } else {
      QStringList partes = NumeroDaVersao(versao).split(QLatin1Char('.'), Qt::SkipEmptyParts);
      while (partes.size() < 4) partes << QStringLiteral("0");
      if (CompararVersao(partes.join(QLatin1Char('.')), QStringLiteral("5.5.0.0")) == 2) {
        aviso = QStringLiteral("A versão atual do mysql é inferior a 5.5, por favor instale a versão 5.5 ou superior.");
        titulo = QStringLiteral("Versão");
      } else {
        resultado = true;
      }
    }
  }
  // The block above has ended, so the connection and its query are gone, as Qt requires before the
  // removal.
  QSqlDatabase::removeDatabase(nome);
  // Shown last, so the temporary session is not kept open while the user reads.
  if (!aviso.isEmpty()) Mensagem(aviso, titulo, MB::OK | MB::ICONERROR);
  return resultado;
}

namespace {

struct TTabelaImagem {
  QString tabela, coluna;
};
// Gives the image table and its key column for a product or a product group. The names are fixed
// here because they go into the SQL text.
TTabelaImagem TabelaImagem(bool grupo) {
  return grupo ? TTabelaImagem{QStringLiteral("grupo_produtos_imagem"), QStringLiteral("idGrupoProduto")}
               : TTabelaImagem{QStringLiteral("produtos_imagem"), QStringLiteral("idProduto")};
}

// An empty or non-numeric code is refused here; bound as text, the server might turn it into a
// number of its own making.
qlonglong IdDaImagem(const QString& id) {
  bool ok = false;
  const qlonglong n = id.trimmed().toLongLong(&ok);
  if (!ok) throw Exception(QStringLiteral("'%1' não é um código válido.").arg(id));
  return n;
}

}  // namespace

// The code, the file, its type and its size are all checked before the old image is deleted, so a
// refused file leaves the stored one in place. The delete and the insert count as one step just
// inside a transaction of the caller's.
void GravarImagemProduto(const QString& id, const QString& arquivo, bool grupo, QSqlDatabase conexao) {
  if (arquivo.isEmpty()) throw Exception(QStringLiteral("Informe o Caminho da Imagem."));
  const qlonglong codigo = IdDaImagem(id);
  const QString nome = RemoverCaracteresEspeciais(QFileInfo(arquivo).fileName(), false).left(50);
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("Não foi possível abrir a imagem %1: %2").arg(arquivo, f.errorString()));
  const QByteArray dados = f.readAll();
  // JPEG files begin with these three bytes; the content decides, not the file's extension.
  if (!dados.startsWith("\xFF\xD8\xFF")) throw Exception(QStringLiteral("O arquivo não é uma imagem JPEG."));
  // 100 * 1024 bytes, measured on the file; the base64 text that is stored is about a third
  // longer.
  if (dados.size() > 102400) throw Exception(QStringLiteral("Tamanho da imagem excedeu 100 Kb."));
  const QString base64 = StreamParaBase64(dados);
  ApagarImagemProduto(id, grupo, conexao);
  const TTabelaImagem t = TabelaImagem(grupo);
  QSqlQuery q(conexao);
  Executar(q, QStringLiteral("INSERT INTO %1 (%2, nome, base64) VALUES (?, ?, ?)").arg(t.tabela, t.coluna),
           {codigo, nome, base64});
}

// An empty array means that there is no image; an empty or invalid id is an error and throws.
QByteArray CarregarImagemProduto(const QString& id, bool grupo, QSqlDatabase conexao) {
  if (id.isEmpty()) throw Exception(QStringLiteral("Informe a ID."));
  const TTabelaImagem t = TabelaImagem(grupo);
  QSqlQuery q(conexao);
  Executar(q, QStringLiteral("SELECT base64\nFROM %1\nWHERE %2 = ?").arg(t.tabela, t.coluna), {IdDaImagem(id)});
  if (!q.next() || q.value(0).isNull()) return {};
  return Base64ParaStream(q.value(0).toString());
}

void ApagarImagemProduto(const QString& id, bool grupo, QSqlDatabase conexao) {
  // Unlike in CarregarImagemProduto, an empty id is no error here: there is nothing to delete.
  if (id.isEmpty()) return;
  const TTabelaImagem t = TabelaImagem(grupo);
  QSqlQuery q(conexao);
  Executar(q, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.tabela, t.coluna), {IdDaImagem(id)});
}

// ---- The list-query routines on a query ----

void SQLAddWhere(TQuery& query, const QString& condicao, bool reabrir) {
  // Kept for going back: the condition comes from outside and the server may refuse it.
  const QStringList guardado = query.SQL();
  try {
    query.Close();
    SQLAddWhere(query.SQL(), condicao);
    if (reabrir) query.Open();
  } catch (const std::exception&) {
    // A filter the server refuses leaves the list as it was.
    try {
      // The old SQL is put back and opened again. The first error is not passed on, so the caller
      // sees the list without the new filter; if this opening fails too, the query stays closed.
      query.Close();
      query.SQL() = guardado;
      if (reabrir) query.Open();
    } catch (const std::exception&) {
    }
  }
}

void SQLRemoveWhere(TQuery& query, bool reabrir) {
  try {
    query.Close();
    SQLRemoveWhere(query.SQL());
    if (reabrir) query.Open();
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("SQLRemoveWhere"), e));
  }
}

void SQLSetOrder(TQuery& query, const QString& colunas) {
  query.Close();
  SQLSetOrder(query.SQL(), colunas);
  query.Open();
  query.Refresh();
}

// Leaves the query closed: the caller opens it when its SQL is complete.
void SQLRemoveOrder(TQuery& query) {
  try {
    query.Close();
    SQLRemoveOrder(query.SQL());
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("SQLRemoveOrder"), e));
  }
}

void SQLRemoveWhereAndOrder(TQuery& query) {
  // Not reopened between the two changes, as SQLRemoveOrder would close it again at once.
  SQLRemoveWhere(query, false);
  SQLRemoveOrder(query);
}

QString SQLGetTableName(const TQuery& query) { return SQLGetTableName(query.SQL()); }

std::int64_t SQLGetNextId(const TQuery& query) { return SQLGetNextId(query.Connection(), query.SQL()); }

// The caller owns the query. With abrir false it comes back closed, ready for more settings before
// it is opened.
std::unique_ptr<TQuery> CriarQuery(QSqlDatabase conexao, const QString& sql, bool abrir) {
  auto q = std::make_unique<TQuery>();
  q->SetConnection(conexao);
  q->SetSQL(sql);
  if (abrir) q->Open();
  return q;
}

// ---- Saving and deleting a form's row ----

bool sttSalvar(TQuery& query, const std::function<QString(const QString& campo)>& nomeDoCampo,
               const std::function<void()>& desfazer) {
  // A query that is not being edited has nothing to save and counts as saved. From here on, false
  // means that the save did not happen and that the user has been told, or was told by the handler
  // that stopped it.
  if (query.State() != TDataSetState::dsEdit && query.State() != TDataSetState::dsInsert) return true;
  for (int i = 0; i < query.FieldCount(); ++i) {
    const TField& f = query.Fields(i);
    // A field that generates its own value may be empty at this point.
    if (f.Required && !f.AutoGenerateValue && f.IsNull()) {
      Mensagem(QStringLiteral("O campo ") + f.DisplayName() + QStringLiteral(" está vazio!"),
               QStringLiteral("Ação cancelada"), MB::OK | MB::ICONERROR);
      return false;
    }
    // A text longer than its column is refused here, in the user's words,
    // and never reaches the server (whose strict mode would refuse it in English).
    if (!f.IsCalculated() && f.DataType == TFieldDataType::ftString && f.Size > 0 && !f.IsNull() &&
        f.Value().typeId() == QMetaType::QString && f.Value().toString().size() > f.Size) {
      Mensagem(QStringLiteral("O campo %1 aceita no máximo %2 %3.")
                   .arg(f.DisplayName())
                   .arg(f.Size)
                   .arg(f.Size == 1 ? QStringLiteral("caractere") : QStringLiteral("caracteres")),
               QStringLiteral("Ação cancelada"), MB::OK | MB::ICONERROR);
      return false;
    }
  }
  try {
    query.Post();
  } catch (const EAbort&) {
    // A handler that stopped the post has told the user why.
    if (desfazer) desfazer();
    return false;
  } catch (const std::exception& e) {
    // The server's locks of the failed statement go before the refusal is shown.
    if (desfazer) desfazer();
    // A column the server requires and the form left empty is named as the
    // form names it, in the user's words.
    static const QRegularExpression vazio(
        QStringLiteral("Column '([^']+)' cannot be null|Field '([^']+)' doesn't have a default value"));
    // From here on just the text is used: the server names the missing column in one of two forms,
    // and each form fills its own capture group.
    const QString erro = MensagemDe(e);
    if (const QRegularExpressionMatch m = vazio.match(erro); m.hasMatch()) {
      const QString coluna = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
      const TField* f = query.FindField(coluna);
      // The form's name for the field comes first, then the field's display name, and last the
      // column's own name when the query has no such field.
      QString nome = nomeDoCampo ? nomeDoCampo(f ? f->FieldName : coluna) : QString();
      if (nome.isEmpty()) nome = f ? f->DisplayName() : coluna;
      GravarLogErro(erro);
      Mensagem(QStringLiteral("O campo ") + nome + QStringLiteral(" está vazio!"),
               QStringLiteral("Ação cancelada"), MB::OK | MB::ICONERROR);
      return false;
    }
    // Throws for an error it has no words for; the exception then leaves sttSalvar, with desfazer
    // already run.
    TratarErroSalvar(erro);
    return false;
  }
  return true;
}

namespace {

// What a user reads for a delete that failed: the program's own reason as
// it is; for the server's refusal, Portuguese, the server's text to the log.
QString MotivoDaExclusao(const std::exception& e) {
  // The mark "SQL Error: " tells a refusal of the server from a reason the program gave itself,
  // which the user can read as it is.
  const QString texto = MensagemDe(e);
  if (!texto.contains(QLatin1String("SQL Error: "))) return texto;
  GravarLogErro(QStringLiteral("Servidor do banco de dados: ") + texto);
  if (texto.contains(QLatin1String("foreign key constraint fails"), Qt::CaseInsensitive))
    return QStringLiteral("Outros registros do sistema usam este registro.");
  return QStringLiteral("O banco de dados recusou a exclusão; se acontecer de novo, chame o suporte: o motivo ficou "
                        "no registro de erros do sistema.");
}

}  // namespace

bool ApagarRegistro(TQuery& query, QString* motivo) {
  try {
    // The result is false for an empty table, an aborted delete and a failure. motivo is written
    // for a failure alone, so the caller should hand it in empty and show it when it is filled.
    if (query.RecordCount() <= 0) {
      Mensagem(QStringLiteral("A tabela não possui registros."), QStringLiteral("Aviso"), MB::OK | MB::ICONERROR);
      return false;
    }
    if (Mensagem(QStringLiteral("Deseja apagar o registro atual?"), QStringLiteral("Apagar registro"),
                 MB::YESNO | MB::ICONQUESTION) == IDYES) {
      query.Delete();
      query.Refresh();
    }
    // Also true when the user answered no: nothing went wrong.
    return true;
  } catch (const EAbort&) {
    return false;
  } catch (const std::exception& e) {
    if (motivo) *motivo = MotivoDaExclusao(e);
    return false;
  }
}

QString NomeCampoAutoInc(const TQuery& query) {
  // The first such field in the query's order; an empty name when there is none.
  for (int i = 0; i < query.FieldCount(); ++i)
    if (query.Fields(i).AutoGenerateValue) return query.Fields(i).FieldName;
  return {};
}

void PreencherAutoInc(TQuery& query) {
  // Keys are given to new rows alone; an edited row keeps its own.
  if (query.State() != TDataSetState::dsInsert) return;
  try {
    TField& campo = query.FieldByName(NomeCampoAutoInc(query));
    // A key that is already there stays, so calling this twice for one row does not use up a
    // second key.
    if (campo.IsNull()) campo.SetAsLargeInt(SQLGetNextId(query));
  } catch (const std::exception& e) {
    // A failure is shown and not thrown, the refusal of the key function included; the caller goes
    // on, and the key may still be empty.
    Mensagem(QStringLiteral("Provavelmene falta um campo autoInc\r") + MensagemDe(e),
             query.Name(), MB::OK | MB::ICONERROR);
  }
}
