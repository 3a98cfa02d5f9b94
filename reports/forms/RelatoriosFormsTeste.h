#pragma once
// What the report window tests share: the preview hook that keeps what each
// preview received (the pages' texts and the PDF), and pdftotext/pdfinfo
// over PDF bytes.

#include "reports/forms/base/UPreviewRelatorio.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <vector>

namespace relatoriosforms {

// Runs a poppler tool over the PDF bytes; its standard output.
inline QString Poppler(const QString& ferramenta, const QByteArray& pdf, QStringList argumentos) {
  QTemporaryDir d;
  const QString arquivo = d.filePath(QStringLiteral("r.pdf"));
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(pdf);
  f.close();
  argumentos << arquivo;
  if (ferramenta == u"pdftotext") argumentos << QStringLiteral("-");
  QProcess p;
  p.start(ferramenta, argumentos);
  p.waitForFinished(-1);
  return QString::fromUtf8(p.readAllStandardOutput());
}
inline QString TextoPDF(const QByteArray& pdf) { return Poppler(QStringLiteral("pdftotext"), pdf, {QStringLiteral("-layout")}); }
inline QString InfoPDF(const QByteArray& pdf) { return Poppler(QStringLiteral("pdfinfo"), pdf, {}); }

// Installed for the life of a test: every preview is recorded, none shown.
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

}  // namespace relatoriosforms
