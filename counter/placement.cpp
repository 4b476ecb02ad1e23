#include "counter/placement.h"

namespace counter {

// Not built yet: the window stays in its centred start placement, on top.
void next_placement(Program&) {}
void switch_always_on_top(Program&) {}
void on_status_tick(Program&) {}

}  // namespace counter
