#pragma once
// pcnNFeLista: the owning list that holds every repeated group of the NF-e
// model (items, references, DI and additions, volumes, instalments,
// payments ...).  It owns its entries: Clear, Delete and SetItem free what
// they remove.  Copying a list (copy construction or assignment, which is
// what the model's Assign does) empties the target and appends a new copy
// of each source entry in order, so two lists never share an entry.

#include "dfe/VOZaDFeException.h"

#include <QtCore/QString>

#include <cstddef>
#include <memory>
#include <vector>

namespace pcnNFe {

template <class T>
class TListaNFe {
 public:
  TListaNFe() = default;
  TListaNFe(const TListaNFe& Source) { Assign(Source); }
  TListaNFe& operator=(const TListaNFe& Source) {
    if (this != &Source) Assign(Source);
    return *this;
  }
  TListaNFe(TListaNFe&&) noexcept = default;
  TListaNFe& operator=(TListaNFe&&) noexcept = default;
  ~TListaNFe() = default;

  // A new entry with its constructor's defaults, appended at the end.
  T& New() {
    fItens.push_back(std::make_unique<T>());
    return *fItens.back();
  }
  T& Add() { return New(); }

  int Count() const { return int(fItens.size()); }
  T& GetItem(int Index) { return *fItens[Posicao(Index)]; }
  const T& GetItem(int Index) const { return *fItens[Posicao(Index)]; }
  T& operator[](int Index) { return GetItem(Index); }
  const T& operator[](int Index) const { return GetItem(Index); }
  // Puts the entry at the index; the list owns it from then on and frees
  // the entry it replaces.  A null entry is refused (the list holds none).
  void SetItem(int Index, std::unique_ptr<T> Item) {
    const std::size_t i = Posicao(Index);
    if (!Item) throw EVOZaDFeException(QStringLiteral("Item nulo não pode ser colocado na lista."));
    fItens[i] = std::move(Item);
  }
  void Delete(int Index) { fItens.erase(fItens.begin() + std::ptrdiff_t(Posicao(Index))); }
  void Clear() { fItens.clear(); }

  // Empties this list and appends a copy of each entry of Source.
  void Assign(const TListaNFe& Source) {
    std::vector<std::unique_ptr<T>> copia;
    copia.reserve(Source.fItens.size());
    for (const auto& e : Source.fItens) copia.push_back(std::make_unique<T>(*e));
    fItens = std::move(copia);
  }

  bool operator==(const TListaNFe& o) const {
    if (fItens.size() != o.fItens.size()) return false;
    for (std::size_t i = 0; i < fItens.size(); ++i)
      if (!(*fItens[i] == *o.fItens[i])) return false;
    return true;
  }

 private:
  std::size_t Posicao(int Index) const {
    if (Index < 0 || std::size_t(Index) >= fItens.size())
      throw EVOZaDFeException(
          QStringLiteral("Índice da lista fora dos limites (%1); a lista tem %2 itens.").arg(Index).arg(fItens.size()));
    return std::size_t(Index);
  }

  std::vector<std::unique_ptr<T>> fItens;
};

}  // namespace pcnNFe
