#pragma once

// One piece of work begun ahead of its use (a hash, the first run's rows),
// kept until the code that needs it takes it.  One thread may keep it while
// another takes it.

#include <mutex>
#include <optional>
#include <utility>

template <class T>
class TAdiantado {
 public:
  // Keeps novo and gives back what was kept before, so that the caller waits
  // for it (a future's end) outside the lock.
  std::optional<T> Guardar(std::optional<T> novo) {
    const std::lock_guard<std::mutex> trava(fTrava);
    fGuardado.swap(novo);
    return novo;
  }
  // What is kept, taken away.
  std::optional<T> Tomar() { return Guardar(std::nullopt); }

 private:
  std::mutex fTrava;
  std::optional<T> fGuardado;
};
