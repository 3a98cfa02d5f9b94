#pragma once
// The devices of this machine that a receipt printer, a scale or a fiscal
// printer may hang on, as the settings' port lists offer them: serial lines
// (USB adapters, modems and the first four on-board ports) and, without
// Serial, the USB and parallel printer devices.  The lists stay editable:
// a path, a pseudo-terminal or "TCP:address:port" may be typed as well.

#include <QtCore/QString>
#include <QtCore/QStringList>

// `raiz` is the device folder ("/dev"; tests give another).
QStringList PortasDaMaquina(bool Serial, const QString& raiz = QStringLiteral("/dev"));
