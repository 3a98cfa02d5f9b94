#include "core/UPastaPrograma.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

QString PastaDoPrograma() {
  const QString configurada = qEnvironmentVariable("TARV_PASTA_PROGRAMA").trimmed();
  QString pasta = configurada;
  if (pasta.isEmpty()) {
    pasta = QCoreApplication::applicationDirPath();
    // An installed program (a folder of the system) keeps the user's files
    // in the user's own data folder.
    if (!QFileInfo(pasta).isWritable()) {
      const QString dados = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
      if (!dados.isEmpty()) pasta = QDir(dados).filePath(QStringLiteral("tarvpdv"));
    }
  }
  pasta = QDir(pasta).absolutePath();
  if (pasta != QDir(QCoreApplication::applicationDirPath()).absolutePath()) QDir().mkpath(pasta);
  return pasta;
}
