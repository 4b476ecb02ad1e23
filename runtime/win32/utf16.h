#pragma once
#include <string>
#include <string_view>

namespace rt::win32 {

// UTF-8 text as the wide strings of the system's W functions, so that the
// program's texts read the same on every Windows locale.
std::wstring utf16_from_utf8(std::string_view text);

}  // namespace rt::win32
