/*
 * Shows a prepared report on screen, prints it and saves it to a file. MostrarPreview prepares the
 * pages and hands them to the installed hook or to a dialog, which draws one page at a time into
 * an image. Screen and printer both go through the report's Desenhar, while saving picks an export
 * by the file name's suffix. The dialog keeps a reference to the report, so the report must
 * outlive it.
 */
#include "reports/forms/base/UPreviewRelatorio.h"

#include "devices/UArquivosExportacao.h"

#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"
#include "shell/forms/UFormBase.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {
TGanchoPreview& Gancho() {
  static TGanchoPreview g;
  return g;
}
}  // namespace

// Hands back the previous hook so that the caller can reinstall it.
TGanchoPreview DefinirGanchoPreview(TGanchoPreview gancho) {
  TGanchoPreview anterior = std::move(Gancho());
  Gancho() = std::move(gancho);
  return anterior;
}

// Preparar runs before either path, so a hook also receives a prepared report; with a hook, pai
// and modal are not used. A non-modal call returns while the dialog is still open, and the report
// must stay alive until it closes.
void MostrarPreview(TRelatorio& relatorio, QWidget* pai, bool modal) {
  relatorio.Preparar();
  if (Gancho()) {
    Gancho()(relatorio);
    return;
  }
  auto* p = new TPreviewRelatorio(relatorio, pai);
  p->setAttribute(Qt::WA_DeleteOnClose);
  if (modal) {
    p->exec();
  } else {
    p->show();
  }
}

void ImprimirEm(TRelatorio& relatorio, QPrinter& impressora) {
  impressora.setPageOrientation(relatorio.Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
  impressora.setPageSize(QPageSize(QPageSize::PageSizeId(relatorio.Papel())));
  // Puts the origin at the corner of the paper instead of the printable area, so margins are left
  // to the report's own drawing.
  impressora.setFullPage(true);
  impressora.setDocName(relatorio.Titulo);
  // A printer that makes copies itself gets the pages once; otherwise the loop repeats them. Three
  // copies of two pages then go out as 1, 2, 1, 2, 1, 2.
  const int copias = impressora.supportsMultipleCopies() ? 1 : std::max(1, impressora.copyCount());
  QPainter pintor;
  if (!pintor.begin(&impressora)) throw Exception(QStringLiteral("Não foi possível iniciar a impressão."));
  bool primeira = true;
  for (int c = 0; c < copias; ++c)
    for (int i = 1; i <= relatorio.NumeroPaginas(); ++i) {
      // begin() has already opened the first sheet, so a new page is asked for only before the
      // later ones.
      if (!primeira) impressora.newPage();
      primeira = false;
      relatorio.Desenhar(pintor, i);
    }
  pintor.end();
}

// Only the last suffix counts, in any case: "Vendas.PDF" gives a PDF. A name without a suffix
// throws, and so does wmf, which SalvarRelatorio handles beforehand.
QByteArray ConteudoExportado(const TRelatorio& relatorio, const QString& arquivo) {
  const QString tipo = QFileInfo(arquivo).suffix().toLower();
  if (tipo == u"pdf") return relatorio.GerarPDF();
  if (tipo == u"csv") return relatorio.ExportarCSV();
  if (tipo == u"txt") return relatorio.ExportarTexto();
  if (tipo == u"html" || tipo == u"htm") return relatorio.ExportarHTML();
  if (tipo == u"xml") return relatorio.ExportarPlanilhaXML();
  if (tipo == u"xlsx") return relatorio.ExportarExcel();
  if (tipo == u"rtf") return relatorio.ExportarRTF();
  throw Exception(QStringLiteral("Tipo de arquivo não suportado: ") + tipo);
}

void SalvarRelatorio(const TRelatorio& relatorio, const QString& arquivo) {
  if (QFileInfo(arquivo).suffix().toLower() == u"wmf") {
    GravarPaginasWMF(arquivo, relatorio.ExportarWMF());
    return;
  }
  // The content is produced before the write is called, so an unsupported type or failed export
  // throws before that call.
  GravarArquivoInteiro(arquivo, ConteudoExportado(relatorio, arquivo));
}

TPreviewRelatorio::TPreviewRelatorio(TRelatorio& relatorio, QWidget* pai) : QDialog(pai), fRelatorio(relatorio) {
  setWindowTitle(relatorio.Titulo);
  auto* layout = new QVBoxLayout(this);
  auto* barra = new QHBoxLayout;
  auto* anterior = new QPushButton(QStringLiteral("<"), this);
  auto* proxima = new QPushButton(QStringLiteral(">"), this);
  fRotulo = new QLabel(this);
  auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
  imprimir->setObjectName(QStringLiteral("btnImprimir"));
  auto* salvar = new QPushButton(QStringLiteral("Salvar"), this);
  salvar->setObjectName(QStringLiteral("btnSalvar"));
  auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
  // The casts give the list a single element type, which the braces need for deduction.
  for (QWidget* w : {static_cast<QWidget*>(anterior), static_cast<QWidget*>(proxima), static_cast<QWidget*>(fRotulo),
                     static_cast<QWidget*>(imprimir), static_cast<QWidget*>(salvar), static_cast<QWidget*>(fechar)})
    barra->addWidget(w);
  barra->addStretch();
  layout->addLayout(barra);
  auto* area = new QScrollArea(this);
  fImagem = new QLabel(area);
  area->setWidget(fImagem);
  area->setAlignment(Qt::AlignHCenter);
  layout->addWidget(area);
  connect(anterior, &QPushButton::clicked, this, [this] { IrPara(fPagina - 1); });
  connect(proxima, &QPushButton::clicked, this, [this] { IrPara(fPagina + 1); });
  connect(imprimir, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { Imprimir(); }); });
  connect(salvar, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { Salvar(); }); });
  connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
  setWindowState(Qt::WindowMaximized);
  // Comes last because IrPara fills the image and page labels created above.
  IrPara(1);
}

