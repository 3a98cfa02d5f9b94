#pragma once
// The regional formats of a process of Tarv PDV, fixed right after its
// application object by the program's main and by the mains of the tests and
// benchmarks alike.  The application object takes the C library's locale
// from the environment (LANG, LC_ALL): on a shop's machine, pt_BR.UTF-8.
//
// - What is written or read for a file, a statement, a device or a peer never
//   follows the machine's locale: the C library's numbers (printf, strtod and
//   those of the C libraries the program calls, such as the spreadsheet
//   writer's cells) keep the C locale's form, "1234.5".  Texts (LC_CTYPE) and
//   the rest keep the machine's settings.
// - The screens show and read Brazilian formats on every machine: Qt's
//   widgets follow the default QLocale, fixed to pt-BR, as the program's own
//   formats (FormatoRegional) are.

#include <QtCore/QLocale>

#include <clocale>

inline void FixarFormatosRegionais() {
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}
