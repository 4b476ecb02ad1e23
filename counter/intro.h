#pragma once
#include "counter/program.h"

namespace counter {

// Every tick of the intro tick unit, 100 ms apart from its creation: after
// the credit line, sixteen frames type "init :ok" and end with "F6 START".
void on_intro_tick(Program& program);

}  // namespace counter
