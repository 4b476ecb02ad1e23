#pragma once
#include <cstdint>

namespace rt::win32 {

// Milliseconds of the performance counter: monotonic, unaffected by changes
// of the wall clock.
uint64_t monotonic_ms();

}  // namespace rt::win32
