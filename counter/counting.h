#pragma once
#include "counter/program.h"

namespace counter {

// Every tick of the count tick unit, 500 ms apart while counting runs: one
// tick counts a second and shows the time with colons, the next blanks them.
void on_count_tick(Program& program);
// The one tick of the mode banner tick unit, 2000 ms after F4.
void on_mode_banner_tick(Program& program);

}  // namespace counter
