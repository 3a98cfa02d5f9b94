/*
 * Keeps the users, profiles and rights of the application in database tables and holds the session
 * of the user logged in. Login checks the password, records the session in acesso_logados and
 * loads the rights into two sets in memory, from which Permitido and PermitidoNoForm answer
 * without a query. Every administrative change passes through Administrar, which takes a server
 * lock, opens a transaction, asks the right again, runs the change given as a function, checks
 * that someone can still administer, logs and commits. Protegido wraps the database work, so that
 * an error rolls back and reaches the user as EControleAcesso. The first user is created, or
 * recovered, by a path of its own under the same lock, and the last functions compose and send the
 * e-mails about accounts.
 */
#include "shell/UControleAcesso.h"

#include "core/UAdiantado.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/USenhaHash.h"
#include "core/UValidadores.h"
#include "core/uSysErrors.h"
#include "shell/UEmail.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSysInfo>
#include <QtCore/QUuid>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <future>
#include <optional>

namespace {

const QString kTipoUsuario = QStringLiteral("U");
const QString kTipoPerfil = QStringLiteral("P");
const QString kSenhaInicialPadrao = QStringLiteral("!vexo5829&");
const QString kEmailInicialPadrao = QStringLiteral("suporte@tarv.com.br");
// The expiry date is stored as text with the day first, so the database cannot order or compare it
// as a date. That is why expiry is decided here, after LerData, and not in the WHERE clauses.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
// Serves display names, logins and profile names alike. The messages that refuse a longer text
// carry the number 30 written out, so a change here needs them changed too; the same goes for the
// 150 of the e-mail.
constexpr int kTamanhoNome = 30;
constexpr int kTamanhoEmail = 150;
constexpr int kTamanhoComponente = 50;


// The values take the place of the ? marks in order, so each list below must follow the order of
// the marks in its statement. The query comes back already executed and before its first row:
// callers start with next().
QSqlQuery Executar(QSqlDatabase conexao, const QString& sql, const QVariantList& valores = {}) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q, sql, valores);
  return q;
}

// The initial password's hash begun ahead of its use, and the password it is for.
struct THashAdiantado {
  QString Senha;
  // Makes the struct movable but not copyable, and get() can be called once. Destroying a future
  // that came from std::async waits for its thread to end.
  std::future<QString> Hash;
};

// One slot for the whole process, built at the first call. A hash begun through the static
// functions of the class is therefore found by whichever object later creates the initial user.
TAdiantado<THashAdiantado>& HashAdiantado() {
  static TAdiantado<THashAdiantado> h;
  return h;
}

// The stored form of the initial password: the one begun ahead when it is
// for this password, a new one otherwise.
QString HashSenhaInicial(const QString& senha) {
  std::optional<THashAdiantado> adiantado = HashAdiantado().Tomar();
  // get() waits if the thread is still working and raises here whatever error stopped it. The
  // passwords are compared because the configuration may hold another one than was assumed when
  // the hash was begun; that hash is then dropped and the cost paid again.
  if (adiantado && adiantado->Senha == senha) return adiantado->Hash.get();
  return GerarHashSenha(senha);
}

QString SenhaInicialConfigurada(QSqlDatabase conexao) {
  return GetConfig(QStringLiteral("ACESSO"), QStringLiteral("SENHAINICIAL"), kSenhaInicialPadrao, conexao).toString();
}

// Counts inactive users too and leaves profiles out. A database whose users are all inactive is
// thus not "without users": that case belongs to RecuperarUsuarioInicial, not to
// VerificarUsuarioInicial.
bool SemUsuarios(QSqlDatabase conexao) {
  QSqlQuery q = Executar(conexao, QStringLiteral("SELECT COUNT(*) FROM acesso_operadores WHERE tipo = 'U'"));
  return !(q.next() && q.value(0).toInt() > 0);
}

// A null that still carries the text type, so that the column receives NULL and not an empty text.
QVariant Nulo() { return QVariant(QMetaType::fromType<QString>()); }
// Reading the NULL back with toString() gives an empty text again, so an e-mail left blank
// compares equal to the stored one in AlterarUsuario.
QVariant TextoOuNulo(const QString& t) { return t.isEmpty() ? Nulo() : QVariant(t); }

// Tries day/month/year first and the ISO form (year-month-day) next. Empty or unreadable text
// gives an invalid date, which the callers must handle: for a user marked as expiring it counts as
// already expired.
QDate LerData(const QString& texto) {
  QDate d = QDate::fromString(texto.trimmed(), kFormatoData);
  if (!d.isValid()) d = QDate::fromString(texto.trimmed(), Qt::ISODate);
  return d;
}

// The station's local time as 14 digits, from year down to second, so that comparing two of these
// texts as text also puts them in order of time.
QString Agora() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")); }

// The line break keeps the two names apart: form "FA" with control "Bx" and form "FAB" with
// control "x" would otherwise give the same key. Callers lower the case of the result, both when
// filling the set and when searching it.
QString ChaveControle(const QString& nomeForm, const QString& controle) {
  return nomeForm + QLatin1Char('\n') + controle;
}

// Runs an operation of the class: the reasons it gives the user pass
// unchanged, any other error is raised again with the operation's name;
// either way the work not yet committed is rolled back.
template <class F>
auto Protegido(QSqlDatabase conexao, const char* operacao, F&& f) -> decltype(f()) {
  try {
    // When f holds a TTravaAcesso, its destructor has already rolled back and released the lock by
    // the time a handler below runs; the ROLLBACK there serves the operations that take no lock.
    return f();
  } catch (const EControleAcesso&) {
    // Uses exec directly because it reports failure by its return value. An exception here would
    // take the place of the one being passed on.
    QSqlQuery(conexao).exec(QStringLiteral("ROLLBACK"));
    throw;
  } catch (const std::exception& e) {
    // Without a server the user is told so, and why, not the operation's name.
    const QString motivo = MotivoServidorInacessivel(conexao);
    // Asked before the ROLLBACK, which has nothing to reach when the server is gone.
    if (!motivo.isEmpty()) throw EControleAcesso(MensagemServidorInacessivel(motivo));
    QSqlQuery(conexao).exec(QStringLiteral("ROLLBACK"));
    throw EControleAcesso(Exception::Rethrown(QStringLiteral("TControleAcesso.") + QLatin1String(operacao), e));
  }
}

// Measures the trimmed text because that is what gets stored: 30 letters followed by a blank pass,
// 31 letters do not. The two messages come from the caller, since the same rule serves users,
// logins and profiles.
void ConferirNome(const QString& nome, const QString& vazio, const QString& longo) {
  if (nome.trimmed().isEmpty()) throw EControleAcesso(vazio);
  if (nome.trimmed().size() > kTamanhoNome) throw EControleAcesso(longo);
}

// UsuarioDaLinha and LeituraDaLinha read these columns by position, so a new one goes at the end.
// The text stops inside the WHERE, which lets callers append an AND or an ORDER BY. Column 5 is
// the profile found by the join and column 11 the id as stored in the row; they differ when the
// stored id leads to no profile.
const QString kSelectUsuario = QStringLiteral(
    "SELECT o.idOperador, o.nomeExibicao, o.login, o.email, o.operadorMaster, p.idOperador AS idPerfil,\n"
    "  p.nomeExibicao AS perfil, o.status, o.userExpired, o.dataExpiracao, o.keyUsers, o.idGrupoOperadores\n"
    "FROM acesso_operadores o\n"
    "  LEFT JOIN acesso_operadores p ON(p.idOperador = o.idGrupoOperadores AND p.tipo = 'P')\n"
    "WHERE o.tipo = 'U'");

// The row's own columns the administration edits, as one text: two reads
// give the same text only when none of them changed in between.
QString LeituraDaLinha(const QSqlQuery& q) {
  QStringList partes;
  // Positions in kSelectUsuario: name, login, e-mail, privilege, stored profile id, status, expiry
  // flag and date. The profile's name is left out, as renaming a profile does not change the
  // user's row, and so is keyUsers, so that a password reset does not spoil an edit in progress.
  // NULL gets a mark of its own to differ from an empty text.
  for (int i : {1, 2, 3, 4, 11, 7, 8, 9}) partes << (q.value(i).isNull() ? QStringLiteral("\\N") : q.value(i).toString());
  return partes.join(QChar(0x1F));
}

TUsuarioAcesso UsuarioDaLinha(const QSqlQuery& q) {
  TUsuarioAcesso u;
  u.IdUsuario = q.value(0).toInt();
  u.NomeExibicao = q.value(1).toString();
  u.Login = q.value(2).toString();
  u.Email = q.value(3).toString();
  u.Master = q.value(4).toInt() == 1;
  // Zero stands for "no profile" throughout the class; PerfilOuNulo turns it back into NULL when
  // writing.
  u.IdPerfil = q.value(5).isNull() ? 0 : q.value(5).toInt();
  u.NomePerfil = q.value(6).toString();
  // A NULL status counts as active, the same rule as the COALESCE(o.status, 0) = 0 of the queries.
  // The two must change together.
  u.Ativo = q.value(7).isNull() || q.value(7).toInt() == 0;
  u.Expira = q.value(8).toInt() == 1;
  u.DataExpiracao = LerData(q.value(9).toString());
  // keyUsers holds the mark while the password is an initial or temporary one; GravarSenha clears
  // it when the user chooses his own.
  u.TrocarSenha = q.value(10).toString() == TControleAcesso::MarcaTrocarSenha;
  // Travels with the record to whoever edits it and comes back to AlterarUsuario, which compares
  // it with a new reading.
  u.Lido = LeituraDaLinha(q);
  return u;
}

