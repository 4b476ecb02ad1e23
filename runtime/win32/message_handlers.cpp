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
  if (timer_id != Win32Backend::kTickTimer) return 0;
  if (Form* form = backend.live_form()) form->deliver_due_ticks();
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
  ReleaseCapture();
  SendMessageW(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
  return 0;
}

LRESULT button(Win32Backend& backend, LPARAM position, void (Form::*pass_on)(Point)) {
  if (Form* form = backend.live_form()) (form->*pass_on)(client_point(position));
  return 0;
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

void key_input(Win32Backend& backend, LPARAM input) {
  backend.key_input(reinterpret_cast<HRAWINPUT>(input), static_cast<uint32_t>(GetMessageTime()));
}

LRESULT hotkey(Win32Backend& backend, WPARAM id) {
  const int32_t key_id = static_cast<int32_t>(id);
  // The time of the key's down event, read before anything else is taken
  // from the queue.
  const uint32_t time = static_cast<uint32_t>(GetMessageTime());
  if (!backend.take_hotkey_press(key_id, time)) return 0;
  if (Form* form = backend.live_form()) form->hotkey_pressed(key_id);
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
