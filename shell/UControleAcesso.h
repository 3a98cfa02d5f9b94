#pragma once
// TControleAcesso: login, users, profiles and rights of the program, on its
// own tables.  Logic only; the login, password-change and administration
// windows live in shell/forms.
//
// How the state is kept in the existing columns of acesso_operadores:
//   tipo               "U" a user, "P" a profile (a named set of rights
//                      that users take over); other values are ignored
//   nomeExibicao       the user's display name, or the profile's name
//   login              the user's login (compared as the server collation
//                      does, without regard to case); empty for a profile
//   senha              the salted hash of core/USenhaHash.h, never the
//                      password itself; a temporary password is stored the
//                      same way (it replaces the old one)
//   keyUsers           "TROCAR_SENHA" while the password must be changed at
//                      the next login (the initial user, a new user, a reset
//                      password); empty otherwise
//   userExpired        1 when the user expires, 0 or NULL when not
//   dataExpiracao      the last day of an expiring user, "dd/MM/yyyy"
//                      ("yyyy-MM-dd" is read too)
//   userDaySun         not used
//   operadorMaster     1 the privileged user: every right, and the user
//                      administration
//   idGrupoOperadores  the profile (idOperador of a "P" row) of a user;
//                      NULL or 0 when the user has none
//   status             0 active, 1 inactive
// A right is a row: acesso_menu (idOperador, modulo = application id,
// menu = component name) grants a menu entry; acesso_menuex (idOperador,
// modulo, menu = control name, nomeForm = form name) grants a control of a
// form.  The rows of a profile's idOperador are the profile's rights; a user
// may use what his own rows or his profile's rows grant.
//
// acesso_logados holds one row per open session (idLogin a new GUID in
// braces, modulo, machine name, "yyyyMMddhhmmss"), removed at logoff.
// logs has the key (APPLICATIONID, IDUSER): it keeps the latest event of
// each user, and each new event of the user replaces that row.  Attempts
// with a login that matches no user are recorded under IDUSER 0.  No
// password ever reaches the log.  An administration action is the event of
// the administrator who made it, naming the user or profile it changed and
// what changed.
//
// The shop never locks itself out: an administration change that would
// leave no active user without an expiry date who is privileged, or none
// who may administer (privileged or holding "Acesso", by himself or by his
// profile), is refused when such a user existed before it.  The changes of
// users, profiles and rights run one at a time across the stations (a
// server lock per database), so two stations cannot both pass the counts or
// both take one login.

#include "voza/base/Exception.h"

#include <cstdint>

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <functional>
#include <vector>

TARV_DECLARE_EXCEPTION(EControleAcesso, Exception)

// A user, or the caller's view of one (the administration fills it to
// create or change a user).
struct TUsuarioAcesso {
  int IdUsuario = 0;
  QString NomeExibicao;
  QString Login;
  QString Email;
  bool Master = false;        // operadorMaster
  int IdPerfil = 0;           // 0: no profile
  QString NomePerfil;         // read only
  bool Ativo = true;          // status 0
  bool Expira = false;        // userExpired
  QDate DataExpiracao;        // the last day the user may log in
  bool TrocarSenha = false;   // must change the password at the next login (read only)
  // The row as it was read (filled by the reads): AlterarUsuario saves only
  // while the row still is so.
  QString Lido;

  QString Id() const { return IdUsuario > 0 ? QString::number(IdUsuario) : QString(); }
};

struct TPerfilAcesso {
  int IdPerfil = 0;
  QString Nome;
};

// A menu entry or a form control that the program registers as a right.
struct TDireitoRegistrado {
  QString NomeForm;   // empty for a menu entry
  QString Nome;       // component name
  QString Caption;
  QString Grupo;      // the parent menu entry's component name, or the group of a control
};

// One right to grant (Permitido) or revoke: a menu entry (NomeForm empty)
// or a control of a form.
struct TAlteracaoDireito {
  QString NomeForm;
  QString Nome;
  bool Permitido = false;
};

enum class TNivelLog { nlBaixo = 0, nlNormal = 1, nlMedio = 2, nlAlto = 3 };

struct TResultadoLogin {
  bool Ok = false;
  QString Mensagem;             // why the login was refused (empty when Ok)
  bool TrocarSenha = false;     // Ok, but the password must be changed now
  bool EncerrarPrograma = false;  // the attempts are used up: the caller ends the program
  int TentativasRestantes = 0;
};

class TControleAcesso {
 public:
  static constexpr int MaxTentativas = 4;
  static constexpr int TamanhoMinimoSenha = 1;
  static inline const QString MarcaTrocarSenha = QStringLiteral("TROCAR_SENHA");
  // The key of the older stored form of the passwords (the program's text
  // cipher, table 4, over the password), read only to move such a password
  // to the salted hash; 0 takes CodigoSistema.
  static inline std::int64_t ChaveSenhasAntigas = 0;

