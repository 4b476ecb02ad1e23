#pragma once
#include "runtime/window_description.h"

namespace assets {

// The start window: the 200 x 42 panel and its 25 units.
const rt::WindowDescription& window_description();

}  // namespace assets
