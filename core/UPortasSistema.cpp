#include "core/UPortasSistema.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>

#include <algorithm>

namespace {

// The entries of `pasta` that match the patterns, as full paths in natural
// order (ttyUSB2 before ttyUSB10).
QStringList DispositivosEm(const QString& pasta, const QStringList& padroes) {
  const QDir d(pasta);
  QStringList nomes = d.entryList(padroes, QDir::System | QDir::Files | QDir::NoDotAndDotDot);
  // The name without its trailing number, then the number.
  static const QRegularExpression numero(QStringLiteral("^(.*?)(\\d*)$"));
  auto chave = [](const QString& n) {
    const QRegularExpressionMatch m = numero.match(n);
    return std::pair(m.captured(1), m.captured(2).toLongLong());
  };
  std::sort(nomes.begin(), nomes.end(), [&chave](const QString& a, const QString& b) { return chave(a) < chave(b); });
  QStringList r;
  for (const QString& n : nomes) r << d.filePath(n);
  return r;
}

}  // namespace

QStringList PortasDaMaquina(bool Serial, const QString& raiz) {
  QStringList r = DispositivosEm(raiz, {QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")});
  // The kernel always lists 32 on-board ports; the first four are the ones a machine may have.
  for (const QString& p : DispositivosEm(raiz, {QStringLiteral("ttyS[0-3]")})) r << p;
  if (!Serial) {
    r << DispositivosEm(QDir(raiz).filePath(QStringLiteral("usb")), {QStringLiteral("lp*")});
    r << DispositivosEm(raiz, {QStringLiteral("lp[0-9]*")});
  }
  return r;
}