  // The connection is not owned.  aplicacao is the application identifier
  // (modulo of the rights and sessions, APPLICATIONID of the log).
  explicit TControleAcesso(QSqlDatabase conexao, const QString& aplicacao = QStringLiteral("TARV"));
  ~TControleAcesso();
  TControleAcesso(const TControleAcesso&) = delete;
  TControleAcesso& operator=(const TControleAcesso&) = delete;

  const QString& Aplicacao() const { return fAplicacao; }

  // Creates the initial user when the table holds no user: login and name
  // "Suporte", privileged, the password of the setting ("ACESSO",
  // "SENHAINICIAL", default "!vexo5829&") and the e-mail of ("ACESSO",
  // "EMAILINICIAL"), marked to be changed at the first login.  True when it
  // was created.  Login calls it too.
  bool VerificarUsuarioInicial();
  // When the database of conexao holds no user yet (a schema just built),
  // begins the hash of the initial password on a thread of its own, so that
  // the first VerificarUsuarioInicial of the run finds it done.  The hash is
  // taken once, and only for the same password; errors leave it undone.
  static void AdiantarUsuarioInicial(QSqlDatabase conexao);
  // True when the table holds users but none who is active, unexpired
  // today and privileged: nobody could administer every user (a database
  // changed from outside the program).  The start then offers
  // RecuperarUsuarioInicial.
  bool SemAdministrador();
  // Gives the shop its initial user back when SemAdministrador still holds:
  // the user of the login "Suporte" (created when there is none) becomes
  // active, privileged, without expiry, with the initial password to be
  // changed at the next login.  False when an administrator exists by now.
  bool RecuperarUsuarioInicial();
  // For a database that does not exist yet, about to be built: it has no
  // setting of its own, so its initial password is the default one, whose
  // hash begins at once.  AdiantarUsuarioInicial keeps it when the built
  // database asks for the same password.
  static void AdiantarSenhaInicialDeBancoNovo();

  // ---- Session ----
  // Checks login and password.  Refuses inactive and expired users (after
  // the password matched, so that the answer tells nothing to a guesser).
  // Every refusal counts; after MaxTentativas refusals EncerrarPrograma is
  // set and every further call is refused.  A success opens the session
  // (acesso_logados), loads the rights and clears the count.  A password
  // still stored in the older enciphered form is accepted once and replaced
  // by the salted hash in the same step (no reset is asked).
  TResultadoLogin Login(const QString& login, const QString& senha);
  // Ends the session (its acesso_logados row goes, the log records it).
  void Logoff();
  bool Logado() const { return fUsuario.IdUsuario > 0; }
  const TUsuarioAcesso& UsuarioAtual() const { return fUsuario; }
  QString IdUsuarioAtual() const { return fUsuario.Id(); }
  QString NomeUsuarioAtual() const { return fUsuario.NomeExibicao; }
  const QString& IdLogin() const { return fIdLogin; }
  int TentativasFalhas() const { return fTentativas; }
  bool EncerrarPrograma() const { return fTentativas >= MaxTentativas; }

  // Changes the logged user's password.  Raises EControleAcesso with the
  // reason: wrong current password, confirmation differs, shorter than
  // TamanhoMinimoSenha, or (while a change is due) the same as the current.
  void TrocarSenha(const QString& senhaAtual, const QString& novaSenha, const QString& confirmacao);

  // ---- Rights ----
  // The program's rights, for the administration's tree.  Registering a
  // name twice keeps the first registration.
  void RegistrarMenu(const QString& nome, const QString& caption, const QString& pai = QString());
  void RegistrarControle(const QString& nomeForm, const QString& controle, const QString& caption,
                         const QString& grupo = QString());
  const std::vector<TDireitoRegistrado>& Direitos() const { return fDireitos; }
  bool ControleRegistrado(const QString& nomeForm, const QString& controle) const;

  // May the logged user use the menu entry?  Privileged user: always;
  // nobody logged: never; otherwise his own or his profile's row.
  bool Permitido(const QString& nomeComponente) const;
  // May the logged user use the control of the form?  A control that is not
  // registered as a right is always allowed; a registered one as Permitido.
  bool PermitidoNoForm(const QString& nomeForm, const QString& controle) const;
  // Reads the logged user's rights again (after the administration changed them).
  void RecarregarDireitos();

