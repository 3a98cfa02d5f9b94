#pragma once
// What the base list, record and master-detail forms and the lookup list
// share: the rights hook, the form-wide key handling ("KeyPreview"), the
// buttons, the grid bound to a query, the editors bound to fields, and the
// units of work that screens keep open on the shared connection.

#include "core/UQuery.h"
#include "core/UQueryModel.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QWidget;
class TControleAcesso;

namespace FormBase {

// ---- Rights ("UCControls1") ----
// Applies the logged user's rights to a form's controls (a button the user
// may not use is disabled).  The main window installs it once its access
// control exists; without one every control stays as it is.
using TAplicarDireitos = std::function<void(QWidget* form)>;
void SetAplicarDireitos(TAplicarDireitos aplicar);
// Shortcut: the rights of that access control (not owned; null removes the hook).
void SetControleAcesso(const TControleAcesso* ca);
void AplicarDireitos(QWidget* form);
// Asked by an action itself, whichever path reached it (its button, a key, a
// typed command, a menu): true when the logged user may use the form's
// control (always while no access control is set, and for a control that is
// no right); otherwise the user is told, naming the right, and false.
bool ExigirDireito(QWidget* form, const QString& controle);

// ---- Grids ----
// The title click of a grid on a query: sorts by the column's field, the
// other way round on each click of the same column, and goes to the first
// row.  Returns the sort field as the query keeps it (the quoted name).
QString AlternarOrdem(TQuery& query, const QString& nomeCampo);

// ---- Errors ----
// The message of any exception (voza/base/Exception.h).
using ::MensagemDe;
// Runs an event handler; an error that escapes it is shown in an error box
// titled "Erro" (what the program does with an error nobody caught).
void Protegido(const std::function<void()>& handler);
class TLigacaoCampos;
// Writes the editors' texts to their fields before a save; a date typed
// that is not one is told by its field's name (the screen's caption as
// title), its editor takes the focus, and false is returned: nothing is saved.
bool GravarCampos(TLigacaoCampos& campos, QWidget* tela);

// ---- Looks ----
// Tahoma 13 px, the font of every base form.
void AplicarFonte(QWidget* w);
// A button of a button bar: caption, hint, at least 90 x 29.
QPushButton* NovoBotao(QWidget* parent, const QString& nome, const QString& caption, const QString& hint);

// ---- Kinds of controls the key handling tells apart ----
bool EhMemo(const QWidget* w);   // a multi-line text editor (TDBMemo)
bool EhCombo(const QWidget* w);  // a combo box (TComboBox, TComboBoxEx2)
// The control that has the keyboard focus when it is inside the form (null otherwise).
QWidget* ControleFocado(const QWidget* form);

// The button is usable: enabled and visible (not hidden by its form).
bool Utilizavel(const QPushButton* b);

// ---- Form-wide keys ----
// Sends every key pressed in a control of the form (same window) to the
// handler before the control sees it; the handler returns true to swallow
// the key.  Ctrl+Tab and Ctrl+Shift+Tab are swallowed: they do not switch
// between child windows while the form is active.
class TTeclasForm : public QObject {
 public:
  TTeclasForm(QWidget* form, std::function<bool(QKeyEvent*)> handler);
  ~TTeclasForm() override;

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  QWidget* fForm;
  std::function<bool(QKeyEvent*)> fHandler;
  // The key last handed to the form and the widget it was sent to: while it
  // climbs to that widget's parents it is the same key, not a new one.
  const QEvent* fVisto = nullptr;
  QPointer<QWidget> fAlvoVisto;
};

// ---- A grid over a query ----
// Read-only, whole-row selection, the view's current row and the query's
// follow each other, the columns sized to the fields' widths and labels,
// and a header menu that hides and shows columns.
void LigarGrade(QTableView* grade, TQueryModel* modelo);
void AjustarColunas(QTableView* grade, TQueryModel* modelo);

// ---- Editors bound to fields ----
// Keeps editors and the fields of a data source's dataset in step: an
// editor shows its field's value when the dataset moves, opens, changes
// state or posts; it writes its text back while the dataset is being edited
// or inserted (a line edit when it loses the focus or Enter is pressed, a
// memo as it is typed, a combo box when the choice changes).  An emptied
// editor writes a null.  Combo boxes whose items carry a code in brackets
// store the code.
class TLigacaoCampos : public QObject {
 public:
  explicit TLigacaoCampos(QObject* parent = nullptr);

  TDataSource* DataSource() const { return fFonte; }
  void SetDataSource(TDataSource* fonte);

  void Ligar(QLineEdit* editor, const QString& campo);
  void Ligar(QPlainTextEdit* editor, const QString& campo);
  void Ligar(QComboBox* editor, const QString& campo);

