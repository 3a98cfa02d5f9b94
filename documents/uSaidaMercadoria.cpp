#include "documents/uSaidaMercadoria.h"

namespace {
QDateTime SemMilissegundos(const QDateTime& d) {
  const QTime t = d.time();
  return QDateTime(d.date(), QTime(t.hour(), t.minute(), t.second()));
}
}  // namespace

QDateTime SaidaDaMercadoria(const QDateTime& emissao, const QDateTime& agora) {
  const QDateTime feita = SemMilissegundos(emissao.isValid() ? emissao : agora);
  QDateTime saida = SemMilissegundos(agora).addSecs(60 * 60);
  // Past midnight the hour stops at the day's last second: the note is that
  // day's, and the next day's date would put it into the next day's books
  // (and month's, on a month's last day).
  const QDateTime fimDoDia(feita.date(), QTime(23, 59, 59));
  if (saida > fimDoDia) saida = fimDoDia;
  if (saida < feita) saida = feita;
  return saida;
}
