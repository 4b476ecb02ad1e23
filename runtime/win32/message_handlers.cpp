#include "runtime/win32/message_handlers.h"

#include <windowsx.h>

#include "runtime/win32/framebuffer_blit.h"

namespace rt::win32::on {

namespace {

Point client_point(LPARAM position) { return {GET_X_LPARAM(position), GET_Y_LPARAM(position)}; }

bool held(int virtual_key) { return GetKeyState(virtual_key) < 0; }

}  // namespace

LRESULT paint(Win32Backend& backend, HWND hwnd) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd, &ps);
  if (Form* form = backend.live_form()) blit_framebuffer(dc, form->paint(), ps.rcPaint);
  EndPaint(hwnd, &ps);
  return 0;
}

void activation(Win32Backend& backend, HWND hwnd) {
  // The window is on the screen by now; put the framebuffer there at once
  // rather than after the rest of the activation.
  if (IsWindowVisible(hwnd) && backend.take_first_frame()) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
}

LRESULT timer(Win32Backend& backend, WPARAM timer_id) {
  if (timer_id == Win32Backend::kKeyPollTimer) {
    backend.poll_held_hotkeys();
  } else if (timer_id == Win32Backend::kTickTimer) {
    if (Form* form = backend.live_form()) form->deliver_due_ticks();
  }
  return 0;
}

LRESULT left_button_down(Win32Backend& backend, HWND hwnd, LPARAM position) {
  Form* form = backend.live_form();
  if (!form || !form->left_press(client_point(position))) return 0;
  // Let the system move the window as if the caption had been pressed: it
  // follows the pointer until the button is released, and that release
  // reaches no unit.
  POINT screen{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  ClientToScreen(hwnd, &screen);
  // The move ends with the release of this press: whether the system's move
  // loop eats it (no window manager) or a window manager's move hands it back
  // to the window before the loop returns, it reaches no unit.
  ReleaseCapture();
  backend.set_moving(true);
  SendMessageW(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
  backend.set_moving(false);
  return 0;
}

LRESULT button(Win32Backend& backend, LPARAM position, void (Form::*pass_on)(Point)) {
  if (Form* form = backend.live_form()) (form->*pass_on)(client_point(position));
  return 0;
}

LRESULT left_button_up(Win32Backend& backend, LPARAM position) {
  if (backend.moving()) return 0;
  return button(backend, position, &Form::left_release);
}

LRESULT mouse_wheel(Win32Backend& backend, HWND hwnd, WPARAM wparam, LPARAM screen_position) {
  Form* form = backend.live_form();
  if (!form) return 0;
  // The wheel follows the pointer, not the focus: only a turn over this
  // window counts, at the pointer's place in it.
  POINT p{GET_X_LPARAM(screen_position), GET_Y_LPARAM(screen_position)};
  if (WindowFromPoint(p) != hwnd) return 0;
  ScreenToClient(hwnd, &p);
  form->wheel({p.x, p.y}, GET_WHEEL_DELTA_WPARAM(wparam));
  return 0;
}

bool key_down(Win32Backend& backend, WPARAM virtual_key) {
  if (virtual_key != VK_ESCAPE) return false;
  if (Form* form = backend.live_form()) {
    form->escape_pressed(held(VK_CONTROL), held(VK_SHIFT), held(VK_MENU));
  }
  return true;
}

LRESULT hotkey(Win32Backend& backend, WPARAM id) {
  const int32_t key_id = static_cast<int32_t>(id);
  Form* form = backend.live_form();
  if (form && backend.take_hotkey_press(key_id)) form->hotkey_pressed(key_id);
  return 0;
}

LRESULT close(HWND hwnd) {
  // Nothing refuses: closing the window ends the program.
  DestroyWindow(hwnd);
  return 0;
}

LRESULT destroy(Win32Backend& backend) {
  backend.window_destroyed();
  PostQuitMessage(0);
  return 0;
}

}  // namespace rt::win32::on
