#pragma once
#include "runtime/form_description.h"

namespace assets {

// The start window: the 200 x 42 panel and its 25 units.
const rt::WindowDescription& start_window();

}  // namespace assets