// ---- Who could still administer ----

// The server lock of the access tables of a database (at most the server's
// 64 characters).
QString NomeTravaAcesso(const QString& banco) {
  // Lock names are shared by the whole server, so the database's name is part of this one, in
  // lower case so that stations that spell it differently meet on the same lock. The prefix has 12
  // characters, which leaves room for names of up to 52; a longer one is replaced by its 32-digit
  // MD5, giving 44.
  const QString prefixo = QStringLiteral("tarv.acesso.");
  const QString nome = prefixo + banco.toLower();
  if (nome.size() <= 64) return nome;
  return prefixo + QString::fromLatin1(QCryptographicHash::hash(banco.toLower().toUtf8(), QCryptographicHash::Md5).toHex());
}

constexpr int kEsperaTrava = 30;  // seconds

// Holds the lock of the access tables for one change; on leaving, whatever
// was not committed is rolled back before the lock goes, so that the next
// station reads only what this one committed.
class TTravaAcesso {
 public:
  // The lock belongs to the server session, so the change must run on this same connection. The
  // lock comes before the transaction, so that the reads that follow already see what its previous
  // holder committed.
  explicit TTravaAcesso(QSqlDatabase conexao) : fConexao(conexao), fNome(NomeTravaAcesso(conexao.databaseName())) {
    QSqlQuery q = Executar(fConexao, QStringLiteral("SELECT GET_LOCK(?, ?)"), {fNome, kEsperaTrava});
    // GET_LOCK gives 1 when the lock was obtained, 0 when the wait ran out and NULL on an error;
    // whatever is not 1 is refused. Nothing needs releasing here, as the lock was not obtained.
    if (!q.next() || q.value(0).isNull() || q.value(0).toInt() != 1)
      throw EControleAcesso(QString::fromUtf8("Outra estação está alterando os usuários neste momento.\r"
                                              "Tente novamente em instantes."));
    // One transaction for the whole change, whatever the session's
    // autocommit: a refused change leaves nothing behind.
    try {
      Executar(fConexao, QStringLiteral("START TRANSACTION"));
    } catch (...) {
      // The destructor does not run for an object whose constructor throws, so the lock just
      // obtained has to be given back by hand.
      Liberar();
      throw;
    }
  }
  // After a Commit the ROLLBACK finds nothing to undo, so leaving the scope serves both success
  // and refusal. Both statements ignore their own failures, because this may run while an
  // exception is already on its way.
  ~TTravaAcesso() {
    QSqlQuery(fConexao).exec(QStringLiteral("ROLLBACK"));
    Liberar();
  }
  // A copy would roll back and release the same lock a second time, possibly in the middle of the
  // change the first one protects.
  TTravaAcesso(const TTravaAcesso&) = delete;
  TTravaAcesso& operator=(const TTravaAcesso&) = delete;

 private:
  // Goes around Executar on purpose: the result of exec is dropped, so a failure does not raise
  // from the destructor. DO runs the function without leaving a result set to be read.
  void Liberar() {
    QSqlQuery q(fConexao);
    q.prepare(QStringLiteral("DO RELEASE_LOCK(?)"));
    q.addBindValue(fNome);
    q.exec();
  }

  QSqlDatabase fConexao;
  QString fNome;
};

// An active user as the lock-out rule sees him.
struct TQuemAdministra {
  int Id = 0;
  QString Login;
  bool Master = false;
  bool Acesso = false;   // holds "Acesso", by himself or by his profile
  bool Duravel = false;  // no expiry date
  // The day of expiry itself still counts as valid.
  bool ValidoHoje = false;
};

// Administrar calls it before and after the change inside one transaction, so the second reading
// already sees the change not yet committed. An inactive user is not in the list, which is how a
// deactivation shows.
std::vector<TQuemAdministra> LerQuemAdministra(QSqlDatabase conexao, const QString& aplicacao) {
  // The right "Acesso" counts when given to the user or to his profile, in this application, as
  // CarregarDireitos also reads it. If one rule changes, the other must follow, or the session and
  // the lock-out check would disagree on who administers.
  QSqlQuery q = Executar(
      conexao,
      QStringLiteral("SELECT o.idOperador, o.login, o.operadorMaster, o.userExpired, o.dataExpiracao,\n"
                     "  EXISTS (SELECT 1 FROM acesso_menu m WHERE m.modulo = ? AND m.menu = 'Acesso'\n"
                     "    AND (m.idOperador = o.idOperador OR m.idOperador = p.idOperador)) AS acesso\n"
                     "FROM acesso_operadores o\n"
                     "  LEFT JOIN acesso_operadores p ON(p.idOperador = o.idGrupoOperadores AND p.tipo = 'P')\n"
                     "WHERE o.tipo = 'U' AND COALESCE(o.status, 0) = 0"),
      {aplicacao});
  std::vector<TQuemAdministra> r;
  const QDate hoje = QDate::currentDate();
  while (q.next()) {
    TQuemAdministra u;
    u.Id = q.value(0).toInt();
    u.Login = q.value(1).toString();
    u.Master = q.value(2).toInt() == 1;
    const bool expira = q.value(3).toInt() == 1;
    const QDate data = LerData(q.value(4).toString());
    u.Acesso = q.value(5).toInt() != 0;
    // An expiry date, however far off, disqualifies: when it came, the user would stop counting
    // with no change being made that could be refused.
    u.Duravel = !expira;
    // The same rule as in Login: valid up to and including the date, and an expiring user whose
    // date cannot be read is not valid.
    u.ValidoHoje = !expira || (data.isValid() && hoje <= data);
    r.push_back(u);
  }
  return r;
}

// The users who keep the shop administrable: privileged ones (privilegiados)
// or every administrator, each active and without an expiry date.
QStringList Duraveis(const std::vector<TQuemAdministra>& usuarios, bool privilegiados) {
  // With privilegiados set, the "Acesso" right does not count; without it, privileged users and
  // holders of the right both do. The second list therefore contains the first.
  QStringList r;
  for (const TQuemAdministra& u : usuarios)
    if (u.Duravel && (u.Master || (!privilegiados && u.Acesso))) r << u.Login;
  return r;
}

// Why the change is refused (empty: accepted), from who kept the shop
// administrable before it and who would after it.
QString MotivoSemAdministrador(const std::vector<TQuemAdministra>& antes, const std::vector<TQuemAdministra>& depois) {
  struct Nivel {
    bool privilegiados;
    const char* ultimo;
    const char* nenhum;
  };
  // The privileged level is tried first. If a lasting privileged user remains after the change,
  // the second level passes as well, so that one decides just when there was no lasting privileged
  // user to begin with.
  for (const Nivel& n :
       {Nivel{true, "Alteração recusada: \"%1\" é o último usuário privilegiado ativo e sem data de expiração.",
              "Alteração recusada: não restaria nenhum usuário privilegiado ativo e sem data de expiração."},
        Nivel{false,
              "Alteração recusada: \"%1\" é o último usuário ativo e sem data de expiração que pode administrar "
              "os usuários (permissão \"Acesso\").",
              "Alteração recusada: não restaria nenhum usuário ativo e sem data de expiração que possa administrar "
              "os usuários (permissão \"Acesso\")."}}) {
    const QStringList eram = Duraveis(antes, n.privilegiados);
    // Refuses when the level had someone before and has nobody after. A database that already had
    // nobody at this level is not blocked, otherwise not even an unrelated change could be made in
    // it.
    if (eram.isEmpty() || !Duraveis(depois, n.privilegiados).isEmpty()) continue;
    // Several can be lost in one change: taking "Acesso" from a profile shared by two users
    // removes both. With one login before, the message names it; with two or more it uses the
    // general text.
    const QString motivo = eram.size() == 1 ? QString::fromUtf8(n.ultimo).arg(eram.first()) : QString::fromUtf8(n.nenhum);
    return motivo + QString::fromUtf8("\rSem ele ninguém mais poderia administrar o sistema. Dê antes esse papel a "
                                      "outro usuário ativo, sem data de expiração.");
  }
  return QString();
}

// ---- Logins ----

// The form under which two logins that read alike on the screen are one:
// compatibility forms and accents dropped, case folded, every run of blanks
// one blank, invisible characters gone.
QString LoginNormalizado(const QString& login) {
  // Decomposing first splits an accented letter into its base and a mark, and the loop then drops
  // the mark: "João  SILVA" and "joao silva" both become "joao silva". Tabs are control characters
  // and vanish instead of becoming a blank, so "a", tab, "b" gives "ab". The result serves for
  // comparing and is not what gets stored.
  QString r;
  for (const QChar c : login.normalized(QString::NormalizationForm_KD)) {
    const QChar::Category cat = c.category();
    if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_Enclosing || cat == QChar::Mark_SpacingCombining ||
        cat == QChar::Other_Format || cat == QChar::Other_Control)
      continue;
    r += c;
  }
  return r.toCaseFolded().simplified();
}

