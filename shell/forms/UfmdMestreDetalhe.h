#pragma once
// TfmdMestreDetalhe: the master-detail form.  The master row in editors at
// the top (Panel2), its detail rows in a grid, and Adicionar, Editar and
// Apagar acting on the detail rows through a detail record form (Ficha, a
// TfchBase descendant opened through the MDI registry).
//
// The master and its detail rows are saved in one transaction: the first
// change of a detail row opens the form's unit of work (a savepoint on the
// shared connection); the detail record forms post their rows without
// committing; Salvar posts the master and commits everything together;
// Cancelar, or closing the form any other way, rolls back to the savepoint,
// so that neither the master nor any of its detail rows is kept.  While the
// unit is open the other screens neither commit nor start work of their own.
//
// A master-detail screen is a short class: its constructor calls
// SetMestre (the master's data source and the field DBENumReg shows),
// SetDetalhe (the detail's data source), sets Ficha, and adds the master's
// editors with AddCampo.
//
// Keys (not while a memo has the focus): Enter Salvar, Esc Cancelar, Insert
// Adicionar, Delete Apagar (only while the detail grid has the focus), F2
// Editar, F3 Buscar.  The handlers raise their errors with their qualified
// name as the first line ("TfmdMestreDetalhe.BtnOkClick\r...").

#include "core/UQuery.h"
#include "core/UQueryModel.h"
#include "shell/forms/UFormBase.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QGridLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class TDBEditEx;
class TDBGridEx;

class TfmdMestreDetalhe : public TFormBase {
  Q_OBJECT
 public:
  explicit TfmdMestreDetalhe(QWidget* parent = nullptr);
  ~TfmdMestreDetalhe() override;

  // ---- Properties ----
  TQuery* ZQMestre = nullptr;    // DBENumReg's dataset when unset
  TQuery* ZQDetalhe = nullptr;   // the grid's dataset when unset
  QString Ficha;                 // the detail record form (MDI class name)
  QString Relatorio;             // when set, the Print button is shown

  // ---- Components ----
  QWidget* Panel2 = nullptr;
  QLabel* Label1 = nullptr;
  TDBEditEx* DBENumReg = nullptr;
  TDBGridEx* DBGridEx = nullptr;
  TQueryModel* ModeloDetalhe = nullptr;
  QPushButton* BtnAdd = nullptr;
  QPushButton* BtnEdit = nullptr;
  QPushButton* BtnDelete = nullptr;
  QPushButton* BtnPrint = nullptr;
  QPushButton* BtnLocalizar = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;
  QWidget* lcBotoes = nullptr;
  FormBase::TLigacaoCampos* Campos = nullptr;

  // Click handlers of Print and Search (no handler in the base).
  std::function<void()> OnPrintClick;
  std::function<void()> OnLocalizarClick;

  // ---- Building the screen ----
  void SetMestre(TDataSource* fonte, const QString& campoRegistro = QString());
  void SetDetalhe(TDataSource* fonte);
  int ColunasMestre = 4;
  TDBEditEx* AddCampo(const QString& campo, const QString& rotulo = QString(), int largura = 0);

  // ---- Handlers ----
  void FormCreate() override;
  void FormShow() override;
  void FormActivate() override;
  void FormClose() override;
  virtual bool FormKeyDown(QKeyEvent* Key);
  virtual void BtnAddClick(QObject* Sender);
  virtual void BtnEditClick(QObject* Sender);
  virtual void BtnDeleteClick(QObject* Sender);
  virtual void BtnOkClick(QObject* Sender);
  virtual void BtnCancelClick(QObject* Sender);
  virtual void DBGridExDblClick();
  virtual void DBGridExTitleClick(int coluna);

  void Clicar(const QString& nomeBotao);
  // The unit of work is open (detail rows changed and not yet saved).
  bool TransacaoAberta() const { return fTransacao && fTransacao->Aberta(); }

 protected:
  // Opens the unit of work before the first change; false when another
  // screen holds open work (the user has been told).
  bool IniciarTransacao();
  // The master is on the row this form was opened on (or, for a new row,
  // the one it inserted): when something moved it, it goes back there; when
  // that row is gone the user is told and false is returned, so that the
  // form never writes into a row it was not opened on.
  bool MestreNoRegistro();
  // Whether the master is on that row now, without moving it or telling
  // anyone (a new row: while it is still being inserted).
  bool MestreNaPropriaLinha() const;

  // The record was saved and committed by the last BtnOkClick.
  bool Salvo() const { return fSalvo; }
 private:
  bool GuardaDetalhe(QObject* Sender) const;
  void AbrirFicha();
  void MestreEmEdicao();

  void LembrarRegistro();
  // A detail row its open record form has not saved is dropped, never
  // written, when something else moves the detail off it (the master closed
  // by its list, moved or refreshed); the record form showing it closes.
  void LargarLinhaNaoSalva();

  QGridLayout* fMestre = nullptr;
  QString fCampoRegistro;
  QVariant fRegistro;        // the master row's key, once it has one
  bool fNovo = false;        // opened on a new master row
  int fItens = 0;
  QWidget* fUltimo = nullptr;
  TDataSource* fFonteDetalhe = nullptr;
  // The child window that was active when this one was made (its list).
  QPointer<QWidget> fChamador;
  bool fSalvo = false;
  QMetaObject::Connection fGuardaDetalhe;
  std::unique_ptr<FormBase::TTransacaoTela> fTransacao;
  std::unique_ptr<FormBase::TTeclasForm> fTeclas;
};
