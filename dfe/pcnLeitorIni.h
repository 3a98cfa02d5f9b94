#pragma once
// pcnLeitorIni: TLeitorIni, the lines of an INI text indexed once for the
// readers of the fiscal INI layouts (NF-e, MDF-e), which ask thousands of
// keys of one text.  Names match without regard to case; of two equal keys
// the later counts; a header with no key line below it is no section; the
// blanks around names and values are dropped; ";" starts a comment line.

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>
#include <vector>

// A section name, compared and hashed without regard to case.
struct TNomeIni {
  QString Nome;
  friend bool operator==(const TNomeIni& a, const TNomeIni& b) {
    return a.Nome.compare(b.Nome, Qt::CaseInsensitive) == 0;
  }
};
size_t qHash(const TNomeIni& Nome, size_t Semente = 0);

class TLeitorIni {
 public:
  explicit TLeitorIni(const QStringList& Linhas);

  bool Existe(const QString& Secao) const { return fSecoes.contains(TNomeIni{Secao}); }
  // The value of the key, nullptr when the section or the key is missing.
  const QString* Valor(const QString& Secao, QLatin1String Chave) const { return Procurar(Secao, Chave); }
  const QString* Valor(const QString& Secao, const QString& Chave) const { return Procurar(Secao, Chave); }
  QString Texto(const QString& Secao, QLatin1String Chave, const QString& Padrao) const {
    const QString* v = Valor(Secao, Chave);
    return v ? *v : Padrao;
  }

 private:
  // A section's keys in their order (few: a scan beats a hash).
  using TChavesIni = std::vector<std::pair<QString, QString>>;
  template <class T>
  const QString* Procurar(const QString& Secao, const T& Chave) const {
    const auto s = fSecoes.constFind(TNomeIni{Secao});
    if (s == fSecoes.constEnd()) return nullptr;
    for (const auto& [k, v] : *s)
      if (k.compare(Chave, Qt::CaseInsensitive) == 0) return &v;
    return nullptr;
  }
  QHash<TNomeIni, TChavesIni> fSecoes;
};
