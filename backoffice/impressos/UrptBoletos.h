#pragma once
// The bank-slip issues of receivable accounts through the bank-slip
// component: TrptUnicoBoleto ("Único de Boleto") for a chosen set of
// accounts and TrptCarneBoleto ("Carnê de Boleto") for the instalments of
// one sale.  The operator picks the bank account and, optionally, has the
// remittance file written at the same time into
// <folder>/Remessa/<bank code>/.  The remittance number is read and raised
// under a row lock, so two stations never write the same number.

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TRadioGrupo;
class TVOZaBoleto;

class TrptBoletos : public QDialog {
  Q_OBJECT
 public:
  TrptBoletos(QWidget* pai, QSqlDatabase conexao, const QString& caption, bool comModelo);

  QComboBox* cbBanco = nullptr;
  QCheckBox* cbGerarRemessa = nullptr;
  QLineEdit* edtCaminhoBanco = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* BtnPrint = nullptr;
  QPushButton* BtnCancel = nullptr;
  TRadioGrupo* rgModelo = nullptr;  // TrptUnicoBoleto only
  QString ArqRemessa;               // the remittance file written

  // The folder prompt of Button1 (tests answer it).
  static std::function<QString(QWidget*)>& EscolherPasta();
  // Fills the bank accounts and the stored choices.
  void FormShow();
  void BtnPrintClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  // The accounts' statement and its bound values; the update that records
  // the issuing bank; the slip layout; the extra message of every slip.
  virtual QString SQLContas(QVariantList& valores) const = 0;
  virtual QString SQLAtualizar(QVariantList& valores) const = 0;
  virtual int Layout() const = 0;
  virtual QString MensagemExtra() const { return {}; }
  virtual bool ComDetalhamento() const { return false; }
  QSqlDatabase fConexao;
};

class TrptUnicoBoleto : public TrptBoletos {
  Q_OBJECT
 public:
  TrptUnicoBoleto(QWidget* pai, QSqlDatabase conexao);
  QString IDs;

 protected:
  QString SQLContas(QVariantList& valores) const override;
  QString SQLAtualizar(QVariantList& valores) const override;
  int Layout() const override;
  bool ComDetalhamento() const override { return true; }
};

class TrptCarneBoleto : public TrptBoletos {
  Q_OBJECT
 public:
  TrptCarneBoleto(QWidget* pai, QSqlDatabase conexao);
  QString TipoOrigem, IdOrigem;

 protected:
  QString SQLContas(QVariantList& valores) const override;
  QString SQLAtualizar(QVariantList& valores) const override;
  int Layout() const override;
  QString MensagemExtra() const override;

 private:
  qlonglong IdVenda() const;  // IdOrigem as an integer; raises otherwise
};