// Why a login typed for a new or renamed user is refused (empty: taken).
// A login holds letters of the Latin alphabet (accented ones too), the
// printable ASCII signs and plain blanks; nothing invisible, no other
// blank, no letter of another alphabet that looks like a Latin one.
QString MotivoLoginInvalido(const QString& login) {
  // Composed first, so that a letter typed as base plus accent is judged as the one letter it
  // shows. Going by whole code points, and not by UTF-16 halves, makes the position in the
  // messages the count of characters the user sees.
  const QList<uint> letras = login.normalized(QString::NormalizationForm_C).toUcs4();
  for (int i = 0; i < letras.size(); ++i) {
    const char32_t c = letras[i];
    // From the blank to the tilde. Tab and the other control characters lie outside the range and
    // end in the invisible case below.
    if (c >= 0x20 && c <= 0x7E) continue;
    const QChar::Category cat = QChar::category(c);
    // An accented letter such as é has a canonical decomposition and ø has none, so both pass.
    // Full-width letters and ligatures belong to the Latin script too, but decompose by
    // compatibility, and are refused for looking like plain letters.
    const bool letraLatina = QChar::isLetter(c) && QChar::script(c) == QChar::Script_Latin &&
                             (QChar::decompositionTag(c) == QChar::NoDecomposition ||
                              QChar::decompositionTag(c) == QChar::Canonical);
    if (letraLatina) continue;
    // By now the character is refused either way; this picks the message. An invisible one is
    // described by code and position, as printing it would show nothing, while a visible one is
    // also quoted.
    const bool invisivel = QChar::isSpace(c) || cat == QChar::Other_Format || cat == QChar::Other_Control ||
                           cat == QChar::Mark_NonSpacing || cat == QChar::Mark_Enclosing ||
                           cat == QChar::Mark_SpacingCombining || cat == QChar::Other_NotAssigned ||
                           cat == QChar::Other_PrivateUse || cat == QChar::Other_Surrogate;
    // At least four hexadecimal digits: a no-break space gives U+00A0 and the Cyrillic letter that
    // looks like "a" gives U+0430.
    const QString codigo = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    if (invisivel)
      return QString::fromUtf8("O login contém um caractere invisível ou um espaço especial (%1, posição %2).\r"
                               "Digite o login só com letras, números, sinais comuns e espaços simples.")
          .arg(codigo)
          .arg(i + 1);
    return QString::fromUtf8("O login contém \"%1\" (%2, posição %3), que não é uma letra do alfabeto latino nem um "
                             "sinal comum.\rDigite o login só com letras, números, sinais comuns e espaços simples.")
        .arg(QString::fromUcs4(&c, 1))
        .arg(codigo)
        .arg(i + 1);
  }
  return QString();
}

}  // namespace

// Runs no statement. The application's name is the modulo under which rights are stored and read,
// so a right given in one application does not count in another.
TControleAcesso::TControleAcesso(QSqlDatabase conexao, const QString& aplicacao)
    : fConexao(conexao), fAplicacao(aplicacao) {}

TControleAcesso::~TControleAcesso() = default;

// Transactions are opened by statement in TTravaAcesso, so they are closed by statement too.
// Unlike Rollback, which drops the result of exec, this goes through Executar like the other
// writes.
void TControleAcesso::Commit() { Executar(fConexao, QStringLiteral("COMMIT")); }

void TControleAcesso::Rollback() { QSqlQuery(fConexao).exec(QStringLiteral("ROLLBACK")); }

// Takes part in the caller's transaction, so the event is lost unless a Commit follows; the login
// refusals commit for this reason. Id 0 gathers the attempts made with unknown logins.
void TControleAcesso::Log(int idUsuario, const QString& msg, TNivelLog nivel) {
  // One row per user (the table's key): the newest event replaces the older one.
  Executar(fConexao,
           QStringLiteral("INSERT INTO logs (APPLICATIONID, IDUSER, MSG, DATA, NIVEL) VALUES (?, ?, ?, ?, ?)\n"
                          "ON DUPLICATE KEY UPDATE MSG = VALUES(MSG), DATA = VALUES(DATA), NIVEL = VALUES(NIVEL)"),
           {fAplicacao, idUsuario, msg.left(250), Agora(), int(nivel)});
}

// The caller must already hold TTravaAcesso, as both callers do; the Commit here ends the
// transaction the lock opened. The user is born privileged and without expiry, so he satisfies the
// lock-out rule, but the mark in keyUsers leaves him without rights until he changes the password.
bool TControleAcesso::CriarUsuarioInicial() {
  const QString senha = SenhaInicialConfigurada(fConexao);
  const QString email =
      GetConfig(QStringLiteral("ACESSO"), QStringLiteral("EMAILINICIAL"), kEmailInicialPadrao, fConexao).toString();
  QSqlQuery ins = Executar(
      fConexao,
      QStringLiteral("INSERT INTO acesso_operadores (nomeExibicao, login, senha, dataExpiracao, userExpired, userDaySun,\n"
                     "  email, operadorMaster, tipo, idGrupoOperadores, keyUsers, status)\n"
                     "VALUES (?, ?, ?, NULL, 0, 0, ?, 1, 'U', NULL, ?, 0)"),
      {QStringLiteral("Suporte"), QStringLiteral("Suporte"), HashSenhaInicial(senha), email.left(kTamanhoEmail),
       MarcaTrocarSenha});
  Log(ins.lastInsertId().toInt(), QStringLiteral("Usuário inicial criado"), TNivelLog::nlAlto);
  Commit();
  return true;
}

bool TControleAcesso::VerificarUsuarioInicial() {
  return Protegido(fConexao, "VerificarUsuarioInicial", [&] {
    // Asked first without the lock, so that an ordinary start does not wait for another station.
    // The answer may be out of date once the lock is obtained, hence the second question below,
    // inside the new transaction.
    if (!SemUsuarios(fConexao)) return false;
    // Two stations starting on a new database at once create it once.
    TTravaAcesso trava(fConexao);
    if (!SemUsuarios(fConexao)) return false;
    return CriarUsuarioInicial();
  });
}

namespace {
// Looks at today and not at lasting access: a privileged user who expires next month is enough
// here, though Duraveis would not count him. An empty list gives true.
bool NenhumPrivilegiadoValido(const std::vector<TQuemAdministra>& ativos) {
  return std::none_of(ativos.begin(), ativos.end(), [](const TQuemAdministra& u) { return u.Master && u.ValidoHoje; });
}
}  // namespace

bool TControleAcesso::SemAdministrador() {
  return Protegido(fConexao, "SemAdministrador", [&] {
    // A database without users answers false, because that case is settled by
    // VerificarUsuarioInicial, which creates the first one.
    const bool sem = !SemUsuarios(fConexao) && NenhumPrivilegiadoValido(LerQuemAdministra(fConexao, fAplicacao));
    Rollback();  // no read stays open on the session
    return sem;
  });
}

bool TControleAcesso::RecuperarUsuarioInicial() {
  return Protegido(fConexao, "RecuperarUsuarioInicial", [&] {
    TTravaAcesso trava(fConexao);
    if (SemUsuarios(fConexao)) return CriarUsuarioInicial();
    // Asked again under the lock, whatever SemAdministrador answered earlier: while one privileged
    // user is valid today, nothing is touched and no password is reset.
    if (!NenhumPrivilegiadoValido(LerQuemAdministra(fConexao, fAplicacao))) return false;
    // Searched by the normalized form, so that a row written "SUPORTE" is recovered and not
    // doubled by a second user whose login reads the same.
    const QString suporte = LoginNormalizado(QStringLiteral("Suporte"));
    int id = 0;
    QSqlQuery q = Executar(fConexao, QStringLiteral("SELECT idOperador, login FROM acesso_operadores\n"
                                                    "WHERE tipo = 'U'\nORDER BY idOperador"));
    // The rows come in order of id and the first match ends the search, so the lowest id wins when
    // several logins read alike.
    while (q.next() && id == 0)
      if (LoginNormalizado(q.value(1).toString()) == suporte) id = q.value(0).toInt();
    if (id == 0) return CriarUsuarioInicial();
    // Undoes each thing that could keep this user out: inactive status, lost privilege, expiry and
    // a forgotten password. The mark in keyUsers makes the restored password a temporary one.
    Executar(fConexao,
             QStringLiteral("UPDATE acesso_operadores SET status = 0, operadorMaster = 1, userExpired = 0,\n"
                            "  dataExpiracao = NULL, senha = ?, keyUsers = ?\nWHERE idOperador = ? AND tipo = 'U'"),
             {HashSenhaInicial(SenhaInicialConfigurada(fConexao)), MarcaTrocarSenha, id});
    // Logged against the recovered user himself, since nobody is logged in at this point.
    Log(id, QString::fromUtf8("Usuário inicial recuperado: não havia usuário privilegiado ativo"), TNivelLog::nlAlto);
    Commit();
    return true;
  });
}

namespace {

// Begins the hash of senha on a thread of its own, unless the one kept is
// for this password already.
void AdiantarHash(const QString& senha) {
  // Looking at the kept hash means taking it out of the slot, which is why one that still serves
  // is put back just below.
  std::optional<THashAdiantado> anterior = HashAdiantado().Tomar();
  if (anterior && anterior->Senha == senha) {
    HashAdiantado().Guardar(std::move(anterior));
    return;
  }
  // One begun for another password and never taken is waited for when this
  // function ends, outside the lock.
  HashAdiantado().Guardar(
      THashAdiantado{senha, std::async(std::launch::async, [senha] { return GerarHashSenha(senha); })});
}

}  // namespace

