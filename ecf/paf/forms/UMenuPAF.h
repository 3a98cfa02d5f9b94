#pragma once
// The dialogs of the fiscal menu that ask the station's printer for its
// readings and files: the fiscal-memory reading (TfrmLMF), the fiscal-memory
// file (TfrmArqMF), the MFD mirror or the Ato COTEPE file (TrptMFD), the TDM
// file (TfrmArqTDM), the PAF register file of some or all products
// (TrptEstoqueParcial) and the DIEF annex (TrptAnexoDIEF).
//
// Each dialog checks the range against what the printer has done (its last
// Z reduction, its last document, its current coupon number) and then calls
// one operation of the printer; the main button closes the dialog after it
// ran, also after a warning.  Errors of the printer are shown with the
// dialog's caption and no file is shown.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;
class TAbstractECF;
class TArqAux;
class TInfoECF;

// The limits a range may not pass.
enum class TLimiteFaixa {
  DataUltimaRZ,         // the end date against the last Z reduction's date
  DataUltimoDocumento,  // the end date against the last document's date
  CRZUltimaRZ,          // the final CRZ against the last reduction's
  COOUltimaRZ,          // the final COO against the last reduction's
  COOAtual              // the final COO against the printer's current COO
};
// Why the range is refused (empty: accepted).  Dates are compared without
// their time.
QString RecusaFaixa(TLimiteFaixa limite, TAbstractECF& ecf, const QDate& fim, int final);

// A range of dates or of counters, on two pages.
class TfrmFaixaPAF : public QDialog {
 public:
  TfrmFaixaPAF(QWidget* pai, const QString& caption, const QString& paginaContador, const QString& botao);

  QVBoxLayout* Topo = nullptr;  // above the pages
  QTabWidget* pcFaixa = nullptr;
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QLineEdit* edtInicial = nullptr;
  QLineEdit* edtFinal = nullptr;
  QPushButton* btnSalvar = nullptr;
  QPushButton* btnSair = nullptr;

  // The end on the printer's last Z date, the start on the first day of its month.
  void FormShow();
  // Runs the action with the hourglass and closes the dialog with OK.
  void btnSalvarClick();

  bool PorData() const;
  int Inicial() const;
  int Final() const;

 protected:
  void showEvent(QShowEvent* e) override;
  virtual void Executar(TAbstractECF& ecf) = 0;
  // False after the warning when the range passes the limit.
  bool Aceita(TLimiteFaixa limite, TAbstractECF& ecf);
  // Signs the file and offers to show it.
  void AssinarEMostrar(TAbstractECF& ecf, const QString& arquivo);
};

class TfrmLMF final : public TfrmFaixaPAF {
 public:
  explicit TfrmLMF(QWidget* pai = nullptr);
  QRadioButton* rbSimples = nullptr;
  QRadioButton* rbCompleta = nullptr;

 protected:
  void Executar(TAbstractECF& ecf) override;
};

class TfrmArqMF final : public TfrmFaixaPAF {
 public:
  explicit TfrmArqMF(QWidget* pai = nullptr);

 protected:
  void Executar(TAbstractECF& ecf) override;
};

// "E": the MFD mirror, signed; any other: the Ato COTEPE file.  The opener
// sets it, here or through the dialog's property "Tipo".
class TrptMFD final : public TfrmFaixaPAF {
 public:
  explicit TrptMFD(QWidget* pai = nullptr);
  QString tipo;

 protected:
  void showEvent(QShowEvent* e) override;
  void Executar(TAbstractECF& ecf) override;

 private:
  QString Tipo() const;
};

class TfrmArqTDM final : public TfrmFaixaPAF {
 public:
  explicit TfrmArqTDM(QWidget* pai = nullptr);

 protected:
  void Executar(TAbstractECF& ecf) override;
};

// The PAF register file of the listed products (all of them when the list is empty).
class TrptEstoqueParcial final : public QDialog {
 public:
  TrptEstoqueParcial(QWidget* pai, QSqlDatabase conexao);

  QListWidget* lstProdutos = nullptr;
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QPushButton* btnAdicionar = nullptr;
  QPushButton* btnRemover = nullptr;
  QPushButton* btnSalvar = nullptr;
  QPushButton* btnSair = nullptr;

  void btnAdicionarClick();
  void btnRemoverClick();
  void btnSalvarClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QSqlDatabase fConexao;
};

// The DIEF annex: the U1 line and the printer's R01 records, unsigned, "?"
// read as a blank.  Written whole into pasta; returns the file's path.
// Raises when the printer's identification could not name the file.
QString GravarAnexoDIEF(QSqlDatabase conexao, const TArqAux& arqAux, const TInfoECF& info, const QDate& inicio,
                        const QDate& fim, const QString& pasta);

class TrptAnexoDIEF final : public QDialog {
 public:
  TrptAnexoDIEF(QWidget* pai, QSqlDatabase conexao);

  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QPushButton* btnSalvar = nullptr;
  QPushButton* btnSair = nullptr;

  void btnSalvarClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QSqlDatabase fConexao;
};
