// pcnLeitorIni: the indexed INI lines.
#include "dfe/pcnLeitorIni.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace {

bool BrancoIni(QChar c) { return c.unicode() <= 32; }

QStringView AparadoIni(QStringView t) {
  qsizetype i = 0, f = t.size();
  while (i < f && BrancoIni(t[i])) ++i;
  while (f > i && BrancoIni(t[f - 1])) --f;
  return t.mid(i, f - i);
}

// FNV-1a over the characters folded to one case, so that names equal
// without regard to case hash alike: a character beyond ASCII by its case
// table, then every ASCII one with the bit that sets lower case (a hash may
// join "[" and "{": the comparison of the names tells them apart).  The
// folded characters go in four at a time, ASCII runs without folding one by
// one.
char16_t DobradoIni(char16_t u) {
  if (u >= 128) u = QChar(u).toCaseFolded().unicode();
  return u < 128 ? char16_t(u | 0x20) : u;
}

size_t HashNomeIni(QStringView Nome) {
  std::uint64_t h = 1469598103934665603ull;
  const char16_t* t = Nome.utf16();
  const qsizetype n = Nome.size();
  for (qsizetype i = 0; i < n; i += 4) {
    std::uint64_t quatro = 0;
    const qsizetype k = std::min<qsizetype>(4, n - i);
    if (k == 4) std::memcpy(&quatro, t + i, sizeof quatro);
    // (The bits of four ASCII characters are tested as lanes of one word.)
    if (k < 4 || std::endian::native != std::endian::little || (quatro & 0xFF80FF80FF80FF80ull)) {
      quatro = 0;
      for (qsizetype j = 0; j < k; ++j) quatro |= std::uint64_t(DobradoIni(t[i + j])) << (16 * j);
    } else {
      quatro |= 0x0020002000200020ull;
    }
    h = (h ^ quatro) * 1099511628211ull;
  }
  // The product carries the later characters of a block in its high bits
  // only: they are spread over all bits at the end (MurmurHash3's finish).
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return size_t(h);
}

bool MesmoNomeIni(QStringView a, QStringView b) { return TLeitorIni::MesmoNome(a, b); }

}  // namespace

size_t TLeitorIni::Posicao(QStringView Nome, size_t Hash) const {
  const size_t mascara = fIndice.size() - 1;
  for (size_t p = Hash & mascara;; p = (p + 1) & mascara) {
    const TPosicaoIni& e = fIndice[p];
    if (e.Secao == 0) return p;
    // The high half of the hash, kept in the slot, sorts out other names
    // without a visit to their sections.
    if (e.HashAlto == std::uint32_t(std::uint64_t(Hash) >> 32) && MesmoNomeIni(fSecoes[e.Secao - 1].Nome, Nome)) return p;
  }
}

void TLeitorIni::Reindexar(size_t Tamanho) {
  fIndice.assign(Tamanho, TPosicaoIni{});
  const size_t mascara = Tamanho - 1;
  for (size_t i = 0; i < fSecoes.size(); ++i) {
    size_t p = fSecoes[i].Hash & mascara;
    while (fIndice[p].Secao != 0) p = (p + 1) & mascara;
    fIndice[p] = TPosicaoIni{std::uint32_t(i + 1), std::uint32_t(std::uint64_t(fSecoes[i].Hash) >> 32)};
  }
}

TLeitorIni::TSecaoIni& TLeitorIni::Incluir(QStringView Nome) {
  const size_t hash = HashNomeIni(Nome);
  size_t p = Posicao(Nome, hash);
  if (fIndice[p].Secao != 0) return fSecoes[fIndice[p].Secao - 1];
  fSecoes.push_back(TSecaoIni{hash, Nome, {}});
  if (fSecoes.size() * 2 > fIndice.size()) {
    Reindexar(fIndice.size() * 2);
  } else {
    fIndice[p] = TPosicaoIni{std::uint32_t(fSecoes.size()), std::uint32_t(std::uint64_t(hash) >> 32)};
  }
  return fSecoes.back();
}

const TLeitorIni::TChavesIni* TLeitorIni::Secao(QStringView Nome) const {
  const std::uint32_t i = fIndice[Posicao(Nome, HashNomeIni(Nome))].Secao;
  return i == 0 ? nullptr : &fSecoes[i - 1].Chaves;
}

const TLeitorIni::TChavesIni* TLeitorIni::Secao(QStringView Nome, size_t& Seguinte) const {
  // A section appears once in fSecoes: the one of the same name there is
  // the one the index would give.
  size_t i = Seguinte < fSecoes.size() && MesmoNomeIni(fSecoes[Seguinte].Nome, Nome)
                 ? Seguinte + 1
                 : fIndice[Posicao(Nome, HashNomeIni(Nome))].Secao;
  if (i == 0) return nullptr;
  Seguinte = i;  // the position after section i - 1
  return &fSecoes[i - 1].Chaves;
}

void TLeitorIni::Preparar(qsizetype Linhas) {
  // A section takes a header and a key line at least: an index as large as
  // the lines stays at most half filled.
  size_t tamanho = 16;
  while (tamanho < size_t(Linhas)) tamanho *= 2;
  fIndice.assign(tamanho, TPosicaoIni{});
  fSecoes.reserve(size_t(Linhas) / 2);
}

void TLeitorIni::Indexar(QStringView Bruta) {
  const QStringView linha = AparadoIni(Bruta);
  if (linha.isEmpty() || linha.front() == QLatin1Char(';')) return;
  if (linha.front() == QLatin1Char('[') && linha.back() == QLatin1Char(']')) {
    fNome = AparadoIni(linha.mid(1, linha.size() - 2));
    fEmSecao = true;
    fSecao = 0;
    return;
  }
  if (!fEmSecao) return;
  // A section exists from its first key line on.
  if (fSecao == 0) fSecao = size_t(&Incluir(fNome) - fSecoes.data()) + 1;
  TChavesIni& chaves = fSecoes[fSecao - 1].Chaves;
  const qsizetype igual = linha.indexOf(QLatin1Char('='));
  if (igual < 0) return;
  QStringView chave = linha.left(igual);
  while (!chave.isEmpty() && BrancoIni(chave.back())) chave.chop(1);
  QStringView valor = linha.mid(igual + 1);
  while (!valor.isEmpty() && BrancoIni(valor.front())) valor = valor.mid(1);
  // The later of two equal keys counts.
  auto igualChave = [&chave](const auto& par) { return MesmoNomeIni(par.first, chave); };
  const auto existente = std::find_if(chaves.begin(), chaves.end(), igualChave);
  if (existente != chaves.end())
    existente->second = valor.toString();
  else
    chaves.emplace_back(chave, valor.toString());
}

TLeitorIni::TLeitorIni(const QStringList& Linhas) : fLinhas(Linhas) {
  Preparar(Linhas.size());
  for (const QString& bruta : std::as_const(fLinhas)) Indexar(bruta);
}

TLeitorIni::TLeitorIni(TLinhasIni&& Linhas) : fTexto(std::move(Linhas)) {
  Preparar(fTexto.Count());
  for (qsizetype i = 0; i < fTexto.Count(); ++i) Indexar(fTexto.Linha(i));
}
