#pragma once
// TlstBase: the form every list screen derives from.  It shows the rows of
// one list query (a shared query of the data module) in a read-only grid
// with the buttons Imprimir, Buscar, Adicionar, Apagar, Editar and Sair.
// Add and Edit put the query into insert or edit state and open the list's
// record form (Ficha, a class name of the MDI registry), which edits the
// very same row.
//
// A list screen is a short class: its constructor sets ZQMestre, Ficha and,
// for a Search button, OnLocalizarClick; it overrides the handlers it needs
// and calls the base's.  FormCreate runs once, just before the form is
// first shown; FormShow then opens nothing itself: a screen opens ZQMestre
// in its own FormShow before calling the base's (or before showing).
//
// Keys (whatever control has the focus, except a memo): Esc Sair, Insert
// Adicionar, Delete Apagar (only while a TDBGridEx has the focus), F2
// Editar, F3 Buscar.  Ctrl+Tab and Ctrl+Shift+Tab do nothing.
//
// The handlers raise their errors with their qualified name as the first
// line ("TlstBase.BtnAddClick\r..."); the buttons and keys show them.

#include "core/UQuery.h"
#include "core/UQueryModel.h"
#include "shell/forms/UFormBase.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QKeyEvent;
class QPainter;
class QPagedPaintDevice;
class QPushButton;
class QWidget;
class TDBGridEx;

class TlstBase : public TFormBase {
  Q_OBJECT
 public:
  explicit TlstBase(QWidget* parent = nullptr);
  ~TlstBase() override;

  // ---- Properties ----
  // The list query; when unset at FormCreate, the grid's dataset.
  TQuery* ZQMestre = nullptr;
  // The record form opened by Add and Edit (its MDI class name).
  QString Ficha;
  // A report screen of lists that print their own report; not read here.
  QString Relatorio;

  // ---- Components ----
  QPushButton* BtnAdd = nullptr;
  QPushButton* BtnEdit = nullptr;
  QPushButton* BtnDelete = nullptr;
  QPushButton* BtnPrint = nullptr;
  QPushButton* BtnLocalizar = nullptr;
  QPushButton* BtnOk = nullptr;
  // The grid (cxGrid1DBTableView1): a plain table view, not a TDBGridEx.
  QTableView* cxGrid1DBTableView1 = nullptr;
  TQueryModel* Modelo = nullptr;
  QWidget* lcBotoes = nullptr;

  // The click handlers of Print and Search.  A button is shown exactly when
  // its handler is set at FormCreate.  Print has the base's printout of the
  // grid; Search has none.
  std::function<void()> OnPrintClick;
  std::function<void()> OnLocalizarClick;

  // ---- Handlers ----
  void FormCreate() override;
  void FormShow() override;
  void FormActivate() override;
  void FormClose() override;
  // True when the key was acted on.
  virtual bool FormKeyDown(QKeyEvent* Key);
  virtual void BtnAddClick(QObject* Sender);
  virtual void BtnEditClick(QObject* Sender);
  virtual void BtnDeleteClick(QObject* Sender);
  virtual void BtnOkClick(QObject* Sender);
  virtual void BtnPrintClick(QObject* Sender);
  virtual void cxGrid1DBTableView1CellDblClick();

  // Clicks the form's button of that name (as a key does): nothing when the
  // form has no such button.
  void Clicar(const QString& nomeBotao);

  // The grid's printout: the caption as centred title of the page header,
  // the visible columns and every row, page numbers in the footer; A4,
  // margins 12.7 mm.  Returns the number of pages.
  int ImprimirGrade(QPagedPaintDevice& dispositivo);
  // Shows the print preview (modal).  Tests replace it.
  static std::function<void(TlstBase& lista)>& ExecutarPreview();


 private:
  bool Guarda(QObject* Sender) const;
  void ChamaFicha();
  void Ligar(QPushButton* b, void (TlstBase::*handler)(QObject*));

  std::unique_ptr<FormBase::TTeclasForm> fTeclas;
};
