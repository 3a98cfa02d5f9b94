#pragma once
// Tests: the bar codes a label printer was given, read back from the job's
// bytes as the printer reads them: the language's bar code type and the
// data of each bar code record.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>

namespace etiquetateste {

enum class TLinguagem { PPLA, ZPL, EPL2 };

// The language of a printer model of the label settings (1 PPLA, 2 PPLB,
// 3 ZPL II, 4 EPL2, 5 Elgin, 6 Bematech).
inline TLinguagem LinguagemDoModelo(int AModelo) {
  switch (AModelo) {
    case 1:
    case 5: return TLinguagem::PPLA;
    case 3: return TLinguagem::ZPL;
    default: return TLinguagem::EPL2;
  }
}

struct TBarraLida {
  QString tipo;   // "F", "E30", "C"...: upper case
  QString dados;  // as the record carries it
};

inline QList<TBarraLida> BarrasDoTrabalho(TLinguagem ALinguagem, const QByteArray& ASaida) {
  // PPLA: orientation, type letter, the two bar multipliers, height, vertical and horizontal, the data.
  static const QRegularExpression ppla(QStringLiteral("^[1-4]([A-Ta-t])[0-9A-N]{2}\\d{3}\\d{4}\\d{4}(.*)$"));
  // ZPL II: ^B<type><orientation>,height,line,N then the field data (no escape in these codes).
  static const QRegularExpression zpl(QStringLiteral("\\^B([0-9A-Z]+)[NBIR],\\d+,[YN],N\\^FD(.*)\\^FS"));
  // EPL2: B x,y,rotation,type,narrow,wide,height,line,"data".
  static const QRegularExpression epl(QStringLiteral("^B\\d+,\\d+,[0-3],([0-9A-Z]+),\\d+,\\d+,\\d+,[BN],\"(.*)\"$"));
  const QRegularExpression& r = ALinguagem == TLinguagem::PPLA ? ppla : ALinguagem == TLinguagem::ZPL ? zpl : epl;
  QList<TBarraLida> barras;
  for (const QByteArray& linha : ASaida.split(ALinguagem == TLinguagem::PPLA ? '\r' : '\n')) {
    const auto m = r.match(QString::fromLatin1(linha.trimmed()));
    if (m.hasMatch()) barras.append({m.captured(1).toUpper(), m.captured(2)});
  }
  return barras;
}

}  // namespace etiquetateste
