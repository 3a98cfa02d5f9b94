#pragma once
// The schema check of the fiscal-document tests: the xmllint program over a
// text, with a schema of a folder of published schemas (no network).

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace testsupport {

// xmllint --nonet --schema over the text with Pasta + Schema; empty when it
// validates, else what xmllint said (also when the schema is missing).
inline QString ErrosXmllint(const QString& Xml, const QString& Schema, const QString& Pasta) {
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("doc.xml"));
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly)) return QStringLiteral("não gravou o arquivo");
  f.write(Xml.toUtf8());
  f.close();
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("xmllint"), {QStringLiteral("--nonet"), QStringLiteral("--noout"), QStringLiteral("--schema"),
                                      Pasta + Schema, arquivo});
  if (!p.waitForStarted()) return QStringLiteral("xmllint não iniciou");
  p.waitForFinished(-1);
  return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAll());
}

}  // namespace testsupport