  // Writes every editor's text to its field (a save does this first).
  // Raises the field's error for a text it refuses.
  void Gravar();
  // Shows the fields' values in the editors.
  void Mostrar();
  // The editor whose text the last Gravar refused as a date (null when none).
  QWidget* EditorRecusado() const { return fRecusado; }
  // The editor bound to the field (any case) that can be typed into, else
  // the first one bound to it; null when none.
  QWidget* EditorDoCampo(const QString& campo) const;

 private:
  struct TLigacao {
    QPointer<QWidget> editor;
    QString campo;
    // What Mostrar last put in the editor: an editor the user did not touch
    // since then writes nothing (two editors of one field must not undo
    // each other).
    mutable QString mostrado;
    mutable bool temMostrado = false;
  };
  TField* Campo(const QString& nome) const;
  bool EmEdicao() const;
  void GravarUm(const TLigacao& l);
  void MostrarUm(const TLigacao& l);
  // Typed into since the last Mostrar (a line or a memo, not read-only).
  bool Tocado(const TLigacao& l) const;

  QPointer<TDataSource> fFonte;
  QMetaObject::Connection fConexao;
  std::vector<TLigacao> fLigacoes;
  bool fMostrando = false;
  mutable QPointer<QWidget> fRecusado;
  // Writes are running: the record is shown once they end.
  bool fAdiado = false;
};

// ---- Units of work on the shared connection ----
// The connection is shared by every screen and runs without autocommit, so
// a COMMIT commits whatever any screen has written.  A screen that keeps
// work open across user actions (a master-detail form while its detail rows
// are typed) registers it here, behind a savepoint; the other screens then
// neither commit nor start work of their own until it ends, and it rolls
// back to its savepoint, never further.
class TTransacaoTela {
 public:
  // The caption of the screen other than `exceto` that holds open work on
  // the connection; empty when none does.
  static QString Pendente(QSqlDatabase conexao, const QObject* exceto);
  // True when no other screen holds open work; otherwise tells the user
  // which screen does ("Aviso") and gives false.
  static bool Livre(QSqlDatabase conexao, const QObject* quem);

  // Marks the start of a screen's work: a savepoint on the connection.
  TTransacaoTela(QSqlDatabase conexao, const QObject* dono, QString descricao);
  // Still open: rolled back to the savepoint.
  ~TTransacaoTela();
  TTransacaoTela(const TTransacaoTela&) = delete;
  TTransacaoTela& operator=(const TTransacaoTela&) = delete;

  bool Aberta() const { return fAberta; }
  // COMMIT (the work is the connection's only open work).
  void Confirmar();
  // ROLLBACK TO SAVEPOINT: the screen's own work only; when no other
  // screen's work is open on the connection the transaction then ends, so
  // no row stays locked by what was undone.
  void Desfazer();
  // The session of the connection ended (the reconnection opened a new
  // one): marks every unit still open on it as lost and gives their screens'
  // captions (each unit once).  A lost unit refuses to commit: Confirmar
  // rolls back and raises; Desfazer rolls back what was written since.
  static QStringList PerderTrabalhos(QSqlDatabase conexao);
  bool Perdido() const { return fPerdido; }

  // Runs one statement of the unit machinery; raises the server's text.
  static void Executar(QSqlDatabase conexao, const QString& sql);

 private:
  void Sair();

  QSqlDatabase fConexao;
  const QObject* fDono;
  QString fSavepoint;
  bool fAberta = false;
  bool fPerdido = false;
};

}  // namespace FormBase

namespace FormBase {

// A database session of a screen's own, so that its Save and Cancel commit
// or roll back only its own work: a copy of the connection's settings,
// autocommit off, read-committed isolation, the logged operator in the
// session variables.  Released, it rolls back what was not committed.
class TSessaoPropria {
 public:
  // Raises "Não foi possível abrir a conexão das configurações." when the
  // session cannot be opened.
  TSessaoPropria(QSqlDatabase conexao, const QString& prefixo);
  ~TSessaoPropria();
  TSessaoPropria(const TSessaoPropria&) = delete;
  TSessaoPropria& operator=(const TSessaoPropria&) = delete;
  QSqlDatabase Conexao() const;

 private:
  QString fNome;
};

}  // namespace FormBase

// The life the base list, record and master-detail screens share: the first
// show creates the screen (the user's rights, then FormCreate), every show
// runs FormShow and FormActivate, activating its MDI window runs
// FormActivate again, and the first close runs FormClose.  Errors of these
// steps are shown, never passed to Qt.
class TFormBase : public QWidget {
  Q_OBJECT
 public:
  explicit TFormBase(QWidget* parent = nullptr) : QWidget(parent) {}

  virtual void FormCreate() {}
  virtual void FormShow() {}
  virtual void FormActivate() {}
  virtual void FormClose() {}

  bool Criado() const { return fCriado; }
  // Runs FormCreate now when it has not run yet.
  void Criar();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool fCriado = false;
  bool fFechado = false;
};

