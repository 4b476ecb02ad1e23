#pragma once
// Screen placement and staying on top.
#include "counter/program.h"

namespace counter {

void next_placement(Program& program);        // F8
void switch_always_on_top(Program& program);  // F9
// Every tick of the status tick unit, four times a second.
void on_status_tick(Program& program);

}  // namespace counter
