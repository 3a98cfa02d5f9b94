// pcnLeitorIni: the indexed INI lines.
#include "dfe/pcnLeitorIni.h"

#include <algorithm>

namespace {

bool BrancoIni(QChar c) { return c.unicode() <= 32; }

QStringView AparadoIni(QStringView t) {
  qsizetype i = 0, f = t.size();
  while (i < f && BrancoIni(t[i])) ++i;
  while (f > i && BrancoIni(t[f - 1])) --f;
  return t.mid(i, f - i);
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
  TChavesIni* secao = nullptr;
  QString nome;
  bool emSecao = false;
  for (const QString& bruta : Linhas) {
    const QStringView linha = AparadoIni(bruta);
    if (linha.isEmpty() || linha.startsWith(QLatin1Char(';'))) continue;
    if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
      nome = AparadoIni(linha.mid(1, linha.size() - 2)).toString();
      emSecao = true;
      secao = nullptr;
      continue;
    }
    if (!emSecao) continue;
    // A section exists from its first key line on.
    if (!secao) secao = &fSecoes[TNomeIni{nome}];
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    if (igual < 0) continue;
    QStringView chave = linha.left(igual);
    while (!chave.isEmpty() && BrancoIni(chave.back())) chave.chop(1);
    QStringView valor = linha.mid(igual + 1);
    while (!valor.isEmpty() && BrancoIni(valor.front())) valor = valor.mid(1);
    // The later of two equal keys counts.
    auto igualChave = [&chave](const auto& par) { return par.first.compare(chave, Qt::CaseInsensitive) == 0; };
    const auto existente = std::find_if(secao->begin(), secao->end(), igualChave);
    if (existente != secao->end())
      existente->second = valor.toString();
    else
      secao->emplace_back(chave.toString(), valor.toString());
  }
}
