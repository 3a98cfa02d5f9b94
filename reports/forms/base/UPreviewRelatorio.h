#pragma once
// UPreviewRelatorio: the preview window of the reports and their output.
// The preview shows the prepared pages one at a time; "Imprimir" asks for a
// printer (with copies) and prints every page, "Salvar" writes the report as
// PDF, CSV, text, HTML, XML spreadsheet, Excel, RTF or Windows metafiles
// (one per page), chosen by the file type.
//
// MostrarPreview shows it modal (the filtered reports) or not (the simple
// reports); the pages are prepared again before they are shown, as a new
// run of the report.  Tests install a hook (DefinirGanchoPreview) that
// receives the report in place of the window.
//
// Files are written whole (GravarArquivoInteiro): a failed write leaves
// any earlier file as it was and raises its Portuguese message.

#include "reports/URelatorio.h"

#include <QtWidgets/QDialog>

#include <functional>

class QLabel;
class QPrinter;
class QScrollArea;

using TGanchoPreview = std::function<void(TRelatorio& relatorio)>;
// Installs the hook and returns the one it replaces (empty: the window).
TGanchoPreview DefinirGanchoPreview(TGanchoPreview gancho);

void MostrarPreview(TRelatorio& relatorio, QWidget* pai, bool modal);

// Prints every prepared page; a printer that cannot make copies itself gets
// the pages copyCount times.
void ImprimirEm(TRelatorio& relatorio, QPrinter& impressora);

// The export of the file's type: ".pdf", ".csv", ".txt", ".html"/".htm",
// ".xml", ".xlsx", ".rtf" (SalvarRelatorio also ".wmf"); raises "Tipo de arquivo não suportado: " for another.
QByteArray ConteudoExportado(const TRelatorio& relatorio, const QString& arquivo);
void SalvarRelatorio(const TRelatorio& relatorio, const QString& arquivo);

class TPreviewRelatorio : public QDialog {
  Q_OBJECT
 public:
  TPreviewRelatorio(TRelatorio& relatorio, QWidget* pai);

  int Pagina() const { return fPagina; }
  void IrPara(int pagina);
  void Imprimir();
  void Salvar();

 private:
  TRelatorio& fRelatorio;
  int fPagina = 1;
  QLabel* fImagem = nullptr;
  QLabel* fRotulo = nullptr;
};
