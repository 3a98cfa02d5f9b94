#include "core/UPortasSistema.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(PortasDaMaquina, OffersTheSerialAndPrinterDevicesThatExistInNaturalOrder) {
  QTemporaryDir raiz;
  ASSERT_TRUE(raiz.isValid());
  ASSERT_TRUE(QDir(raiz.path()).mkpath(QStringLiteral("usb")));
  for (const char* n : {"ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "ttyS1", "ttyS12", "lp0", "usb/lp1", "usb/hiddev0",
                        "tty1", "null"}) {
    QFile f(QDir(raiz.path()).filePath(QString::fromLatin1(n)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << n;
  }
  auto nomes = [&](bool serial) {
    QStringList r;
    for (const QString& p : PortasDaMaquina(serial, raiz.path())) r << QDir(raiz.path()).relativeFilePath(p);
    return r;
  };
  EXPECT_EQ(nomes(true), (QStringList{"ttyACM0", "ttyUSB2", "ttyUSB10", "ttyS0", "ttyS1"}));
  EXPECT_EQ(nomes(false), (QStringList{"ttyACM0", "ttyUSB2", "ttyUSB10", "ttyS0", "ttyS1", "usb/lp1", "lp0"}));
  EXPECT_EQ(PortasDaMaquina(false, raiz.filePath(QStringLiteral("nenhuma"))), QStringList{});
}

}  // namespace
