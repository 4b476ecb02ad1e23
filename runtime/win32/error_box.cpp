#include "runtime/win32/error_box.h"

#include <windows.h>

#include <string>

#include "runtime/win32/utf16.h"

namespace rt::win32 {

namespace {

// Process-wide, as the box is: the terminate handler, which knows no
// backend, reports through it too.
bool under_way = false;

}  // namespace

void report_runtime_error(const RuntimeFailure& failure) {
  under_way = true;
  // A quit message already posted (by a window destroyed while it was being
  // created, say) would end the box's own message loop at once.
  MSG quit;
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  try {
    const std::wstring caption = utf16_from_utf8(kErrorCaption);
    const std::wstring text = utf16_from_utf8(runtime_error_message(failure));
    MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR | MB_TOPMOST);
  } catch (...) {
    // No memory even for the message: end without it.
  }
  ExitProcess(static_cast<UINT>(kErrorExitCode));
}

bool runtime_error_under_way() { return under_way; }

}  // namespace rt::win32
