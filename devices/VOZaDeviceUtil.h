#pragma once
// What the device units share of the VOZa base routines, in one place: the
// system code page, readable control bytes, and the trace files.  Traces may
// carry customer data (receipts), so a trace file is created readable and
// writable by its owner only (mode 0600).

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>
#include <initializer_list>

namespace VOZaDeviceUtil {

// The bytes of the given codes, in order (the escape sequences of the printers).
inline QByteArray B(std::initializer_list<int> ACodigos) {
  QByteArray r;
  for (int b : ACodigos) r.append(static_cast<char>(b));
  return r;
}
// Bit n (0 the lowest) of a status byte.
inline bool Bit(quint8 AByte, int n) { return (AByte & (1 << n)) != 0; }

// Text to and from the system code page (Windows-1252).
QByteArray ParaAnsi(const QString& ATexto);
QString DeAnsi(const QByteArray& ABytes);
// Control bytes written by name ("[ESC]"), as the logs show them.
QString Legivel(const QByteArray& ABytes);
// Appends the line and CR LF to the file (nothing for an empty name), in the
// system code page; a new file gets mode 0600; write errors are ignored.
void AnexarLog(const QString& AArquivo, const QString& ALinha);
// "dd/mm hh:nn:ss:zzz" and "dd/mm/yy hh:nn:ss:zzz".
QString HoraLog(const QDateTime& AQuando = QDateTime::currentDateTime());
QString DataHoraLog(const QDateTime& AQuando = QDateTime::currentDateTime());
// The entry point of a library given by its absolute path ; false when the library or the name is missing.
bool CarregarFuncao(const QString& ACaminhoBiblioteca, const char* ANome, void*& APonteiro);
// Frees a library loaded by CarregarFuncao.
void DescarregarBiblioteca(const QString& ACaminhoBiblioteca);
// Blocking pause of the caller's thread.
void Pausar(int AMilissegundos);

// The pauses and the clock of the receipt printers and scales: by default a
// real pause and a monotonic clock in milliseconds; tests put a recording
// stand-in in their place, so that the order of the pauses is checked
// without waiting for them.
struct TRelogioDispositivo {
  std::function<void(int AMilissegundos)> Dormir;
  std::function<qint64()> AgoraMs;
};
// Installs the stand-in (empty members keep the real ones); returns the previous one.
TRelogioDispositivo DefinirRelogio(TRelogioDispositivo ARelogio);
void Dormir(int AMilissegundos);
qint64 AgoraMs();

}  // namespace VOZaDeviceUtil
