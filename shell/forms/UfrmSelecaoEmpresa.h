#pragma once
// The company choice of start-up: lists the company files of the program's
// folder (names beginning with the product code and ending in ".cfg"),
// preselects the last choice kept in "empresa.ini" and confirms by itself
// when there is nothing to choose.

#include <QtWidgets/QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class TArquivoIni;

class TfrmSelecaoEmpresa : public QDialog {
  Q_OBJECT
 public:
  // pasta: the folder of the company files and of "empresa.ini" (the
  // program's folder when empty).
  explicit TfrmSelecaoEmpresa(QWidget* parent = nullptr, const QString& pasta = {});
  ~TfrmSelecaoEmpresa() override;

  // After exec() returned Accepted: the chosen file's full path (empty when
  // there was none).
  QString Empresa() const;

  QLabel* Label1;
  QComboBox* cbEmpresas;
  QWidget* PanelBottom;
  QPushButton* btnGerar;
  QPushButton* btnSair;
  QTimer* TimerFechaForm;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormShow();
  void btnGerarClick();
  void TimerFechaFormTimer();
  QStringList ListarArquivos(const QString& pasta) const;
  static int BuscarIndice(const QString& texto, const QStringList& lista);

  QString fPasta;
  QString fCodigo;
  std::unique_ptr<TArquivoIni> iniArq;
};
