#pragma once
// Setting a count-down on the display with the mouse: each of the six digit
// cells steps its own digit up or down, wrapping within the cell's digits and
// never carrying into another cell. The display is the only store of the
// time being set.
#include <cstdint>

#include "counter/program.h"

namespace counter {

// Steps the digit of display cell `cell` (1, 2, 4, 5, 7 or 8) by `step`
// (+1 up, -1 down), only in count-down mode while counting is stopped. A
// cell showing anything but one of its digits becomes "0".
void step_digit(Program& program, int32_t cell, int32_t step);

}  // namespace counter
