#pragma once
// TfrmSped ("SPED"): the monthly fiscal files of a period -- the EFD
// ICMS/IPI file and/or the SINTEGRA file, with the block H inventory on
// request -- generated into a folder and handed over to the accountant:
// packed with the period's XML folders on request, uploaded and announced
// by e-mail.  Opened by the main menu as an MDI child.

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

#include <functional>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

class TfrmSped : public QWidget {
 public:
  explicit TfrmSped(QSqlDatabase conexao, QWidget* parent = nullptr);

  // ---- Hooks: the clock, the folder dialog, the input box, the XML folders of a period
  static std::function<QDate()>& Hoje();
  static std::function<QString(QWidget* pai)>& EscolherPasta();
  static std::function<bool(QWidget* pai, const QString& titulo, const QString& prompt, QString& valor)>& PedirTexto();
  // The folders of the period's NF-e, NFC-e, MDF-e and CF-e XML files; the
  // program installs the emitter's and the SAT's (none by default).
  // (The hook is the hand-over's, shared with the accounting-export form.)
  using TPastasXML = std::function<QStringList(QSqlDatabase conexao, const QDate& inicio, const QDate& fim)>;
  static TPastasXML DefinirPastasXML(TPastasXML pastas);
  static const TPastasXML& PastasXML();

  // ---- Components
  QCalendarWidget* mcInicio = nullptr;
  QCalendarWidget* mcFim = nullptr;
  QCheckBox* cbEfd = nullptr;
  QCheckBox* cbSintegra = nullptr;
  QComboBox* cbCSTs = nullptr;
  QCheckBox* cbGerarInventario = nullptr;
  QDateEdit* dtpInventario = nullptr;
  QCheckBox* cbIncluirXML = nullptr;
  QPushButton* btnGerar = nullptr;
  QPushButton* btnSair = nullptr;

  bool fGravarDadosECF = true;
  bool fGravarDadosLMC = true;

  // ---- Handlers
  void FormCreate();
  void mcFimClick();
  void cbGerarInventarioClick();
  void btnGerarClick();
  // The files of the last run (empty when nothing was generated).
  const QStringList& Arquivos() const { return fArquivos; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void Gerar();
  QSqlDatabase fConexao;
  QStringList fArquivos;
};