// Static, so it can run on a connection of its own before any session object exists. It does
// nothing when there are users, and a failure here is swallowed because it costs just the time
// saved.
void TControleAcesso::AdiantarUsuarioInicial(QSqlDatabase conexao) {
  try {
    if (!SemUsuarios(conexao)) return;
    AdiantarHash(SenhaInicialConfigurada(conexao));
  } catch (const std::exception&) {
    // VerificarUsuarioInicial computes it itself.
  }
}

// For a database that cannot be asked yet, so it takes the default password. If the configuration
// turns out to hold another, HashSenhaInicial notices the difference and computes the right hash.
void TControleAcesso::AdiantarSenhaInicialDeBancoNovo() {
  try {
    AdiantarHash(kSenhaInicialPadrao);
  } catch (const std::exception&) {
    // VerificarUsuarioInicial computes it itself.
  }
}

// Asks for no right and has no Protegido around it: Login needs it before anyone is logged in, and
// the other callers have done both. It finds inactive users too, and an unknown id is an error and
// not an empty record.
TUsuarioAcesso TControleAcesso::LerUsuario(int idUsuario) const {
  QSqlQuery q = Executar(fConexao, kSelectUsuario + QStringLiteral("\n  AND o.idOperador = ?"), {idUsuario});
  if (!q.next()) throw EControleAcesso(QString::fromUtf8("Usuário não encontrado."));
  return UsuarioDaLinha(q);
}

namespace {
// Whether the typed password is the one kept in the older form: the
// program's text cipher over it (never the salted hash, never empty).
bool ConfereSenhaAntiga(const QString& senha, const QString& guardada) {
  // Without these guards an empty stored text could match an empty password, and the text of a
  // salted hash could be compared as if it were the older cipher.
  if (guardada.isEmpty() || senha.isEmpty() || EhHashSenha(guardada)) return false;
  // A key set in ChaveSenhasAntigas takes precedence; zero means none was set and the program's
  // own code serves.
  const std::int64_t chave = TControleAcesso::ChaveSenhasAntigas != 0 ? TControleAcesso::ChaveSenhasAntigas : CodigoSistema;
  try {
    return UValidadores::Criptografar(senha, chave, 4) == guardada;
  } catch (const std::exception&) {
    return false;  // a character the cipher cannot write: not that password
  }
}
}  // namespace

TResultadoLogin TControleAcesso::Login(const QString& login, const QString& senha) {
  TResultadoLogin r;
  // Counts the attempt before working out what remains: with a limit of 3 and one earlier refusal,
  // this one leaves 1. The count lives in the object, is not stored, and goes back to zero at a
  // successful login.
  const auto recusar = [&](const QString& msg) {
    ++fTentativas;
    r.Mensagem = msg;
    r.EncerrarPrograma = EncerrarPrograma();
    r.TentativasRestantes = std::max(0, MaxTentativas - fTentativas);
    if (r.EncerrarPrograma)
      r.Mensagem += QString::fromUtf8("\rNúmero máximo de tentativas excedido.\rO sistema será encerrado.");
    return r;
  };
  if (EncerrarPrograma()) {
    r.Mensagem = QString::fromUtf8("Número máximo de tentativas excedido.\rO sistema será encerrado.");
    r.EncerrarPrograma = true;
    return r;
  }
  // A blank login is not an attempt: it is neither counted nor logged.
  if (login.trimmed().isEmpty()) {
    r.Mensagem = QStringLiteral("Informe o login.");
    r.TentativasRestantes = MaxTentativas - fTentativas;
    return r;
  }
  // The earlier session ends even if the new login is then refused.
  if (Logado()) Logoff();
  // Kept outside the Protegido below, as it has its own and takes and releases the lock by itself.
  // On a database without users it creates the one who may be logging in right now.
  VerificarUsuarioInicial();
  return Protegido(fConexao, "Login", [&]() -> TResultadoLogin {
    // The login may match more than one row, so the password is tried on each in order of id until
    // one accepts it.
    QSqlQuery q = Executar(fConexao,
                           QStringLiteral("SELECT idOperador, senha FROM acesso_operadores\n"
                                          "WHERE tipo = 'U' AND login = ?\nORDER BY idOperador"),
                           {login.trimmed()});
    int idAchado = 0;
    int idConferido = 0;
    QString antiga;
    while (q.next()) {
      // Remembers the first row with this login, so that a wrong password is logged against an
      // existing user; 0 remains when the login matched nobody.
      if (idAchado == 0) idAchado = q.value(0).toInt();
      const QString guardada = q.value(1).toString();
      if (ConferirHashSenha(senha, guardada)) {
        idConferido = q.value(0).toInt();
        break;
      }
      if (ConfereSenhaAntiga(senha, guardada)) {
        idConferido = q.value(0).toInt();
        antiga = guardada;
        break;
      }
    }
    // Holds text just when the older form matched, as ConfereSenhaAntiga refuses an empty stored
    // text.
    if (!antiga.isEmpty()) {
      // Moved to the salted hash now; the row is taken only while it still
      // holds the old text (another station may have moved it already).
      Executar(fConexao,
               QStringLiteral("UPDATE acesso_operadores SET senha = ? WHERE idOperador = ? AND tipo = 'U' AND senha = ?"),
               {GerarHashSenha(senha), idConferido, antiga});
      Log(idConferido, QString::fromUtf8("Senha convertida para o formato protegido"), TNivelLog::nlBaixo);
    }
    if (idConferido == 0) {
      Log(idAchado, idAchado == 0 ? QString::fromUtf8("Tentativa de login com usuário inexistente: ") + login.left(30)
                                  : QStringLiteral("Senha incorreta no login"),
          TNivelLog::nlMedio);
      // A refusal returns normally and does not throw, so without this Commit the logged event
      // would stay pending on the session. The same holds for the two refusals below, where it
      // also keeps a password just converted.
      Commit();
      // The same words for an unknown login and for a wrong password; the difference goes to the
      // log alone.
      return recusar(QString::fromUtf8("Login ou senha inválidos."));
    }
    // Status and expiry are looked at after the password, so the messages about them reach just
    // someone who typed the right one.
    const TUsuarioAcesso u = LerUsuario(idConferido);
    if (!u.Ativo) {
      Log(u.IdUsuario, QString::fromUtf8("Login recusado: usuário inativo"), TNivelLog::nlMedio);
      Commit();
      return recusar(QString::fromUtf8("Usuário inativo.\rProcure o administrador do sistema."));
    }
    // The last day is still allowed: with today equal to the date, the login passes. A user marked
    // as expiring without a readable date is refused.
    if (u.Expira && (!u.DataExpiracao.isValid() || QDate::currentDate() > u.DataExpiracao)) {
      Log(u.IdUsuario, QString::fromUtf8("Login recusado: usuário expirado"), TNivelLog::nlMedio);
      Commit();
      return recusar(QString::fromUtf8("Usuário expirado.\rProcure o administrador do sistema."));
    }
    // Identifies this session and not the user, who may be logged in at several stations at once;
    // Logoff removes the row with this value and leaves the others.
    const QString idLogin = QUuid::createUuid().toString(QUuid::WithBraces);
    Executar(fConexao,
             QStringLiteral("INSERT INTO acesso_logados (idLogin, idOperador, modulo, maquina, data) VALUES (?, ?, ?, ?, ?)"),
             {idLogin, u.IdUsuario, fAplicacao, QSysInfo::machineHostName().left(50), Agora()});
    Log(u.IdUsuario, QStringLiteral("Login"), TNivelLog::nlBaixo);
    Commit();
    // Set after the Commit, so that a failure in the statements above leaves no session in memory,
    // and before CarregarDireitos, which takes the user's and profile's ids from here.
    fUsuario = u;
    fIdLogin = idLogin;
    fTentativas = 0;
    CarregarDireitos();
    // The rights were only read: no transaction stays open while the
    // station waits for its user (another station's upgrade, restore or
    // backup would wait for it).
    Rollback();
    r.Ok = true;
    // Tells the caller to ask for a new password. Until TrocarSenha succeeds, Permitido answers
    // false, even for a privileged user.
    r.TrocarSenha = u.TrocarSenha;
    r.TentativasRestantes = MaxTentativas;
    return r;
  });
}

void TControleAcesso::Logoff() {
  if (!Logado()) return;
  // The ids are copied and the memory cleared before the database is touched, so the user is out
  // of this station even when the server cannot be reached and the row stays in acesso_logados.
  const int id = fUsuario.IdUsuario;
  const QString idLogin = fIdLogin;
  fUsuario = TUsuarioAcesso();
  fIdLogin.clear();
  fMenus.clear();
  fControles.clear();
  Protegido(fConexao, "Logoff", [&] {
    Executar(fConexao, QStringLiteral("DELETE FROM acesso_logados WHERE idLogin = ? AND idOperador = ?"), {idLogin, id});
    Log(id, QStringLiteral("Logoff"), TNivelLog::nlBaixo);
    Commit();
  });
}

// Hash and mark are written by one statement, so they cannot disagree about whether the password
// is temporary. The caller commits.
void TControleAcesso::GravarSenha(int idUsuario, const QString& senha, bool trocar) {
  Executar(fConexao, QStringLiteral("UPDATE acesso_operadores SET senha = ?, keyUsers = ? WHERE idOperador = ? AND tipo = 'U'"),
           {GerarHashSenha(senha), trocar ? QVariant(MarcaTrocarSenha) : Nulo(), idUsuario});
}

