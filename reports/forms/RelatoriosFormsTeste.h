#pragma once
// What the report window tests share: the preview hook that keeps what each
// preview received (the pages' texts and the PDF), and pdftotext/pdfinfo.

#include "reports/ExportacoesTeste.h"
#include "reports/PopplerTeste.h"
#include "reports/forms/base/UGraficoRanking.h"
#include "reports/forms/base/UPreviewRelatorio.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

#include <functional>

#include <vector>

namespace relatoriosforms {

inline QString TextoPDF(const QByteArray& pdf) { return poppler::Texto(pdf); }
inline QString InfoPDF(const QByteArray& pdf) { return poppler::Info(pdf); }

// Installed for the life of a test: every preview is recorded, none shown,
// and its exports checked against its pages.
class GanchoPreview {
 public:
  struct Visto {
    QString titulo;
    int paginas = 0;
    QByteArray pdf;
    std::vector<QStringList> detalhes;
  };
  GanchoPreview() {
    anterior_ = DefinirGanchoPreview([this](TRelatorio& r) {
      vistos.push_back({r.Titulo, r.NumeroPaginas(), r.GerarPDF(), r.Linhas(TTipoBanda::btDetalhe)});
      const QStringList problemas = exportacoesteste::ConferirExportacoes(r);
      if (!problemas.isEmpty()) ADD_FAILURE() << r.Titulo.toStdString() << ":\n" << problemas.join(u'\n').toStdString();
      // To look at the pages: TARV_RETRATOS names a folder that gets each PDF.
      const QString pasta = qEnvironmentVariable("TARV_RETRATOS");
      if (!pasta.isEmpty()) {
        QFile f(pasta + QStringLiteral("/previa-%1.pdf").arg(vistos.size()));
        if (f.open(QIODevice::WriteOnly)) f.write(vistos.back().pdf);
      }
    });
  }
  ~GanchoPreview() { DefinirGanchoPreview(std::move(anterior_)); }
  GanchoPreview(const GanchoPreview&) = delete;
  GanchoPreview& operator=(const GanchoPreview&) = delete;
  std::vector<Visto> vistos;
  QString Texto(size_t i = 0) const { return i < vistos.size() ? TextoPDF(vistos[i].pdf) : QString(); }

 private:
  TGanchoPreview anterior_;
};

// What the printer received while imprimir ran, as PDF (empty: nothing).
inline QByteArray ImpressoEmPdf(const std::function<void()>& imprimir) {
  QTemporaryDir d;
  const QString arquivo = d.filePath(QStringLiteral("impresso.pdf"));
  auto anterior = DefinirEscolhaImpressora([arquivo](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(arquivo);
    return true;
  });
  imprimir();
  DefinirEscolhaImpressora(std::move(anterior));
  QFile pdf(arquivo);
  return pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray();
}

// The first page is wider than tall.
inline bool Deitada(const QByteArray& pdf) {
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(InfoPDF(pdf));
  return m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble();
}

// The next auxiliary list shown takes the row whose column holds the value
// and is confirmed; its caption goes to *titulo.
inline void EscolherNaLista(const QString& coluna, const QVariant& valor, QString* titulo) {
  formsteste::QuandoModal([coluna, valor, titulo](QWidget* m) {
    auto* lst = qobject_cast<TlstAuxiliar*>(m);
    if (!lst) return m->close();
    *titulo = lst->windowTitle();
    lst->zrqAuxiliar->Locate(coluna, valor);
    lst->done(QDialog::Accepted);
  });
}

}  // namespace relatoriosforms
