#pragma once
// UrptEtiquetaA4: "Etiqueta A4", the small window from which the labels the
// label printing screen sends are printed on A4 sheets: the style (shelf
// label "Gondola" or product label "Etiqueta"), "Imprimir" (a modal,
// maximised preview that prints and saves; the window closes after it) and
// "Cancelar".  Enter prints, Esc closes.  The last style is the setting
// "rptEtiquetaA4"/"rgTipoImpressao".

#include "devices/uEtiquetaA4.h"
#include "shell/forms/UFormBase.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QGroupBox;
class QPushButton;
class QRadioButton;

class TrptEtiquetaA4 : public QWidget {
 public:
  explicit TrptEtiquetaA4(QSqlDatabase AConexao, QWidget* AParent = nullptr);
  ~TrptEtiquetaA4() override;

  // The records (one label each) the opener appends.
  QList<TItemImpressao>& fdmtProdutos() { return fRelatorio.Registros; }
  // The report as the chosen style prints it.
  TRelatorioEtiquetaA4& Relatorio();

  void rgTipoImpressaoClick();
  void BtnPrintClick();
  void BtnCancelClick();
  // The preview's save function: asks for the file and its format, writes it.
  void Salvar(QWidget* APai);

  // The modal preview of the report (tests put a stand-in).
  static std::function<void(TrptEtiquetaA4& AForm)>& ExecutarPreview();
  // The save dialog: true with the chosen file and format.
  static std::function<bool(QWidget* APai, QString& AArquivo, TFormatoExportacao& AFormato)>& EscolherArquivo();

  QGroupBox* rgTipoImpressao = nullptr;
  QRadioButton* rbGondola = nullptr;
  QRadioButton* rbEtiqueta = nullptr;
  QPushButton* BtnPrint = nullptr;
  QPushButton* BtnCancel = nullptr;

 protected:
  void closeEvent(QCloseEvent* AEvento) override;

 private:
  bool FormKeyDown(QKeyEvent* AKey);
  int TipoImpressao() const;

  QSqlDatabase fConexao;
  TRelatorioEtiquetaA4 fRelatorio;
  std::unique_ptr<FormBase::TTeclasForm> fTeclas;
};
