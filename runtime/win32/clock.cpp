#include "runtime/win32/clock.h"

#include <windows.h>

namespace rt::win32 {

uint64_t monotonic_ms() {
  static const uint64_t frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<uint64_t>(f.QuadPart);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  const uint64_t counts = static_cast<uint64_t>(now.QuadPart);
  // Split so that counts * 1000 cannot overflow after a long uptime.
  return counts / frequency * 1000 + counts % frequency * 1000 / frequency;
}

}  // namespace rt::win32
