/*
 * Shows the slips in a modal preview, saves them as PDF and prints them, with or without a print
 * dialog. TTelaBoletoQt is the entry point: its preview prepares the report and then runs the
 * form, while printing sets up a QPrinter first.
 */
#include "boleto/forms/UPreviewBoleto.h"

#include "shell/forms/UFormBase.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QPushButton>

// The form keeps a reference to the report, which must outlive it.
TfrmPreviewBoleto::TfrmPreviewBoleto(TRelatorio& Relatorio, const QString& ArquivoPDF, QWidget* Pai)
    : TPreviewRelatorio(Relatorio, Pai), fBoletos(Relatorio), fArquivoPDF(ArquivoPDF) {
  setObjectName(QStringLiteral("frmPreviewBoleto"));
  setWindowTitle(QStringLiteral("Boletos"));
  // The save command writes the slips' PDF, offered under the output name.
  if (auto* salvar = findChild<QPushButton*>(QStringLiteral("btnSalvar"))) {
    // Drops the handlers already on the button; otherwise one click would run them as well as this
    // one.
    salvar->disconnect();
    connect(salvar, &QPushButton::clicked, this, [this] {
      FormBase::Protegido([this] {
        const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar boletos"), fArquivoPDF,
                                                             QStringLiteral("PDF (*.pdf)"));
        // A cancelled dialog returns an empty name, which SalvarPDF would take as the default
        // output file and write.
        if (!arquivo.isEmpty()) SalvarPDF(arquivo);
      });
    });
  }
}

// The PDF is generated in full before the write is called, so a generation that throws leaves the
// file untouched.
void TfrmPreviewBoleto::SalvarPDF(const QString& Arquivo) {
  GravarArquivoInteiro(Arquivo.isEmpty() ? fArquivoPDF : Arquivo, fBoletos.GerarPDF());
}

void TTelaBoletoQt::Preview(TRelatorio& Relatorio, const QString& ArquivoPDF) {
  Relatorio.Preparar();
  TfrmPreviewBoleto preview(Relatorio, ArquivoPDF, QApplication::activeWindow());
  // The whole page in sight on the screen the program runs on.
  if (QScreen* tela = QGuiApplication::primaryScreen()) preview.resize(tela->availableGeometry().size());
  preview.exec();
}

void TTelaBoletoQt::ConfigurarImpressora(QPrinter& Printer, const TImpressoraMotorBoleto& Impressora) {
  // With no name or no match, the printer stays the default one.
  if (!Impressora.Impressora.isEmpty())
    for (const QString& nome : QPrinterInfo::availablePrinterNames())
      if (nome.compare(Impressora.Impressora, Qt::CaseInsensitive) == 0) {
        Printer.setPrinterName(nome);
        break;
      }
  // A count of zero or less prints one copy.
  Printer.setCopyCount(std::max(1, Impressora.Copias));
}

void TTelaBoletoQt::Imprimir(TRelatorio& Relatorio, const TImpressoraMotorBoleto& Impressora, bool MostrarSetup) {
  QPrinter printer(QPrinter::HighResolution);
  ConfigurarImpressora(printer, Impressora);
  if (MostrarSetup) {
    // The dialog edits this same printer, so the user's choices reach ImprimirEm; cancelling
    // prints nothing.
    QPrintDialog dialogo(&printer, QApplication::activeWindow());
    if (dialogo.exec() != QDialog::Accepted) return;
  }
  ImprimirEm(Relatorio, printer);
}

void InstalarTelaBoleto() { DefinirTelaBoleto(std::make_unique<TTelaBoletoQt>()); }
