#pragma once
#include <string_view>

namespace rt::win32 {

// The runtime-error box: an OK button and the error icon, above the
// program's own always-on-top window. Returns when the user dismisses it.
void show_error_box(std::string_view caption, std::string_view text);

}  // namespace rt::win32
