#pragma once
#include <cstdint>

#include "counter/program.h"

namespace counter {

// Registers the six hot keys, the last step of the window's created handler.
void register_hotkeys(Program& program);

}  // namespace counter
