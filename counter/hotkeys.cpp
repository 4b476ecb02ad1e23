#include "counter/hotkeys.h"

namespace counter {

void register_hotkeys(Program&) {}

}  // namespace counter
