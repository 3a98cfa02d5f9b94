#pragma once
// A printed page read back the way a person or a phone reads it: the text
// of a PDF (pdftotext) and the bar and QR codes on one of its pages, drawn
// at a resolution (pdftoppm) and decoded (zbarimg).  Used by *_test.cpp only.

#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

namespace testsupport {

// The standard output of the program run to its end (empty when it does not end in a minute).
inline QString SaidaDoPrograma(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  p.start(programa, argumentos);
  if (!p.waitForFinished(60000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString TextoDoPdf(const QString& pdf) {
  return SaidaDoPrograma(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// The codes found on one page (the first unless told), each as its raw text.
inline QStringList CodigosDoPdf(const QString& pdf, int dpi = 300, int pagina = 1) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("pagina"));
  SaidaDoPrograma(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                               QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-singlefile"),
                                               pdf, png});
  return SaidaDoPrograma(QStringLiteral("zbarimg"),
                         {QStringLiteral("-q"), QStringLiteral("--raw"), png + QStringLiteral(".png")})
      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace testsupport
