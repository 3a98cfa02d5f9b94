#pragma once
// pmdfeLista: the owning list behind every repeated group of the MDF-e
// model, its events and answers.  New and Add append a blank entry and
// return it; Items/GetItem and operator[] by 0-based position; SetItem puts
// an entry in place (freeing the one it replaces; a null entry is ignored).
// Lists compare entry by entry.  An entry stays where it is while its list
// lives: the first one is kept inside the list (most groups hold one entry
// or none), the others each in an allocation of its own.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace pmdfeMDFe {

template <class T>
class TColecao {
 public:
  TColecao() = default;
  TColecao(const TColecao&) = delete;
  TColecao& operator=(const TColecao&) = delete;

  T& New() {
    if (!TemPrimeiro()) return fPrimeiro.emplace();
    fDemais.push_back(std::make_unique<T>());
    return *fDemais.back();
  }
  T& Add() { return New(); }
  int Count() const { return int(TemPrimeiro()) + int(fDemais.size()); }
  // (Position 0 of an empty list, like any position past the end, raises
  // std::out_of_range from the others' list.)
  T& Items(int Index) { return Index == 0 && TemPrimeiro() ? Primeiro() : *fDemais.at(std::size_t(Index) - 1); }
  const T& Items(int Index) const {
    return Index == 0 && TemPrimeiro() ? Primeiro() : *fDemais.at(std::size_t(Index) - 1);
  }
  T& GetItem(int Index) { return Items(Index); }
  const T& GetItem(int Index) const { return Items(Index); }
  T& operator[](int Index) { return Items(Index); }
  const T& operator[](int Index) const { return Items(Index); }
  void SetItem(int Index, std::unique_ptr<T> Item) {
    if (!Item) return;
    if (Index == 0 && TemPrimeiro()) {
      fPrimeiro.reset();
      fPrimeiroPosto = std::move(Item);
      return;
    }
    fDemais.at(std::size_t(Index) - 1) = std::move(Item);
  }
  void Clear() {
    fDemais.clear();
    fPrimeiroPosto.reset();
    fPrimeiro.reset();
  }

  bool operator==(const TColecao& o) const {
    if (Count() != o.Count()) return false;
    for (int i = 0; i < Count(); ++i)
      if (!(Items(i) == o.Items(i))) return false;
    return true;
  }

 private:
  bool TemPrimeiro() const { return fPrimeiro.has_value() || fPrimeiroPosto != nullptr; }
  T& Primeiro() { return fPrimeiroPosto ? *fPrimeiroPosto : *fPrimeiro; }
  const T& Primeiro() const { return fPrimeiroPosto ? *fPrimeiroPosto : *fPrimeiro; }

  std::optional<T> fPrimeiro;
  std::unique_ptr<T> fPrimeiroPosto;  // an entry SetItem put in place of the first
  std::vector<std::unique_ptr<T>> fDemais;
};

}  // namespace pmdfeMDFe