void TPreviewRelatorio::IrPara(int pagina) {
  // Out-of-range pages are ignored, which is what stops "<" on the first page and ">" on the last.
  if (pagina < 1 || pagina > fRelatorio.NumeroPaginas()) return;
  fPagina = pagina;
  const QSizeF mm = fRelatorio.TamanhoPagina();
  const double dpi = 96;
  // Millimetres to pixels at 96 dpi: an A4 page of 210 x 297 mm becomes 793 x 1122. The resolution
  // is also set on the image, so that point-sized text matches that scale.
  QImage img(int(mm.width() / 25.4 * dpi), int(mm.height() / 25.4 * dpi), QImage::Format_RGB32);
  img.setDotsPerMeterX(int(dpi / 0.0254));
  img.setDotsPerMeterY(int(dpi / 0.0254));
  img.fill(Qt::white);
  QPainter p(&img);
  fRelatorio.Desenhar(p, pagina);
  p.end();
  fImagem->setPixmap(QPixmap::fromImage(img));
  fImagem->adjustSize();
  fRotulo->setText(QStringLiteral("Página %1 de %2").arg(pagina).arg(fRelatorio.NumeroPaginas()));
}

void TPreviewRelatorio::Imprimir() {
  QPrinter impressora(QPrinter::HighResolution);
  // At least one copy is proposed; the user may change it in the dialog, and ImprimirEm reads the
  // count back from the printer.
  impressora.setCopyCount(std::max(1, fRelatorio.Copias));
  QPrintDialog dlg(&impressora, this);
  if (dlg.exec() != QDialog::Accepted) return;
  ImprimirEm(fRelatorio, impressora);
}

void TPreviewRelatorio::Salvar() {
  const QString arquivo = QFileDialog::getSaveFileName(
      this, QStringLiteral("Salvar relatório"), fRelatorio.Titulo + QStringLiteral(".pdf"),
      QStringLiteral("PDF (*.pdf);;CSV (*.csv);;Texto (*.txt);;HTML (*.html);;Planilha XML (*.xml);;"
                     "Planilha Excel (*.xlsx);;Documento RTF (*.rtf);;Metafile do Windows (*.wmf)"));
  // An empty name means the dialog was cancelled. The chosen filter is not passed on; the format
  // follows the suffix of the name returned.
  if (arquivo.isEmpty()) return;
  SalvarRelatorio(fRelatorio, arquivo);
}
