#pragma once
// Reads PDF bytes with the poppler tools (pdftotext, pdfinfo, pdfimages),
// for the report tests.

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

namespace poppler {

// Runs the tool over the PDF bytes (pdftotext writes to its output); its standard output.
inline QString Executar(const QString& ferramenta, const QByteArray& pdf, QStringList argumentos) {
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
inline QString Texto(const QByteArray& pdf) { return Executar(QStringLiteral("pdftotext"), pdf, {QStringLiteral("-layout")}); }
inline QString Info(const QByteArray& pdf) { return Executar(QStringLiteral("pdfinfo"), pdf, {}); }
inline QString Imagens(const QByteArray& pdf) { return Executar(QStringLiteral("pdfimages"), pdf, {QStringLiteral("-list")}); }

}  // namespace poppler
