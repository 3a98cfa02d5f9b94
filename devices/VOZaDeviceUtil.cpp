#include "devices/VOZaDeviceUtil.h"

#include "voza/base/VOZaUtil.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QThread>

#include <fcntl.h>
#include <unistd.h>

namespace VOZaDeviceUtil {

QByteArray ParaAnsi(const QString& ATexto) { return TextoParaAnsi(ATexto); }
QString DeAnsi(const QByteArray& ABytes) { return AnsiParaTexto(ABytes); }
QString Legivel(const QByteArray& ABytes) { return TraduzirNaoImprimiveis(ABytes); }

void AnexarLog(const QString& AArquivo, const QString& ALinha) {
  if (AArquivo.isEmpty()) return;
  const QByteArray nome = QFile::encodeName(AArquivo);
  const int fd = ::open(nome.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const QByteArray linha = TextoParaAnsi(ALinha) + "\r\n";
  qsizetype pos = 0;
  while (pos < linha.size()) {
    const ssize_t n = ::write(fd, linha.constData() + pos, static_cast<size_t>(linha.size() - pos));
    if (n <= 0) break;
    pos += n;
  }
  ::close(fd);
}

QString HoraLog(const QDateTime& AQuando) { return AQuando.toString(QStringLiteral("dd/MM hh:mm:ss:zzz")); }
QString DataHoraLog(const QDateTime& AQuando) { return AQuando.toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")); }

bool CarregarFuncao(const QString& ACaminhoBiblioteca, const char* ANome, void*& APonteiro) {
  return CarregarFuncaoDLL(ACaminhoBiblioteca, QString::fromLatin1(ANome), APonteiro);
}

void DescarregarBiblioteca(const QString& ACaminhoBiblioteca) { DescarregarDLL(ACaminhoBiblioteca); }

void Pausar(int AMilissegundos) {
  if (AMilissegundos > 0) QThread::msleep(static_cast<unsigned long>(AMilissegundos));
}

namespace {
TRelogioDispositivo& RelogioAtual() {
  static TRelogioDispositivo r;
  return r;
}
}  // namespace

TRelogioDispositivo DefinirRelogio(TRelogioDispositivo ARelogio) {
  TRelogioDispositivo anterior = RelogioAtual();
  RelogioAtual() = std::move(ARelogio);
  return anterior;
}

void Dormir(int AMilissegundos) {
  if (RelogioAtual().Dormir)
    RelogioAtual().Dormir(AMilissegundos);
  else
    Pausar(AMilissegundos);
}

qint64 AgoraMs() {
  if (RelogioAtual().AgoraMs) return RelogioAtual().AgoraMs();
  static QElapsedTimer inicio = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return inicio.elapsed();
}

}  // namespace VOZaDeviceUtil
