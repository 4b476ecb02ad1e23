#include "runtime/win32/win32_backend.h"

namespace rt::win32 {

int Win32Backend::run_message_loop() {
  MSG message{};
  // Ends with WM_QUIT, which the window posts when it is destroyed.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace rt::win32
