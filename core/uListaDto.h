#pragma once
// The owning lists of the plain record objects (price tiers, options,
// products, sale lines, payment lines...): clearing or destroying a list
// destroys its items.

#include "core/uSysErrors.h"

#include <QtCore/QVariant>

#include <memory>
#include <vector>

template <class T>
class TListaDto {
 public:
  TListaDto() = default;
  TListaDto(const TListaDto&) = delete;
  TListaDto& operator=(const TListaDto&) = delete;
  virtual ~TListaDto() = default;

  // Takes the item over; the new position.
  int Add(T* Obj) {
    fItens.emplace_back(Obj);
    return int(fItens.size()) - 1;
  }
  int Add(std::unique_ptr<T> Obj) { return Add(Obj.release()); }
  T* GetObject(int Index) const { return fItens.at(std::size_t(Index)).get(); }
  // Replaces the item at the position (the old one is destroyed).
  void SetObject(int Index, T* Item) { fItens.at(std::size_t(Index)).reset(Item); }
  // Puts the item at the position (0..Count), taking it over.
  void Insert(int Index, T* Item) {
    std::unique_ptr<T> item(Item);
    if (Index < 0 || Index > Count()) throw EArgumentOutOfRangeException(QStringLiteral("Posição fora da lista."));
    fItens.insert(fItens.begin() + Index, std::move(item));
  }
  // Removes the item at the position and destroys it.
  void Delete(int Index) {
    if (Index < 0 || Index >= Count()) throw EArgumentOutOfRangeException(QStringLiteral("Posição fora da lista."));
    fItens.erase(fItens.begin() + Index);
  }
  int Count() const { return int(fItens.size()); }
  bool Empty() const { return fItens.empty(); }
  void Clear() { fItens.clear(); }
  T* First() const { return fItens.empty() ? nullptr : fItens.front().get(); }
  T* Last() const { return fItens.empty() ? nullptr : fItens.back().get(); }

  // The first item whose number (read by campo) equals the value given as
  // a number or a numeric text; none otherwise.
  template <class F>
  T* FindPorNumero(const QVariant& valor, F campo) const {
    bool ok = false;
    const qlonglong procurado = valor.toLongLong(&ok);
    if (!ok) return nullptr;
    for (const auto& i : fItens)
      if (qlonglong(campo(*i)) == procurado) return i.get();
    return nullptr;
  }

  auto begin() const { return fItens.begin(); }
  auto end() const { return fItens.end(); }

 protected:
  // A new list of the items' clones.
  template <class L>
  static std::unique_ptr<L> CloneDe(const L* origem) {
    auto copia = std::make_unique<L>();
    if (origem)
      for (const auto& i : *origem) copia->Add(i->Clone());
    return copia;
  }

 private:
  std::vector<std::unique_ptr<T>> fItens;
};
