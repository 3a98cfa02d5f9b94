/*
 * Copies print settings onto a report, its margins and its PDF filter, and loads the logo picture.
 * The functions keep no state and do not call one another, so a caller may use them in any order.
 * Settings that cannot be applied to the report, such as an unknown printer, are passed over,
 * while a PDF file without a usable folder raises.
 */
#include "dfe/VOZaDFeReportFortes.h"

#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

void TDFeReportFortes::AjustarReport(TRLReport& FReport, const TVOZaDFeReport& AConfig) {
  FReport.MostrarProgresso = AConfig.MostraStatus;
  // The print dialog is left out when a preview is shown.
  FReport.MostrarDialogo = AConfig.MostraSetup && !AConfig.MostraPreview;
  if (FReport.Impressora != AConfig.Impressora && !AConfig.Impressora.isEmpty()) {
    // Without an output layer the list of printers cannot be read, and the report keeps its
    // printer.
    if (TRLSaida* s = TRLReport::Saida()) {
      for (const QString& nome : s->Impressoras())
        if (nome.compare(AConfig.Impressora, Qt::CaseInsensitive) == 0) {
          // Takes the installed spelling, not the one typed in the settings.
          FReport.Impressora = nome;
          break;
        }
    }
  }
  FReport.Duplex = false;
  if (AConfig.NumCopias() > 0 && FReport.Copias != AConfig.NumCopias()) FReport.Copias = AConfig.NumCopias();
}

void TDFeReportFortes::AjustarMargem(TRLReport& FReport, const TVOZaDFeReport& AConfig) {
  FReport.MargemSuperior = AConfig.MargemSuperior * 10;
  FReport.MargemInferior = AConfig.MargemInferior * 10;
  FReport.MargemEsquerda = AConfig.MargemEsquerda * 10;
  FReport.MargemDireita = AConfig.MargemDireita * 10;
}

void TDFeReportFortes::AjustarFiltroPDF(TRLPDFFilter& PDFFilter, const TVOZaDFeReport& AConfig, const QString& AFile) {
  QString arquivo = AFile.trimmed();
  if (arquivo.isEmpty()) throw Exception(QStringLiteral("Erro ao gerar PDF. Arquivo não informado"));
  if (!arquivo.contains(QLatin1Char('/')) && !arquivo.contains(QLatin1Char('\\'))) {
    arquivo = PastaAplicacao() + arquivo;
  } else {
    const QString pasta = QFileInfo(arquivo).path();
    // The folder is made before the filter is touched, so a failure leaves the filter unchanged.
    // For "notas/a.pdf" the folder is "notas".
    if (!QDir().mkpath(pasta))
      throw Exception(QStringLiteral("Erro ao gerar PDF. Diretório: ") + pasta + QStringLiteral(" não pode ser criado"));
  }
  PDFFilter.ShowProgress = AConfig.MostraStatus;
  PDFFilter.FileName = arquivo;
}

bool TDFeReportFortes::CarregarLogo(QImage& ALogoImage, const QString& ALogo) {
  ALogoImage = QImage();
  if (ALogo.trimmed().isEmpty()) return false;
  // Image data is no file name (and may hold NUL characters).
  if (!ALogo.contains(QChar(0)) && QFileInfo(ALogo).isFile()) {
    // An existing file that is no readable picture raises, whereas text that does not decode as
    // image data just gives false.
    if (!ALogoImage.load(ALogo))
      throw Exception(QStringLiteral("Não foi possível ler a imagem do logotipo \"%1\".").arg(ALogo));
    return true;
  }
  // The text itself as the image's bytes (system code page).
  if (!ALogoImage.loadFromData(TextoParaAnsi(ALogo))) {
    // Leaves the caller with a null picture whenever the result is false.
    ALogoImage = QImage();
    return false;
  }
  return true;
}
