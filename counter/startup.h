#pragma once
#include <cstdint>
#include <string_view>

#include "counter/program.h"

namespace counter {

inline constexpr std::string_view kCreditText = "by quelt";

// The program's start-up routine, run before the start window is loaded.
int32_t startup_routine();
// The handler of the window's created event, run while it is still hidden.
void on_window_created(Program& program);

}  // namespace counter
