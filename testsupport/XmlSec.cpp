/*
 * Writes the document to a temporary folder, runs xmlsec1 over it and turns the exit code into the
 * result. Set-up problems also fail the running test, while a rejected signature only returns
 * false, so that a test may expect it.
 */
#include "testsupport/XmlSec.h"

#include "testsupport/TestPki.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace testsupport {

bool XmlSecVerifica(const QString& Xml, const QString& Elemento, QString* Saida, const TestPkiCertificado* assinante) {
  QTemporaryDir dir;
  const QString arquivo = QDir(dir.path()).filePath(QStringLiteral("doc.xml"));
  QFile f(arquivo);
  const QByteArray bytes = Xml.toUtf8();
  // The flush brings out a write error still held in the buffer before xmlsec1 reads the file.
  if (!dir.isValid() || !f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush()) {
    ADD_FAILURE() << "xmlsec1: the document could not be written to " << arquivo.toStdString();
    return false;
  }
  f.close();
  QStringList argumentos{QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), TestPki::Instancia().ArquivoCA};
  if (assinante && assinante->AutoAssinado) argumentos << QStringLiteral("--trusted-pem") << assinante->ArquivoCert;
  if (assinante && !assinante->ArquivosAutoridades.isEmpty()) {
    // The root is trusted; the authorities below it only complete the chain.
    argumentos << QStringLiteral("--trusted-pem") << assinante->ArquivosAutoridades.last();
    // Stops before the last entry, the root added above: of two authorities, only the first goes
    // in as untrusted.
    for (qsizetype i = 0; i + 1 < assinante->ArquivosAutoridades.size(); ++i)
      argumentos << QStringLiteral("--untrusted-pem") << assinante->ArquivosAutoridades[i];
  }
  // Without a DTD, xmlsec1 has to be told which attribute is the ID that the signature's reference
  // names.
  argumentos << QStringLiteral("--id-attr:Id") << Elemento << arquivo;
  QProcess p;
  p.start(QStringLiteral("xmlsec1"), argumentos);
  // A tool that did not start (or never ended) verified nothing: that is a
  // failure of the test's set-up, never a passed verification.
  if (!p.waitForStarted(30000)) {
    ADD_FAILURE() << "xmlsec1 did not start: " << p.errorString().toStdString()
                  << " (scripts/setup-deps.sh installs it)";
    return false;
  }
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    ADD_FAILURE() << "xmlsec1 did not end within 60 s";
    return false;
  }
  // Filled for a rejected document too, but left untouched by the early returns above.
  if (Saida) *Saida = QString::fromUtf8(p.readAllStandardError());
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace testsupport
