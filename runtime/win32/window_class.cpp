#include "runtime/win32/window_class.h"

#include <new>

#include "runtime/win32/message_handlers.h"
#include "runtime/win32/win32_backend.h"

namespace rt::win32 {

namespace {

constexpr wchar_t kClassName[] = L"FormRuntimeWindow";

Win32Backend* backend_of(HWND hwnd) {
  return reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// The backend comes with WM_NCCREATE, the first message that can carry it.
void attach_backend(HWND hwnd, LPARAM create_struct) {
  auto* backend =
      static_cast<Win32Backend*>(reinterpret_cast<CREATESTRUCTW*>(create_struct)->lpCreateParams);
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(backend));
  backend->window_created(hwnd);
}

LRESULT dispatch(Win32Backend& backend, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the framebuffer covers every pixel
    case WM_PAINT:
      return on::paint(backend, hwnd);
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
      on::activation(backend, hwnd);
      break;
    case WM_TIMER:
      return on::timer(backend, wparam);
    case WM_LBUTTONDOWN:
      return on::left_button_down(backend, hwnd, lparam);
    case WM_LBUTTONDBLCLK:
      return on::button(backend, lparam, &Form::left_double_press);
    case WM_LBUTTONUP:
      return on::button(backend, lparam, &Form::left_release);
    case WM_RBUTTONDOWN:
      return on::button(backend, lparam, &Form::right_press);
    case WM_RBUTTONUP:
      return on::button(backend, lparam, &Form::right_release);
    case WM_MOUSEWHEEL:
      return on::mouse_wheel(backend, hwnd, wparam, lparam);
    case WM_KEYDOWN:
      if (on::key_down(backend, wparam)) return 0;
      break;
    case WM_SYSKEYDOWN:
      // Alt+Esc and the other system keys keep their usual meaning too.
      on::key_down(backend, wparam);
      break;
    case WM_INPUT:
      on::key_input(backend, lparam);
      break;
    case WM_HOTKEY:
      return on::hotkey(backend, wparam);
    case WM_CLOSE:
      return on::close(hwnd);
    case WM_DESTROY:
      return on::destroy(backend);
    case WM_NCDESTROY:
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT CALLBACK window_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) attach_backend(hwnd, lparam);
  Win32Backend* backend = backend_of(hwnd);
  if (!backend) return DefWindowProcW(hwnd, message, wparam, lparam);
  // No exception may unwind through the system's frames above this one.
  try {
    return dispatch(*backend, hwnd, message, wparam, lparam);
  } catch (const std::bad_alloc&) {
    backend->fatal(RuntimeError::out_of_memory);
  }
}

}  // namespace

const wchar_t* form_window_class(HINSTANCE instance) {
  static bool registered = false;
  if (registered) return kClassName;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // CS_DBLCLKS: the press that completes a double click comes as
  // WM_LBUTTONDBLCLK. No background brush: the framebuffer paints it all.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = window_procedure;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  registered = RegisterClassExW(&wc) != 0;
  return registered ? kClassName : nullptr;
}

}  // namespace rt::win32
