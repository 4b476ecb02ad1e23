/*
 * Converts UTF-8 in two passes, one that measures and one that fills.
 */
#include "runtime/win32/utf16.h"

#include <windows.h>

namespace rt::win32 {

std::wstring utf16_from_utf8(std::string_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  // The explicit length leaves out a terminator: two bytes of "é" give 1.
  const int wide = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  if (wide <= 0) return {};
  std::wstring result(static_cast<size_t>(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, result.data(), wide);
  return result;
}

}  // namespace rt::win32
