#pragma once
// pcnLeitorIni: TLeitorIni, the lines of an INI text indexed once for the
// readers of the fiscal INI layouts (NF-e, MDF-e), which ask thousands of
// keys of one text.  Names match without regard to case; of two equal keys
// the later counts; a header with no key line below it is no section; the
// blanks around names and values are dropped; ";" starts a comment line.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVarLengthArray>

#include <cstdint>
#include <utility>
#include <vector>

class TLeitorIni {
 public:
  // A section's keys (seen in the lines the reader keeps) and values in
  // their order (few: a scan beats a hash; most sections hold one or two,
  // kept without an allocation of their own).
  using TChavesIni = QVarLengthArray<std::pair<QStringView, QString>, 2>;

  explicit TLeitorIni(const QStringList& Linhas);

  bool Existe(QStringView Secao) const { return this->Secao(Secao) != nullptr; }
  // The keys of the section, nullptr when it is missing: a reader that asks
  // many keys of one section finds it once.
  const TChavesIni* Secao(QStringView Nome) const;
  // The value of the key among Chaves (which may be nullptr), or nullptr.
  template <class T>
  static const QString* ValorEm(const TChavesIni* Chaves, const T& Chave) {
    if (!Chaves) return nullptr;
    // Names equal without regard to case have the same length.
    for (const auto& [k, v] : *Chaves)
      if (k.size() == Chave.size() && (k == Chave || k.compare(Chave, Qt::CaseInsensitive) == 0)) return &v;
    return nullptr;
  }
  // The value of the key, nullptr when the section or the key is missing.
  const QString* Valor(QStringView Secao, QLatin1String Chave) const { return ValorEm(this->Secao(Secao), Chave); }
  const QString* Valor(QStringView Secao, const QString& Chave) const { return ValorEm(this->Secao(Secao), Chave); }
  QString Texto(QStringView Secao, QLatin1String Chave, const QString& Padrao) const {
    const QString* v = Valor(Secao, Chave);
    return v ? *v : Padrao;
  }

 private:
  struct TSecaoIni {
    size_t Hash;
    QStringView Nome;
    TChavesIni Chaves;
  };
  // The section of that name, added when missing.
  TSecaoIni& Incluir(QStringView Nome);
  // The slot of fIndice that holds the section of that name or, when it is
  // missing, the empty slot where it would go.
  size_t Posicao(QStringView Nome, size_t Hash) const;
  void Reindexar(size_t Tamanho);

  // A shared copy of the lines: the names are views of them.
  QStringList fLinhas;
  std::vector<TSecaoIni> fSecoes;  // in the order of the text
  // Open addressing over fSecoes: the section's position plus one, 0 when
  // empty; the size is a power of two, at most half filled.
  std::vector<std::uint32_t> fIndice;
};
