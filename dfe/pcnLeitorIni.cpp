// pcnLeitorIni: the indexed INI lines.
#include "dfe/pcnLeitorIni.h"

namespace {

bool BrancoIni(QChar c) { return c.unicode() <= 32; }

QString AparadoIni(QStringView t) {
  qsizetype i = 0, f = t.size();
  while (i < f && BrancoIni(t[i])) ++i;
  while (f > i && BrancoIni(t[f - 1])) --f;
  return t.mid(i, f - i).toString();
}

}  // namespace

size_t qHash(const TNomeIni& Nome, size_t Semente) {
  // FNV-1a over the letters folded to one case (ASCII without a table).
  size_t h = 1469598103934665603ull ^ Semente;
  for (QChar c : Nome.Nome) {
    char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
      u = char16_t(u + 32);
    else if (u > 127)
      u = QChar(u).toCaseFolded().unicode();
    h = (h ^ u) * 1099511628211ull;
  }
  return h;
}

TLeitorIni::TLeitorIni(const QStringList& Linhas) {
  QHash<TNomeIni, QString>* secao = nullptr;
  QString nome;
  for (const QString& bruta : Linhas) {
    const QString linha = AparadoIni(bruta);
    if (linha.isEmpty() || linha.startsWith(QLatin1Char(';'))) continue;
    if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
      nome = AparadoIni(QStringView(linha).mid(1, linha.size() - 2));
      secao = nullptr;
      continue;
    }
    if (nome.isNull()) continue;
    // A section exists from its first key line on.
    if (!secao) secao = &fSecoes[TNomeIni{nome}];
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    if (igual < 0) continue;
    QStringView chave = QStringView(linha).left(igual);
    while (!chave.isEmpty() && BrancoIni(chave.back())) chave.chop(1);
    QStringView valor = QStringView(linha).mid(igual + 1);
    while (!valor.isEmpty() && BrancoIni(valor.front())) valor = valor.mid(1);
    secao->insert(TNomeIni{chave.toString()}, valor.toString());
  }
}

const QString* TLeitorIni::Valor(const QString& Secao, const QString& Chave) const {
  const auto s = fSecoes.constFind(TNomeIni{Secao});
  if (s == fSecoes.constEnd()) return nullptr;
  const auto v = s->constFind(TNomeIni{Chave});
  return v == s->constEnd() ? nullptr : &*v;
}
