#pragma once
// pmdfeLista: the owning list behind every repeated group of the MDF-e
// model, its events and answers.  New and Add append a blank entry and
// return it; Items/GetItem and operator[] by 0-based position; SetItem puts
// an entry in place (freeing the one it replaces; a null entry is ignored).
// Lists compare entry by entry.

#include <cstddef>
#include <memory>
#include <vector>

namespace pmdfeMDFe {

template <class T>
class TColecao {
 public:
  TColecao() = default;
  TColecao(const TColecao&) = delete;
  TColecao& operator=(const TColecao&) = delete;

  T& New() {
    fItens.push_back(std::make_unique<T>());
    return *fItens.back();
  }
  T& Add() { return New(); }
  int Count() const { return int(fItens.size()); }
  T& Items(int Index) { return *fItens.at(std::size_t(Index)); }
  const T& Items(int Index) const { return *fItens.at(std::size_t(Index)); }
  T& GetItem(int Index) { return Items(Index); }
  const T& GetItem(int Index) const { return Items(Index); }
  T& operator[](int Index) { return Items(Index); }
  const T& operator[](int Index) const { return Items(Index); }
  void SetItem(int Index, std::unique_ptr<T> Item) {
    if (Item) fItens.at(std::size_t(Index)) = std::move(Item);
  }
  void Clear() { fItens.clear(); }

  bool operator==(const TColecao& o) const {
    if (fItens.size() != o.fItens.size()) return false;
    for (std::size_t i = 0; i < fItens.size(); ++i)
      if (!(*fItens[i] == *o.fItens[i])) return false;
    return true;
  }

 private:
  std::vector<std::unique_ptr<T>> fItens;
};

}  // namespace pmdfeMDFe
