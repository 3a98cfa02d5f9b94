#pragma once
// What the TEF tests share: a private data folder and a fixed clock for each
// test, and the fake client libraries copied where the clients look for them.

#include "tef/uTEF.h"
#include "testsupport/FakeLibrary.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

class TEFTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    DefinirPastaDadosTEF(dir.path());
    DefinirRelogioTEF([this] { return agora; });
    testsupport::FakeLibrary::ClearCalls();
    testsupport::FakeLibrary::ClearAnswers();
  }
  void TearDown() override {
    DefinirPastaDadosTEF(QString());
    DefinirRelogioTEF(nullptr);
    testsupport::FakeLibrary::ClearAnswers();
  }
  QString Caminho(const QString& nome) const { return QDir(dir.path()).filePath(nome); }
  static QStringList Chamadas(const QString& prefixo) {
    QStringList r;
    for (const QString& c : testsupport::FakeLibrary::Calls())
      if (c.startsWith(prefixo)) r << c;
    return r;
  }
  static QByteArray Ler(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  QDateTime agora{QDate(2025, 11, 14), QTime(10, 30, 0)};
};
