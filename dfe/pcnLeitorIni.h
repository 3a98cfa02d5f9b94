#pragma once
// pcnLeitorIni: TLeitorIni, the lines of an INI text indexed once for the
// readers of the fiscal INI layouts (NF-e, MDF-e), which ask thousands of
// keys of one text.  Names match without regard to case; of two equal keys
// the later counts; a header with no key line below it is no section; the
// blanks around names and values are dropped; ";" starts a comment line.

#include "voza/base/VOZaUtilBytes.h"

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
  // The lines held in one text (CarregarLinhasIni), kept by the reader.
  explicit TLeitorIni(TLinhasIni&& Linhas);

  bool Existe(QStringView Secao) const { return this->Secao(Secao) != nullptr; }
  // The keys of the section, nullptr when it is missing: a reader that asks
  // many keys of one section finds it once.
  const TChavesIni* Secao(QStringView Nome) const;
  // The same for a reader that asks the sections mostly in the order of the
  // text: Seguinte, kept by the caller (0 at first), names the section
  // after the one found last, which is compared before any search.
  const TChavesIni* Secao(QStringView Nome, size_t& Seguinte) const;
  // The value of the key among Chaves (which may be nullptr), or nullptr.
  template <class T>
  static const QString* ValorEm(const TChavesIni* Chaves, const T& Chave) {
    if (!Chaves) return nullptr;
    for (const auto& [k, v] : *Chaves)
      if (MesmoNome(k, Chave)) return &v;
    return nullptr;
  }
  // Names equal without regard to case (which have the same length): ASCII
  // letters compared in place, any other difference by Qt's folding of the
  // whole names.
  template <class T>
  static bool MesmoNome(QStringView A, const T& B) {
    if (A.size() != B.size()) return false;
    for (qsizetype i = 0; i < A.size(); ++i) {
      const char16_t a = A[i].unicode();
      const char16_t b = QChar(B[i]).unicode();
      if (a == b) continue;
      if (a >= 128 || b >= 128) return A.compare(B, Qt::CaseInsensitive) == 0;
      const char16_t minuscula = char16_t(a | 0x20);
      if (minuscula != (b | 0x20) || minuscula < u'a' || minuscula > u'z') return false;
    }
    return true;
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
  // The index made for about Linhas lines; each line then goes through
  // Indexar, in the order of the text.
  void Preparar(qsizetype Linhas);
  void Indexar(QStringView Linha);

  // A shared copy of the lines, or the text that holds them: the names are
  // views of them.
  QStringList fLinhas;
  TLinhasIni fTexto;
  // While indexing: the name of the latest header, whether one was seen,
  // and the position in fSecoes plus one of its section (0 before its
  // first key).
  QStringView fNome;
  bool fEmSecao = false;
  size_t fSecao = 0;
  std::vector<TSecaoIni> fSecoes;  // in the order of the text
  // Open addressing over fSecoes: the section's position plus one (0 when
  // empty) and the high half of its hash; the size is a power of two, at
  // most half filled.
  struct TPosicaoIni {
    std::uint32_t Secao = 0;
    std::uint32_t HashAlto = 0;
  };
  std::vector<TPosicaoIni> fIndice;
};
