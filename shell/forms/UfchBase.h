#pragma once
// TfchBase: the record form ("ficha") of the register screens.  A list puts
// its query into insert or edit state and opens the record form through the
// MDI registry; the form's editors are bound to that same query row, and
// Salvar posts it after checking the required fields.
//
// A record screen is a short class: its constructor calls SetDataSource
// with the list's data source (and the field DBENumReg shows) and adds its
// editors with AddCampo / AddMemo / AddCombo, which lays them out left to
// right in lgGeral, wrapping after ColunasGeral editors, in tab order.
// FormCreate runs once just before the form is first shown; a screen that
// wants other values of ContinuarFicha or AutoCommit sets them in its own
// FormCreate after calling the base's.
//
// Keys (not while a memo or a combo box has the focus): Enter saves (the
// focus moves to Salvar first, so the edited control writes its text), Esc
// cancels.  The handlers let their errors pass as they are.

#include "core/UQuery.h"
#include "shell/forms/UFormBase.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <memory>

class QComboBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TComboBoxEx2;
class TDBEditEx;

class TfchBase : public TFormBase {
  Q_OBJECT
 public:
  explicit TfchBase(QWidget* parent = nullptr);
  ~TfchBase() override;

  // ---- Properties ----
  // The edited query: FormCreate sets it to DBENumReg's dataset.
  TQuery* ZQMestre = nullptr;
  // A report form; when set before FormCreate the Print button is shown.
  QPointer<QWidget> Relatorio;
  // The query's state when the form was created; browse after a save that closes.
  TDataSetState State = TDataSetState::dsInactive;
  // After saving a new row, offer to insert another (FormCreate: true).
  bool ContinuarFicha = true;
  // Commit the query's connection after each save (FormCreate: true).  A
  // master-detail form clears it on its detail forms: their rows are saved
  // with the master.
  bool AutoCommit = true;

  // ---- Components ----
  QLabel* Label1 = nullptr;
  TDBEditEx* DBENumReg = nullptr;
  QPushButton* BtnPrint = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnOk = nullptr;
  QWidget* lcFicha = nullptr;
  QWidget* lgGeral = nullptr;
  QWidget* lcBotoes = nullptr;
  // The editors' bindings to the fields of DBENumReg's data source.
  FormBase::TLigacaoCampos* Campos = nullptr;

  // ---- Building the screen ----
  // The data source the form edits and the field DBENumReg shows (the
  // query's first field when empty).
  void SetDataSource(TDataSource* fonte, const QString& campoRegistro = QString());
  TDataSource* DataSource() const { return Campos->DataSource(); }
  // Editors per row of lgGeral before it wraps.
  int ColunasGeral = 3;
  // An editor for the field, under a caption (the field's label when empty),
  // about `largura` characters wide (the field's width when 0).
  TDBEditEx* AddCampo(const QString& campo, const QString& rotulo = QString(), int largura = 0);
  QPlainTextEdit* AddMemo(const QString& campo, const QString& rotulo = QString());
  TComboBoxEx2* AddCombo(const QString& campo, const QStringList& itens, const QString& rotulo = QString());

  // ---- Handlers ----
  void FormCreate() override;
  void FormShow() override;
  void FormActivate() override;
  void FormClose() override;
  virtual bool FormKeyDown(QKeyEvent* Key);
  virtual void BtnOkClick(QObject* Sender);
  virtual void BtnCancelClick(QObject* Sender);

  // The first editor in tab order (the focus after "inserir outro").
  QWidget* PrimeiroControle() const;

  // Work this form writes ahead of its save (the master row posted so that
  // its first detail row has a key, a detail row saved with the master):
  // a savepoint of its own that "Salvar" commits and "Cancelar" or closing
  // the form rolls back, no further.  False (the user told why) when
  // another screen holds open work on the connection.
  bool ComecarTrabalho();
  bool TrabalhoAberto() const;
  // COMMIT of work that is kept at once (a picture); inside the form's own
  // work it waits for "Salvar".
  void ConfirmarAgora();
  // COMMIT of everything the form wrote, its own work included.
  void ConfirmarTrabalho();
  // Posts the record ahead of work that needs its key (a detail row, a
  // generated code), inside the form's work.  A post the server refuses
  // takes back work this call began, its row locks with it, before the
  // refusal shows; the form keeps what was typed.
  bool SalvarDentroDoTrabalho();

 private:
  void DesfazerTrabalho();
  void Fechar();
  QWidget* NovoItem(const QString& rotulo, QWidget* editor, const QString& campo);

  QGridLayout* fGeral = nullptr;
  int fItens = 0;
  QWidget* fUltimo = nullptr;
  // The child window that was active when this one was made (its list).
  QPointer<QWidget> fChamador;
  std::unique_ptr<FormBase::TTeclasForm> fTeclas;
  std::unique_ptr<FormBase::TTransacaoTela> fTrabalho;
};
