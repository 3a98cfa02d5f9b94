#pragma once
// Result records whose value is a list (see uReturnCustom for the rules).

#include "core/uObjList.h"

#include <QtCore/QList>
#include <QtCore/QString>

// Value: an object list of record objects, owned by the caller.
template <class T>
struct TReturnObjLst {
  bool HasError = true;
  TObjLst<T>* Value = nullptr;
  QString Mensage;
  void Clear() { *this = TReturnObjLst(); }
};

// Value: a list of plain values (texts), owned by the caller.
template <class T>
struct TReturnList {
  bool HasError = true;
  QList<T>* Value = nullptr;
  QString Mensage;
  void Clear() { *this = TReturnList(); }
};
