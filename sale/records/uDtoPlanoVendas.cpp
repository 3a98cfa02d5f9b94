/*
 * Reads the backslash-separated interval text of a plan; GetIntervalo takes its length from
 * GetQtdeParcelas, so an empty text yields no days at all.
 */
#include "sale/records/uDtoPlanoVendas.h"

int TPlanoVendasDto::GetQtdeParcelas() const {
  if (Intervalo.isEmpty()) return 0;
  int qtde = 1;
  QString resto = Intervalo;
  for (qsizetype p = resto.indexOf(QLatin1Char('\\')); p >= 0; p = resto.indexOf(QLatin1Char('\\'))) {
    // Tracing 30\60\90: "0\90" remains, then "0", with the count going from 1 to 3.
    resto.remove(0, p + 2);
    ++qtde;
  }
  return qtde;
}

std::vector<int> TPlanoVendasDto::GetIntervalo() const {
  QString resto = Intervalo + QLatin1Char('\\');
  const int n = GetQtdeParcelas();
  std::vector<int> dias;
  dias.reserve(std::size_t(n));
  for (int i = 0; i < n; ++i) {
    const qsizetype p = resto.indexOf(QLatin1Char('\\'));
    const QString peca = p >= 0 ? resto.left(p) : resto;
    resto.remove(0, p >= 0 ? p + 1 : resto.size());
    bool ok = false;
    const int d = peca.toInt(&ok);
    dias.push_back(ok ? d : 30);
  }
  return dias;
}