  // ---- Administration (the logged user must be privileged or hold the
  // right "Acesso"; every operation commits its own work) ----
  QList<TUsuarioAcesso> Usuarios() const;
  TUsuarioAcesso Usuario(int idUsuario) const;
  QList<TPerfilAcesso> Perfis() const;
  // Creates a user with a fresh temporary password (returned through
  // senhaTemporaria, to be shown or mailed) that must be changed at the
  // first login; returns the new id.
  int CriarUsuario(const TUsuarioAcesso& dados, QString& senhaTemporaria);
  // Changes name, login, e-mail, privilege, profile, expiry and status of a
  // user read by Usuario or Usuarios; only what differs from the row as read
  // is written.  Refused with MensagemRegistroAlterado when another station
  // changed the row since.
  void AlterarUsuario(const TUsuarioAcesso& dados);
  void DesativarUsuario(int idUsuario);
  // A fresh temporary password that must be changed at the next login.
  QString RedefinirSenha(int idUsuario);
  int CriarPerfil(const QString& nome);
  void RenomearPerfil(int idPerfil, const QString& nome);
  // Removes the profile and its rights; its users keep their own rights only.
  void ExcluirPerfil(int idPerfil);
  // Grants (true) or revokes (false) a menu entry or a form control of a
  // user or profile.
  void DefinirDireito(int idOperador, const QString& nomeComponente, bool permitido);
  void DefinirDireitoForm(int idOperador, const QString& nomeForm, const QString& controle, bool permitido);
  // Several at once, in one transaction and one event.
  void DefinirDireitos(int idOperador, const QList<TAlteracaoDireito>& alteracoes);
  // The rows of the user or profile itself (not of his profile): menu
  // component names and "form.control" pairs.
  QSet<QString> DireitosMenu(int idOperador) const;
  QSet<QString> DireitosForm(int idOperador) const;

  // ---- Forgotten password ----
  // For the active user of the login with an e-mail address: draws a
  // temporary password, hands user and password to enviar (which mails them
  // and raises on failure) and only then stores it.  Raises EControleAcesso
  // when there is no such user or no address.
  void EsqueciSenha(const QString& login,
                    const std::function<void(const TUsuarioAcesso&, const QString&)>& enviar);

  // A fresh password of 8 letters and digits (no look-alikes), from the
  // system's secure random source.
  static QString GerarSenhaTemporaria();

 private:
  void ExigirAdministrador() const;
  // Runs an administration change under the server lock of the access
  // tables: f writes (without committing) and returns its event (empty:
  // nothing changed).  The change is refused when it leaves the shop with
  // nobody to administer; otherwise the event is logged and all committed.
  void Administrar(const char* operacao, const std::function<QString()>& f);
  void Log(int idUsuario, const QString& msg, TNivelLog nivel);
  void CarregarDireitos();
  void Commit();
  void Rollback();
  TUsuarioAcesso LerUsuario(int idUsuario) const;
  void GravarSenha(int idUsuario, const QString& senha, bool trocar);
  void ConferirLoginLivre(const QString& login, int idIgnorar) const;
  bool CriarUsuarioInicial();

  QSqlDatabase fConexao;
  QString fAplicacao;
  TUsuarioAcesso fUsuario;
  QString fIdLogin;
  int fTentativas = 0;
  QSet<QString> fMenus;
  QSet<QString> fControles;  // "form" + '\n' + "control"
  std::vector<TDireitoRegistrado> fDireitos;
};

// ---- E-mail of the access layer ----

// The mail settings, group "Email" of the settings table.
struct TConfigEmailAcesso {
  QString NomeRemetente;   // "NomeRemetente", default "Digite o Remetente"
  QString EmailRemetente;  // "EmailRemetente", default "remetente@exemplo.com.br"
  QString Usuario;         // "UsuarioEmail"
  QString Senha;           // "SenhaEmail"
  int Porta = 587;         // "PortaEmail", default 587; not a number: 587
  QString Servidor;        // "ServidorSMTP"
  bool SemTLS = false;     // "SMTPSemTLS" = "S"
  // The messages are sent only with sender, user, password, port and server set.
  bool Ativo() const;
};
// Raises "Email" + CR + the error.
TConfigEmailAcesso LerConfigEmailAcesso(QSqlDatabase conexao);

enum class TTipoEmailAcesso { teInclusao, teAlteracao, teLembrete, teTrocaSenha };

struct TEmailAcesso {
  QString Titulo;
  QStringList Mensagem;
};
// Subject and body of a message to the user.  senha is the temporary
// password of a new user or of a forgotten password; the change messages
// never carry a password (the line shows "********").
TEmailAcesso MontarEmailAcesso(TTipoEmailAcesso tipo, const TUsuarioAcesso& usuario, const QString& senha);
// Sends the message to the user's address (raises the sender's errors).
void EnviarEmailAcesso(const TConfigEmailAcesso& config, TTipoEmailAcesso tipo, const TUsuarioAcesso& usuario,
                       const QString& senha);