void TControleAcesso::TrocarSenha(const QString& senhaAtual, const QString& novaSenha, const QString& confirmacao) {
  if (!Logado()) throw EControleAcesso(QString::fromUtf8("Nenhum usuário está logado."));
  Protegido(fConexao, "TrocarSenha", [&] {
    QSqlQuery q = Executar(fConexao, QStringLiteral("SELECT senha FROM acesso_operadores WHERE idOperador = ?"),
                           {fUsuario.IdUsuario});
    // Compares with what the table holds now, as the password may have been reset since the login.
    // The hashed form is enough here because Login has already converted an older one.
    if (!q.next() || !ConferirHashSenha(senhaAtual, q.value(0).toString()))
      throw EControleAcesso(QStringLiteral("A senha atual não confere."));
    if (novaSenha.size() < TamanhoMinimoSenha)
      throw EControleAcesso(QString::fromUtf8("A nova senha deve ter no mínimo %1 caractere(s).").arg(TamanhoMinimoSenha));
    if (novaSenha != confirmacao)
      throw EControleAcesso(QString::fromUtf8("A confirmação não confere com a nova senha."));
    // Applies while a change is due: repeating the temporary password would clear the mark with
    // nothing changed. In a voluntary change the same password is accepted.
    if (fUsuario.TrocarSenha && novaSenha == senhaAtual)
      throw EControleAcesso(QString::fromUtf8("A nova senha deve ser diferente da senha atual."));
    GravarSenha(fUsuario.IdUsuario, novaSenha, false);
    Log(fUsuario.IdUsuario, QStringLiteral("Troca de senha"), TNivelLog::nlNormal);
    Commit();
  });
  // Cleared after the transaction went through; from here on Permitido looks at the rights again.
  fUsuario.TrocarSenha = false;
  RecarregarDireitos();
}

// ---- Rights ----

void TControleAcesso::RegistrarMenu(const QString& nome, const QString& caption, const QString& pai) {
  // A menu is kept with an empty form name, which lets one list hold menus and form controls. A
  // name already registered is ignored, so the first caption and parent remain.
  if (nome.isEmpty() || ControleRegistrado(QString(), nome)) return;
  fDireitos.push_back({QString(), nome, caption, pai});
}

void TControleAcesso::RegistrarControle(const QString& nomeForm, const QString& controle, const QString& caption,
                                        const QString& grupo) {
  // Registering is what brings a control under the rights: PermitidoNoForm leaves an unregistered
  // one open.
  if (nomeForm.isEmpty() || controle.isEmpty() || ControleRegistrado(nomeForm, controle)) return;
  fDireitos.push_back({nomeForm, controle, caption, grupo});
}

