#include "runtime/win32/error_box.h"

#include <windows.h>

#include "runtime/win32/utf16.h"

namespace rt::win32 {

void show_error_box(std::string_view caption, std::string_view text) {
  const std::wstring wide_caption = utf16_from_utf8(caption);
  const std::wstring wide_text = utf16_from_utf8(text);
  // Topmost, or the program's own topmost window could cover it.
  MessageBoxW(nullptr, wide_text.c_str(), wide_caption.c_str(), MB_OK | MB_ICONERROR | MB_TOPMOST);
}

}  // namespace rt::win32
