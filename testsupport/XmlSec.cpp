#include "testsupport/XmlSec.h"

#include "testsupport/TestPki.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

namespace testsupport {

bool XmlSecVerifica(const QString& Xml, const QString& Elemento, QString* Saida) {
  QTemporaryDir dir;
  const QString arquivo = QDir(dir.path()).filePath(QStringLiteral("doc.xml"));
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(Xml.toUtf8());
  f.close();
  QProcess p;
  p.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"),
                                      TestPki::Instancia().ArquivoCA, QStringLiteral("--id-attr:Id"), Elemento, arquivo});
  p.waitForFinished(60000);
  if (Saida) *Saida = QString::fromUtf8(p.readAllStandardError());
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace testsupport