// Ignores case, in line with the lower-case keys of fMenus and fControles.
bool TControleAcesso::ControleRegistrado(const QString& nomeForm, const QString& controle) const {
  for (const TDireitoRegistrado& d : fDireitos)
    if (d.NomeForm.compare(nomeForm, Qt::CaseInsensitive) == 0 && d.Nome.compare(controle, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

void TControleAcesso::CarregarDireitos() {
  fMenus.clear();
  fControles.clear();
  if (!Logado()) return;
  // Both statements have two marks, so a user without profile repeats his own id: user 7 with
  // profile 3 gives IN (7, 3), without one IN (7, 7). The rights of the two add up, and a user
  // cannot be denied something his profile gives him.
  const QVariantList valores{fAplicacao, fUsuario.IdUsuario, fUsuario.IdPerfil > 0 ? fUsuario.IdPerfil : fUsuario.IdUsuario};
  QSqlQuery q = Executar(fConexao,
                         QStringLiteral("SELECT menu FROM acesso_menu WHERE modulo = ? AND idOperador IN (?, ?)"), valores);
  while (q.next()) fMenus.insert(q.value(0).toString().toLower());
  QSqlQuery c = Executar(
      fConexao, QStringLiteral("SELECT nomeForm, menu FROM acesso_menuex WHERE modulo = ? AND idOperador IN (?, ?)"),
      valores);
  while (c.next()) fControles.insert(ChaveControle(c.value(0).toString(), c.value(1).toString()).toLower());
}

void TControleAcesso::RecarregarDireitos() {
  Protegido(fConexao, "RecarregarDireitos", [&] {
    // Raises when the tables cannot be read, and by then the sets have been emptied, which leaves
    // the user with fewer rights and not with old ones.
    CarregarDireitos();
    Rollback();
  });
}

bool TControleAcesso::Permitido(const QString& nomeComponente) const {
  // No rights while a password change is due: the user must change it first.
  if (!Logado() || fUsuario.TrocarSenha) return false;
  // A menu needs a right stored for it, registered or not; the privileged user needs none.
  return fUsuario.Master || fMenus.contains(nomeComponente.toLower());
}

bool TControleAcesso::PermitidoNoForm(const QString& nomeForm, const QString& controle) const {
  // The opposite default of Permitido: a control nobody registered is open to everyone, even with
  // no user logged in. The form must therefore register its controls before it asks.
  if (!ControleRegistrado(nomeForm, controle)) return true;
  if (!Logado() || fUsuario.TrocarSenha) return false;
  return fUsuario.Master || fControles.contains(ChaveControle(nomeForm, controle).toLower());
}

// ---- Administration ----

void TControleAcesso::ExigirAdministrador() const {
  // Answers from memory, to refuse early without taking the lock. For the reading methods this is
  // the whole check; changes are checked once more against the tables in Administrar.
  if (!Permitido(QStringLiteral("Acesso")))
    throw EControleAcesso(QString::fromUtf8("Acesso negado.\rO usuário não tem permissão para administrar os usuários."));
}

QList<TUsuarioAcesso> TControleAcesso::Usuarios() const {
  ExigirAdministrador();
  return Protegido(fConexao, "Usuarios", [&] {
    QList<TUsuarioAcesso> r;
    QSqlQuery q = Executar(fConexao, kSelectUsuario + QStringLiteral("\nORDER BY o.nomeExibicao, o.idOperador"));
    while (q.next()) r << UsuarioDaLinha(q);
    return r;
  });
}

TUsuarioAcesso TControleAcesso::Usuario(int idUsuario) const {
  ExigirAdministrador();
  return Protegido(fConexao, "Usuario", [&] { return LerUsuario(idUsuario); });
}

QList<TPerfilAcesso> TControleAcesso::Perfis() const {
  ExigirAdministrador();
  return Protegido(fConexao, "Perfis", [&] {
    QList<TPerfilAcesso> r;
    QSqlQuery q = Executar(fConexao, QStringLiteral("SELECT idOperador, nomeExibicao FROM acesso_operadores\n"
                                                    "WHERE tipo = 'P'\nORDER BY nomeExibicao, idOperador"));
    while (q.next()) r << TPerfilAcesso{q.value(0).toInt(), q.value(1).toString()};
    return r;
  });
}

// f makes the change and returns the text of the event, empty when there was nothing to change; to
// refuse, it throws. It must not commit, because the check on remaining administrators comes after
// it and could no longer undo anything.
void TControleAcesso::Administrar(const char* operacao, const std::function<QString()>& f) {
  Protegido(fConexao, operacao, [&] {
    TTravaAcesso trava(fConexao);
    const std::vector<TQuemAdministra> antes = LerQuemAdministra(fConexao, fAplicacao);
    // The right is asked again as the tables hold it now: another station
    // may have taken it since this session read its rights.
    const auto eu = std::find_if(antes.begin(), antes.end(),
                                 [&](const TQuemAdministra& u) { return u.Id == fUsuario.IdUsuario; });
    // Not being found in the list means that the user was deactivated or removed at another
    // station since his login.
    if (eu == antes.end() || !eu->ValidoHoje || !(eu->Master || eu->Acesso))
      throw EControleAcesso(QString::fromUtf8("Acesso negado.\rO usuário não tem permissão para administrar os usuários."));
    // Refreshed before f runs, so that the checks inside f on privileged users go by the privilege
    // held now and not by that of the login.
    fUsuario.Master = eu->Master;
    const QString evento = f();
    // Reads with the change already made but not committed. A refusal leaves by exception, and
    // trava undoes the change before letting the lock go.
    const QString motivo = MotivoSemAdministrador(antes, LerQuemAdministra(fConexao, fAplicacao));
    if (!motivo.isEmpty()) throw EControleAcesso(motivo);
    if (!evento.isEmpty()) Log(fUsuario.IdUsuario, evento, TNivelLog::nlNormal);
    // Runs even without an event, which ends the transaction that was opened for reading.
    Commit();
  });
}

// Compares row by row here because the database does not know the rule of LoginNormalizado. It
// must run under the lock, or two stations could both find the same login free. Inactive users
// keep theirs taken. idIgnorar is 0 for a new user and his own id when editing, so that he does
// not collide with himself.
void TControleAcesso::ConferirLoginLivre(const QString& login, int idIgnorar) const {
  const QString procurado = LoginNormalizado(login);
  QSqlQuery q = Executar(fConexao, QStringLiteral("SELECT login FROM acesso_operadores WHERE tipo = 'U' AND idOperador <> ?"),
                         {idIgnorar});
  while (q.next())
    if (LoginNormalizado(q.value(0).toString()) == procurado)
      throw EControleAcesso(QString::fromUtf8("Já existe um usuário com o login \"%1\".").arg(q.value(0).toString()));
}

namespace {

// Looks at the data alone, so it runs before the lock and does not keep other stations waiting. An
// empty e-mail is accepted.
void ConferirDadosUsuario(const TUsuarioAcesso& d) {
  ConferirNome(d.NomeExibicao, QString::fromUtf8("Informe o nome do usuário."),
               QString::fromUtf8("O nome do usuário deve ter no máximo 30 caracteres."));
  ConferirNome(d.Login, QString::fromUtf8("Informe o login do usuário."),
               QString::fromUtf8("O login deve ter no máximo 30 caracteres."));
  if (d.Email.trimmed().size() > kTamanhoEmail)
    throw EControleAcesso(QString::fromUtf8("O e-mail deve ter no máximo 150 caracteres."));
  // Without a readable date the user would be stored as expiring and then refused at his first
  // login.
  if (d.Expira && !d.DataExpiracao.isValid())
    throw EControleAcesso(QString::fromUtf8("Informe a data de expiração do usuário."));
}

// The login as it is stored: trimmed, composed; refused when it holds what
// a login may not.
QString LoginDigitado(const QString& login) {
  const QString l = login.trimmed().normalized(QString::NormalizationForm_C);
  const QString motivo = MotivoLoginInvalido(l);
  if (!motivo.isEmpty()) throw EControleAcesso(motivo);
  return l;
}

// The name of the profile, refused when there is none of that id.
QString NomeDoPerfil(QSqlDatabase conexao, int idPerfil) {
  // Also serves as the test that the profile exists: CriarUsuario calls it and ignores the name.
  QSqlQuery p = Executar(conexao, QStringLiteral("SELECT nomeExibicao FROM acesso_operadores WHERE idOperador = ? AND tipo = 'P'"),
                         {idPerfil});
  if (!p.next()) throw EControleAcesso(QStringLiteral("Perfil inexistente."));
  return p.value(0).toString();
}

QVariant PerfilOuNulo(int idPerfil) { return idPerfil > 0 ? QVariant(idPerfil) : QVariant(QMetaType::fromType<int>()); }

QString SimNao(bool b) { return b ? QString::fromUtf8("sim") : QString::fromUtf8("não"); }

QString Expiracao(bool expira, const QDate& data) {
  return expira ? data.toString(kFormatoData) : QStringLiteral("nenhuma");
}

}  // namespace

int TControleAcesso::CriarUsuario(const TUsuarioAcesso& dados, QString& senhaTemporaria) {
  ExigirAdministrador();
  ConferirDadosUsuario(dados);
  // Holding the "Acesso" right is enough to administer, but not to hand out a privilege the user
  // himself does not have.
  if (dados.Master && !fUsuario.Master)
    throw EControleAcesso(QString::fromUtf8("Somente um usuário privilegiado pode criar outro usuário privilegiado."));
  const QString login = LoginDigitado(dados.Login);
  int id = 0;
  QString senha;
  Administrar("CriarUsuario", [&] {
    ConferirLoginLivre(login, 0);
    if (dados.IdPerfil > 0) NomeDoPerfil(fConexao, dados.IdPerfil);
    senha = GerarSenhaTemporaria();
    QSqlQuery q = Executar(
        fConexao,
        QStringLiteral("INSERT INTO acesso_operadores (nomeExibicao, login, senha, dataExpiracao, userExpired, userDaySun,\n"
                       "  email, operadorMaster, tipo, idGrupoOperadores, keyUsers, status)\n"
                       "VALUES (?, ?, ?, ?, ?, 0, ?, ?, 'U', ?, ?, ?)"),
        {dados.NomeExibicao.trimmed(), login, GerarHashSenha(senha),
         dados.Expira ? QVariant(dados.DataExpiracao.toString(kFormatoData)) : Nulo(), dados.Expira ? 1 : 0,
         TextoOuNulo(dados.Email.trimmed()), dados.Master ? 1 : 0, PerfilOuNulo(dados.IdPerfil), MarcaTrocarSenha,
         dados.Ativo ? 0 : 1});
    // Read from the same query, before Administrar inserts its log row on this connection.
    id = q.lastInsertId().toInt();
    return QString::fromUtf8("Usuário criado: ") + login;
  });
  // Handed over after Administrar has returned, so the caller does not receive a password for a
  // user whose creation was refused or rolled back.
  senhaTemporaria = senha;
  return id;
}

void TControleAcesso::AlterarUsuario(const TUsuarioAcesso& dados) {
  ExigirAdministrador();
  ConferirDadosUsuario(dados);
  // Lido is filled by UsuarioDaLinha, so an empty one means that the record was not read from the
  // table and there is nothing to compare it with.
  if (dados.Lido.isEmpty()) throw EControleAcesso(QString::fromUtf8("Abra o usuário antes de alterá-lo."));
  Administrar("AlterarUsuario", [&]() -> QString {
    const TUsuarioAcesso atual = LerUsuario(dados.IdUsuario);
    // The text from when the user was opened against the row as it is now, under the lock. If
    // another station changed a column in between, saving would overwrite its work, so the edit is
    // refused.
    if (atual.Lido != dados.Lido)
      throw EControleAcesso(MensagemRegistroAlterado() + QString::fromUtf8("\rAbra o usuário de novo para ver o que mudou."));
    // Covers both directions: touching someone who is privileged and making someone privileged.
    if ((atual.Master || dados.Master) && !fUsuario.Master)
      throw EControleAcesso(QString::fromUtf8("Somente um usuário privilegiado pode alterar um usuário privilegiado."));
    if (dados.IdUsuario == fUsuario.IdUsuario && !dados.Ativo && atual.Ativo)
      throw EControleAcesso(QString::fromUtf8("Não é possível desativar o usuário logado."));
    QStringList colunas, mudou;
    QVariantList valores;
    // Adds the column, its value and its description together, so that the marks in the statement
    // and the values keep the same order.
    const auto mudar = [&](const char* coluna, const QVariant& valor, const QString& descricao) {
      colunas << QLatin1String(coluna) + QStringLiteral(" = ?");
      valores << valor;
      mudou << descricao;
    };
    const QString nome = dados.NomeExibicao.trimmed();
    if (nome != atual.NomeExibicao) mudar("nomeExibicao", nome, QStringLiteral("nome %1 -> %2").arg(atual.NomeExibicao, nome));
    // An unchanged login is not checked again, so one stored before with characters now refused
    // does not prevent a change of e-mail or profile.
    if (dados.Login.trimmed() != atual.Login) {
      const QString login = LoginDigitado(dados.Login);
      ConferirLoginLivre(login, dados.IdUsuario);
      mudar("login", login, QStringLiteral("login %1 -> %2").arg(atual.Login, login));
    }
    const QString email = dados.Email.trimmed();
    if (email != atual.Email) mudar("email", TextoOuNulo(email), QStringLiteral("e-mail %1 -> %2").arg(atual.Email, email));
    if (dados.Master != atual.Master)
      mudar("operadorMaster", dados.Master ? 1 : 0,
            QStringLiteral("privilegiado %1 -> %2").arg(SimNao(atual.Master), SimNao(dados.Master)));
    if (dados.IdPerfil != atual.IdPerfil) {
      const QString perfil = dados.IdPerfil > 0 ? NomeDoPerfil(fConexao, dados.IdPerfil) : QStringLiteral("nenhum");
      mudar("idGrupoOperadores", PerfilOuNulo(dados.IdPerfil),
            QStringLiteral("perfil %1 -> %2")
                .arg(atual.IdPerfil > 0 ? atual.NomePerfil : QStringLiteral("nenhum"), perfil));
    }
    // The date is ignored when the user does not expire, so one left over in the record does not
    // count as a change.
    const QDate data = dados.Expira ? dados.DataExpiracao : QDate();
    if (dados.Expira != atual.Expira || (dados.Expira && data != atual.DataExpiracao)) {
      // Two columns go under a single description, so the flag is added by hand and the date by
      // mudar right after it. Turning expiry off writes NULL in the date.
      colunas << QStringLiteral("userExpired = ?");
      valores << (dados.Expira ? 1 : 0);
      mudar("dataExpiracao", dados.Expira ? QVariant(data.toString(kFormatoData)) : Nulo(),
            QString::fromUtf8("expiração %1 -> %2")
                .arg(Expiracao(atual.Expira, atual.DataExpiracao), Expiracao(dados.Expira, data)));
    }
    if (dados.Ativo != atual.Ativo)
      mudar("status", dados.Ativo ? 0 : 1, QStringLiteral("ativo %1 -> %2").arg(SimNao(atual.Ativo), SimNao(dados.Ativo)));
    if (colunas.isEmpty()) return QString();
    // The id fills the mark of the WHERE and so comes last: a change of name and status gives the
    // values name, status, id.
    valores << dados.IdUsuario;
    QSqlQuery u = Executar(fConexao,
                           QStringLiteral("UPDATE acesso_operadores SET ") + colunas.join(QStringLiteral(", ")) +
                               QStringLiteral("\nWHERE idOperador = ? AND tipo = 'U'"),
                           valores);
    // Each column listed was found to differ, so no affected row is taken to mean that the user is
    // no longer there as he was read.
    if (u.numRowsAffected() == 0) throw EControleAcesso(MensagemRegistroAlterado());
    return QString::fromUtf8("Usuário alterado: ") + atual.Login + QStringLiteral(": ") + mudou.join(QStringLiteral("; "));
  });
  if (dados.IdUsuario == fUsuario.IdUsuario) {
    const bool trocar = fUsuario.TrocarSenha;
    // The user edited himself, so the session's copy is read again. Whether a password change is
    // due stays as the session had it, and the rights are reloaded because the profile may be
    // another.
    fUsuario = Protegido(fConexao, "AlterarUsuario", [&] { return LerUsuario(dados.IdUsuario); });
    fUsuario.TrocarSenha = trocar;
    RecarregarDireitos();
  }
}

void TControleAcesso::DesativarUsuario(int idUsuario) {
  ExigirAdministrador();
  if (idUsuario == fUsuario.IdUsuario) throw EControleAcesso(QString::fromUtf8("Não é possível desativar o usuário logado."));
  Administrar("DesativarUsuario", [&]() -> QString {
    const TUsuarioAcesso u = LerUsuario(idUsuario);
    if (u.Master && !fUsuario.Master)
      throw EControleAcesso(QString::fromUtf8("Somente um usuário privilegiado pode alterar um usuário privilegiado."));
    // Already inactive: the empty text makes Administrar finish without logging an event.
    if (!u.Ativo) return QString();
    // The row stays, with its login and rights; AlterarUsuario can set the user active again.
    Executar(fConexao, QStringLiteral("UPDATE acesso_operadores SET status = 1 WHERE idOperador = ? AND tipo = 'U'"),
             {idUsuario});
    return QString::fromUtf8("Usuário desativado: ") + u.Login;
  });
}

QString TControleAcesso::RedefinirSenha(int idUsuario) {
  ExigirAdministrador();
  QString senha;
  Administrar("RedefinirSenha", [&] {
    const TUsuarioAcesso u = LerUsuario(idUsuario);
    if (u.Master && !fUsuario.Master)
      throw EControleAcesso(QString::fromUtf8("Somente um usuário privilegiado pode alterar um usuário privilegiado."));
    senha = GerarSenhaTemporaria();
    // Marked as temporary, so the user has to choose a new one at his next login. The caller gets
    // the clear text once, after the commit, as the table keeps just its hash.
    GravarSenha(idUsuario, senha, true);
    return QString::fromUtf8("Senha redefinida: ") + u.Login;
  });
  return senha;
}

namespace {

void ConferirNomePerfilLivre(QSqlDatabase conexao, const QString& nome, int idIgnorar) {
  // Profile names are compared by the database, with the rules of the column, and not by
  // LoginNormalizado. As with logins, it must run under the lock to hold until the commit.
  QSqlQuery c = Executar(conexao,
                         QStringLiteral("SELECT COUNT(*) FROM acesso_operadores\n"
                                        "WHERE tipo = 'P' AND nomeExibicao = ? AND idOperador <> ?"),
                         {nome, idIgnorar});
  if (c.next() && c.value(0).toInt() > 0) throw EControleAcesso(QString::fromUtf8("Já existe um perfil com este nome."));
}

}  // namespace

int TControleAcesso::CriarPerfil(const QString& nome) {
  ExigirAdministrador();
  ConferirNome(nome, QStringLiteral("Informe o nome do perfil."),
               QString::fromUtf8("O nome do perfil deve ter no máximo 30 caracteres."));
  int id = 0;
  Administrar("CriarPerfil", [&] {
    ConferirNomePerfilLivre(fConexao, nome.trimmed(), 0);
    // Profiles live in the same table as users, told apart by tipo, which is why the statements
    // here filter on it and why one id is enough to own rights.
    QSqlQuery q = Executar(fConexao,
                           QStringLiteral("INSERT INTO acesso_operadores (nomeExibicao, operadorMaster, tipo, status)\n"
                                          "VALUES (?, 0, 'P', 0)"),
                           {nome.trimmed()});
    id = q.lastInsertId().toInt();
    return QStringLiteral("Perfil criado: ") + nome.trimmed();
  });
  return id;
}

void TControleAcesso::RenomearPerfil(int idPerfil, const QString& nome) {
  ExigirAdministrador();
  ConferirNome(nome, QStringLiteral("Informe o nome do perfil."),
               QString::fromUtf8("O nome do perfil deve ter no máximo 30 caracteres."));
  Administrar("RenomearPerfil", [&]() -> QString {
    const QString antigo = NomeDoPerfil(fConexao, idPerfil);
    // The comparison is exact, so changing "caixa" to "Caixa" is still a renaming; the check below
    // leaves out the profile's own id and does not stop it.
    if (antigo == nome.trimmed()) return QString();
    ConferirNomePerfilLivre(fConexao, nome.trimmed(), idPerfil);
    Executar(fConexao, QStringLiteral("UPDATE acesso_operadores SET nomeExibicao = ? WHERE idOperador = ? AND tipo = 'P'"),
             {nome.trimmed(), idPerfil});
    return QStringLiteral("Perfil renomeado: %1 -> %2").arg(antigo, nome.trimmed());
  });
}

void TControleAcesso::ExcluirPerfil(int idPerfil) {
  ExigirAdministrador();
  Administrar("ExcluirPerfil", [&] {
    // Read before the row goes, for the event, and it also proves that the id is a profile's. The
    // deletions of rights below do not look at tipo, so with a user's id they would erase his
    // rights.
    const QString nome = NomeDoPerfil(fConexao, idPerfil);
    // Users are released first, so none is left pointing at a profile that is gone. If this takes
    // "Acesso" from the last one who could administer, Administrar undoes all four statements.
    Executar(fConexao, QStringLiteral("UPDATE acesso_operadores SET idGrupoOperadores = NULL WHERE idGrupoOperadores = ? AND tipo = 'U'"),
             {idPerfil});
    // Not limited to this application: the profile ceases to exist for all of them, and so do its
    // rights.
    Executar(fConexao, QStringLiteral("DELETE FROM acesso_menu WHERE idOperador = ?"), {idPerfil});
    Executar(fConexao, QStringLiteral("DELETE FROM acesso_menuex WHERE idOperador = ?"), {idPerfil});
    Executar(fConexao, QStringLiteral("DELETE FROM acesso_operadores WHERE idOperador = ? AND tipo = 'P'"), {idPerfil});
    return QString::fromUtf8("Perfil excluído: ") + nome;
  });
  // The session still carries the profile that was just removed; without this it would keep the
  // menus that came from it.
  if (fUsuario.IdPerfil == idPerfil) {
    fUsuario.IdPerfil = 0;
    fUsuario.NomePerfil.clear();
    RecarregarDireitos();
  }
}

namespace {

// How the event names a user (his login) or a profile; refused when neither.
QString NomeDoOperador(QSqlDatabase conexao, int idOperador) {
  QSqlQuery q = Executar(conexao,
                         QStringLiteral("SELECT tipo, login, nomeExibicao FROM acesso_operadores\n"
                                        "WHERE idOperador = ? AND tipo IN ('U', 'P')"),
                         {idOperador});
  if (!q.next()) throw EControleAcesso(QString::fromUtf8("Usuário ou perfil inexistente."));
  // The word "perfil" in front tells a profile from a user whose login has the same text.
  return q.value(0).toString() == QLatin1String("P") ? QStringLiteral("perfil ") + q.value(2).toString()
                                                     : q.value(1).toString();
}

void ConferirComponente(const QString& nome) {
  if (nome.isEmpty() || nome.size() > kTamanhoComponente)
    throw EControleAcesso(QString::fromUtf8("Nome de componente inválido: \"%1\".").arg(nome));
}

}  // namespace

void TControleAcesso::DefinirDireito(int idOperador, const QString& nomeComponente, bool permitido) {
  DefinirDireitos(idOperador, {TAlteracaoDireito{QString(), nomeComponente, permitido}});
}

void TControleAcesso::DefinirDireitoForm(int idOperador, const QString& nomeForm, const QString& controle,
                                         bool permitido) {
  // An empty form name means a menu right in DefinirDireitos, so letting it through would give a
  // right over a menu instead of a control. ConferirComponente raises on an empty name, so the
  // call below is not reached.
  if (nomeForm.isEmpty()) ConferirComponente(nomeForm);
  DefinirDireitos(idOperador, {TAlteracaoDireito{nomeForm, controle, permitido}});
}

void TControleAcesso::DefinirDireitos(int idOperador, const QList<TAlteracaoDireito>& alteracoes) {
  ExigirAdministrador();
  // The whole list is checked before the lock is taken, and the changes then go in one
  // transaction: all of them take effect or none does.
  for (const TAlteracaoDireito& a : alteracoes) {
    if (!a.NomeForm.isEmpty()) ConferirComponente(a.NomeForm);
    ConferirComponente(a.Nome);
  }
  Administrar("DefinirDireitos", [&]() -> QString {
    const QString alvo = NomeDoOperador(fConexao, idOperador);
    QStringList concedidas, revogadas;
    for (const TAlteracaoDireito& a : alteracoes) {
      QSqlQuery q(fConexao);
      // An empty form name selects the table of menus, any other the table of form controls.
      if (a.NomeForm.isEmpty()) {
        q = Executar(fConexao,
                     a.Permitido ? QStringLiteral("INSERT IGNORE INTO acesso_menu (idOperador, modulo, menu) VALUES (?, ?, ?)")
                                 : QStringLiteral("DELETE FROM acesso_menu WHERE idOperador = ? AND modulo = ? AND menu = ?"),
                     {idOperador, fAplicacao, a.Nome});
      } else {
        q = Executar(fConexao,
                     a.Permitido
                         ? QStringLiteral("INSERT IGNORE INTO acesso_menuex (idOperador, modulo, menu, nomeForm) VALUES (?, ?, ?, ?)")
                         : QStringLiteral("DELETE FROM acesso_menuex\n"
                                          "WHERE idOperador = ? AND modulo = ? AND menu = ? AND nomeForm = ?"),
                     {idOperador, fAplicacao, a.Nome, a.NomeForm});
      }
      // INSERT IGNORE affects no row when the right was already there, and DELETE none when it was
      // not, so the event lists just what really changed.
      if (q.numRowsAffected() <= 0) continue;  // it was so already
      (a.Permitido ? concedidas : revogadas) << (a.NomeForm.isEmpty() ? a.Nome : a.NomeForm + QLatin1Char('.') + a.Nome);
    }
    QStringList partes;
    if (!concedidas.isEmpty()) partes << QString::fromUtf8("concedida ") + concedidas.join(QStringLiteral(", "));
    if (!revogadas.isEmpty()) partes << QString::fromUtf8("revogada ") + revogadas.join(QStringLiteral(", "));
    // Nothing changed, so no event. Otherwise the text reads like "Permissões de perfil Caixa:
    // concedida A, B; revogada Form.C".
    if (partes.isEmpty()) return QString();
    return QString::fromUtf8("Permissões de ") + alvo + QStringLiteral(": ") + partes.join(QStringLiteral("; "));
  });
  // Applies when the rights changed are the logged user's own or those of his profile; other
  // sessions see theirs at their next reading.
  if (idOperador == fUsuario.IdUsuario || idOperador == fUsuario.IdPerfil) RecarregarDireitos();
}

// Returns what was given directly to this id, without adding a profile's rights to a user's, and
// keeps the names in the case stored, unlike the lower-case set used by Permitido.
QSet<QString> TControleAcesso::DireitosMenu(int idOperador) const {
  ExigirAdministrador();
  return Protegido(fConexao, "DireitosMenu", [&] {
    QSet<QString> r;
    QSqlQuery q = Executar(fConexao, QStringLiteral("SELECT menu FROM acesso_menu WHERE idOperador = ? AND modulo = ?"),
                           {idOperador, fAplicacao});
    while (q.next()) r.insert(q.value(0).toString());
    return r;
  });
}

QSet<QString> TControleAcesso::DireitosForm(int idOperador) const {
  ExigirAdministrador();
  return Protegido(fConexao, "DireitosForm", [&] {
    QSet<QString> r;
    QSqlQuery q = Executar(fConexao,
                           QStringLiteral("SELECT nomeForm, menu FROM acesso_menuex WHERE idOperador = ? AND modulo = ?"),
                           {idOperador, fAplicacao});
    while (q.next()) r.insert(q.value(0).toString() + QLatin1Char('.') + q.value(1).toString());
    return r;
  });
}

void TControleAcesso::EsqueciSenha(const QString& login,
                                   const std::function<void(const TUsuarioAcesso&, const QString&)>& enviar) {
  Protegido(fConexao, "EsqueciSenha", [&] {
    QSqlQuery q = Executar(fConexao,
                           kSelectUsuario + QStringLiteral("\n  AND o.login = ? AND COALESCE(o.status, 0) = 0\n"
                                                           "ORDER BY o.idOperador"),
                           {login.trimmed()});
    // The order of the tests matters, as next() must succeed before a column is read. Blank login,
    // unknown or inactive user and missing e-mail all end in the same message. When several rows
    // match, the lowest id is taken.
    if (login.trimmed().isEmpty() || !q.next() || q.value(3).toString().trimmed().isEmpty())
      throw EControleAcesso(QString::fromUtf8("Usuário não encontrado ou sem e-mail cadastrado."));
    const TUsuarioAcesso u = UsuarioDaLinha(q);
    const QString senha = GerarSenhaTemporaria();
    enviar(u, senha);  // the old password stays when the message cannot be sent
    // Marked as temporary, like a reset made by an administrator.
    GravarSenha(u.IdUsuario, senha, true);
    Log(u.IdUsuario, QString::fromUtf8("Senha temporária enviada por e-mail"), TNivelLog::nlNormal);
    Commit();
  });
}

QString TControleAcesso::GerarSenhaTemporaria() {
  static const QString kAlfabeto = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789");
  QString r;
  // bounded(56) gives 0 to 55, the valid positions. Eight signs out of 56 make about 97 trillion
  // combinations, drawn from the system's generator.
  for (int i = 0; i < 8; ++i) r += kAlfabeto.at(int(QRandomGenerator::system()->bounded(quint32(kAlfabeto.size()))));
  return r;
}

// ---- E-mail ----

bool TConfigEmailAcesso::Ativo() const {
  // User and password are required as well, so a server that accepts mail without them still
  // counts as not configured.
  return !NomeRemetente.isEmpty() && !EmailRemetente.isEmpty() && !Usuario.isEmpty() && !Senha.isEmpty() && Porta > 0 &&
         !Servidor.isEmpty();
}

TConfigEmailAcesso LerConfigEmailAcesso(QSqlDatabase conexao) {
  try {
    const QString g = QStringLiteral("Email");
    TConfigEmailAcesso c;
    // The sender's name and address have sample texts as defaults, while user, password and server
    // default to empty. A configuration nobody filled in is therefore not Ativo.
    c.NomeRemetente = GetConfig(g, QStringLiteral("NomeRemetente"), QStringLiteral("Digite o Remetente"), conexao).toString();
    c.EmailRemetente =
        GetConfig(g, QStringLiteral("EmailRemetente"), QStringLiteral("remetente@exemplo.com.br"), conexao).toString();
    c.Usuario = GetConfig(g, QStringLiteral("UsuarioEmail"), QString(), conexao).toString();
    c.Senha = GetConfig(g, QStringLiteral("SenhaEmail"), QString(), conexao).toString();
    bool ok = false;
    // Read as text and then converted, so blanks around the number do no harm. Text that is not a
    // number falls back to 587, but a typed 0 is kept and makes Ativo false.
    c.Porta = GetConfig(g, QStringLiteral("PortaEmail"), QStringLiteral("587"), conexao).toString().trimmed().toInt(&ok);
    if (!ok) c.Porta = 587;
    c.Servidor = GetConfig(g, QStringLiteral("ServidorSMTP"), QString(), conexao).toString();
    // "S" or "s" turns TLS off; any other value, "Sim" included, leaves it on.
    c.SemTLS = GetConfig(g, QStringLiteral("SMTPSemTLS"), QStringLiteral("N"), conexao).toString().toUpper() ==
               QStringLiteral("S");
    return c;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("Email"), e));
  }
}

TEmailAcesso MontarEmailAcesso(TTipoEmailAcesso tipo, const TUsuarioAcesso& usuario, const QString& senha) {
  TEmailAcesso m;
  // When false, a fixed row of asterisks goes in place of the password, whatever the caller passed
  // in senha.
  bool comSenha = true;
  QString primeira;
  switch (tipo) {
    case TTipoEmailAcesso::teInclusao:
      m.Titulo = QString::fromUtf8("Inclusão de usuário");
      break;
    case TTipoEmailAcesso::teAlteracao:
      m.Titulo = QString::fromUtf8("Alteração de usuário");
      comSenha = false;
      break;
    case TTipoEmailAcesso::teLembrete:
      m.Titulo = QStringLiteral("Lembrete de senha");
      primeira = QStringLiteral("Esquecia a senha");
      break;
    case TTipoEmailAcesso::teTrocaSenha:
      m.Titulo = QString::fromUtf8("Alteração de senha");
      comSenha = false;
      break;
  }
  // The first line repeats the title unless the type set a text of its own, as the reminder does.
  // A blank line and the five fields follow.
  m.Mensagem << (primeira.isEmpty() ? m.Titulo : primeira) << QString()
             << QStringLiteral("Nome...: ") + usuario.NomeExibicao << QStringLiteral("Login..: ") + usuario.Login
             << QStringLiteral("Senha..: ") + (comSenha ? senha : QStringLiteral("********"))
             << QStringLiteral("Email..: ") + usuario.Email << QStringLiteral("Perfil.: ") + usuario.NomePerfil;
  return m;
}

void EnviarEmailAcesso(const TConfigEmailAcesso& config, TTipoEmailAcesso tipo, const TUsuarioAcesso& usuario,
                       const QString& senha) {
  // Checked before the message is composed, as a user may be stored without an e-mail.
  if (usuario.Email.trimmed().isEmpty()) throw EControleAcesso(QString::fromUtf8("O usuário não tem e-mail cadastrado."));
  const TEmailAcesso m = MontarEmailAcesso(tipo, usuario, senha);
  TEmail e;
  e.NomeRemetente = config.NomeRemetente;
  e.EmailRemetente = config.EmailRemetente;
  e.Usuario = config.Usuario;
  e.Senha = config.Senha;
  e.HostName = config.Servidor;
  e.Porta = config.Porta;
  e.SMTPSemTLS = config.SemTLS;
  e.Titulo = m.Titulo;
  e.Mensagem = m.Mensagem;
  e.EmailDestinataio << usuario.Email.trimmed();
  e.Enviar();
  // Enviar can return without having delivered, so the flag is what decides. Raising here is what
  // lets EsqueciSenha keep the old password when this function is the one it was given for
  // sending.
  if (!e.EnvioConcluido) throw EControleAcesso(QStringLiteral("O Email não pode ser enviado."));
}
