/*
 * Each record function gives Linha a map from column to padded text, Linha lays the texts out on
 * one line, and Arquivo joins the lines into a file. Linha does not know field widths, so N and
 * leftJustified have to fill them.
 */
#pragma once
// Lines of a printer's memory file (Ato COTEPE/ICMS 17/04) laid out field by
// field for the reconciliation's tests and benchmark: amounts in cents,
// quantities in thousandths.  Used by *_test.cpp and *_bench.cpp only.

#include <QtCore/QByteArray>
#include <QtCore/QList>

#include <map>

namespace mfdteste {

// A line with each text at its 1-based position, blanks between.
inline QByteArray Linha(const char* tipo, const std::map<int, QByteArray>& campos) {
  // Type and serial take columns 1 to 23, so a field placed earlier would overwrite them.
  QByteArray l = QByteArray(tipo) + "BE091010100011223344";
  // The map runs in ascending column order; a first field at 45 gets 21 blanks before it.
  for (const auto& [pos, texto] : campos) {
    if (l.size() < pos - 1) l += QByteArray(pos - 1 - l.size(), ' ');
    l = l.left(pos - 1) + texto + l.mid(pos - 1 + texto.size());
  }
  return l;
}
// N(230, 6) gives 000230. A number with more digits is not cut and runs into the next field's
// columns.
inline QByteArray N(long long v, int largura) { return QByteArray::number(v).rightJustified(largura, '0'); }

inline QByteArray E12(int crz, int coo, int cro, const char* data, const char* hora, long long vendaBruta) {
  return Linha("E12", {{45, "01"}, {47, N(crz, 6)}, {53, N(coo, 6)}, {59, N(cro, 6)}, {65, data}, {73, data},
                       {81, hora}, {87, N(vendaBruta, 14)}, {101, "N"}});
}
inline QByteArray E13(int crz, const char* codigo, long long valor) {
  return Linha("E13", {{45, "01"}, {47, N(crz, 6)}, {53, QByteArray(codigo).leftJustified(7, ' ')}, {60, N(valor, 13)}});
}
inline QByteArray E14(int ccf, int coo, const char* data, long long subtotal, long long desconto, long long acrescimo,
                      long long liquido, const char* cancelado) {
  return Linha("E14", {{45, "01"}, {47, N(ccf, 6)}, {53, N(coo, 6)}, {59, data}, {67, N(subtotal, 14)},
                       {81, N(desconto, 13)}, {94, "V"}, {95, N(acrescimo, 13)}, {108, "V"}, {109, N(liquido, 14)},
                       {123, cancelado}, {124, N(0, 13)}});
}
inline QByteArray E15(int coo, int ccf, int item, const char* codigo, const char* descricao, long long qtdeMil,
                      long long unitario, long long desconto, long long acrescimo, const char* cancelado) {
  // The item total is worked out in cents, dropping fractions: 1500 thousandths at 999 give 1498,
  // and a discount of 100 leaves 1398.
  return Linha("E15", {{45, "01"}, {47, N(coo, 6)}, {53, N(ccf, 6)}, {59, N(item, 3)},
                       {62, QByteArray(codigo).leftJustified(14, ' ')}, {76, descricao}, {176, N(qtdeMil, 7)},
                       {183, "UN "}, {186, N(unitario, 8)}, {194, N(desconto, 8)}, {202, N(acrescimo, 8)},
                       {210, N(qtdeMil * unitario / 1000 - desconto + acrescimo, 14)}, {224, "T1800  "}, {231, cancelado},
                       {232, N(0, 7)}, {239, N(0, 13)}, {252, N(0, 13)}, {265, "A"}, {266, "3"}, {267, "2"}});
}
inline QByteArray Arquivo(const QList<QByteArray>& linhas) {
  QByteArray r;
  // The last line gets its line end too.
  for (const QByteArray& l : linhas) r += l + "\r\n";
  return r;
}

}  // namespace mfdteste
