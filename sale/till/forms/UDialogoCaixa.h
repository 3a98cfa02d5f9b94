#pragma once
// What the till's operation dialogs share: the till control they post
// through (its connection is the one they commit), the station till, the
// operator and his login, the payment-type items, the message boxes titled
// with the dialog's caption, the keys - Enter clicks the dialog's confirm
// button, Esc its cancel button - and FormShow on the first show.

#include "voza/base/Currency.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>

class QKeyEvent;
class QShowEvent;
class QPushButton;
class TControleCaixa;
class TEditEx;
namespace FormBase {
class TTeclasForm;
}

class TDialogoCaixa : public QDialog {
  Q_OBJECT
 public:
  TDialogoCaixa(TControleCaixa& caixa, const QString& caption, QWidget* parent);
  ~TDialogoCaixa() override;

  TControleCaixa& Caixa() const { return fCaixa; }
  QSqlDatabase Conexao() const;

  // The station till, the supply/withdrawal till ("InfoGeral",
  // "idCaixaSuprimentoSangria", 0), the operator's id and login.
  static int CaixaEstacao();
  int CaixaSuprimentoSangria() const;
  static int Operador();
  static QString Login();
  // A company setting of group "InfoGeral" as text.
  QString ConfigGeral(const QString& chave, const QString& padrao = QString()) const;

  // An error box (or another icon) titled with the caption; the focus goes
  // to the control given.
  void Erro(const QString& texto, QWidget* foco = nullptr, unsigned icone = 0x10) const;

  // The amount typed in a numeric edit ("1.234,50", "200"); zero when empty
  // or not a number.
  static Currency Valor(const TEditEx* edit);

  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;

  // Fills the dialog when it is first shown (errors go to a message box).
  virtual void FormShow() {}

 protected:
  // The button bar with the two buttons (captions given), laid out by the
  // caller; the confirm button runs aoConfirmar, its errors in a message box.
  QWidget* BarraBotoes(const QString& ok, const QString& cancelar, std::function<void()> aoConfirmar);
  // The form's keys; true swallows the key.  Enter clicks BtnOk, Esc BtnCancel.
  virtual bool TeclaForm(QKeyEvent* e);
  void showEvent(QShowEvent* e) override;
  // True from the first show on.
  bool Mostrado() const { return fMostrado; }

 private:
  TControleCaixa& fCaixa;
  bool fMostrado = false;
  std::unique_ptr<FormBase::TTeclasForm> fTeclas;
};
