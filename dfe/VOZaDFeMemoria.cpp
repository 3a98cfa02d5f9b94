/*
 * Sets the allocator's thresholds through mallopt, once however often or concurrently it is
 * called.
 */
#include "dfe/VOZaDFeMemoria.h"

#include <malloc.h>

#include <mutex>

void ReterMemoriaLiberada() {
  static std::once_flag once;
  std::call_once(once, [] {
#ifdef M_TRIM_THRESHOLD
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
#endif
  });
}
