#pragma once
// Result records: what the data layer returns instead of raising.  HasError
// is true until the operation has completed; Value carries the result and
// Mensage (spelled so) the reason of a failure for the user.
//
// Every operation starts from Clear() and declares success only at its end;
// errors inside it become HasError and Mensage.  An object placed in Value
// belongs to the caller: Clear() only forgets it, so a caller that reuses a
// result record releases the old Value first.

#include <QtCore/QString>

#include <cstdint>

struct TReturnBoolean {
  bool HasError = true;
  bool Value = false;
  QString Mensage;
  void Clear() { *this = TReturnBoolean(); }
};

struct TReturnInteger {
  bool HasError = true;
  std::int32_t Value = 0;
  QString Mensage;
  void Clear() { *this = TReturnInteger(); }
};

struct TReturnInt64 {
  bool HasError = true;
  std::int64_t Value = 0;
  QString Mensage;
  void Clear() { *this = TReturnInt64(); }
};

struct TReturnString {
  bool HasError = true;
  QString Value;
  QString Mensage;
  void Clear() { *this = TReturnString(); }
};

// Value: a record object, owned by the caller.
template <class T>
struct TReturnCustom {
  bool HasError = true;
  T* Value = nullptr;
  QString Mensage;
  void Clear() { *this = TReturnCustom(); }
};
