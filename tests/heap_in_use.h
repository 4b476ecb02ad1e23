#pragma once
// The bytes the process holds on its heap right now, to see that a long run
// does not grow it.
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's own count (its allocator replaces malloc's).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

inline size_t heap_in_use() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}
