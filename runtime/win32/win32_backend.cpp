#include "runtime/win32/win32_backend.h"

#include <windowsx.h>

#include <algorithm>
#include <exception>
#include <string>

#include "runtime/win32/clock.h"
#include "runtime/win32/error_box.h"
#include "runtime/win32/utf16.h"

namespace rt::win32 {

namespace {

constexpr wchar_t kClassName[] = L"FormRuntimeWindow";
constexpr UINT_PTR kTickTimer = 1;

// The class of the form's window, registered on first use; nullptr when the
// system refuses it.
const wchar_t* window_class(HINSTANCE instance, WNDPROC procedure) {
  static bool registered = false;
  if (registered) return kClassName;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // CS_DBLCLKS: the press that completes a double click comes as
  // WM_LBUTTONDBLCLK. No background brush: the framebuffer paints it all.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  registered = RegisterClassExW(&wc) != 0;
  return registered ? kClassName : nullptr;
}

// Copies the framebuffer pixels of `area` (window pixels) to the same place
// of the device context.
void blit_framebuffer(HDC dc, const Framebuffer& framebuffer, const RECT& area) {
  const LONG width = framebuffer.width;
  const LONG height = framebuffer.height;
  const LONG left = std::max<LONG>(area.left, 0);
  const LONG top = std::max<LONG>(area.top, 0);
  const LONG right = std::min<LONG>(area.right, width);
  const LONG bottom = std::min<LONG>(area.bottom, height);
  if (right <= left || bottom <= top) return;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows, as the framebuffer holds them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // SetDIBitsToDevice counts the source's y from the bottom edge of the
  // image even for a top-down DIB.
  SetDIBitsToDevice(dc, left, top, static_cast<DWORD>(right - left),
                    static_cast<DWORD>(bottom - top), left, height - bottom, 0,
                    static_cast<UINT>(height), framebuffer.pixels.data(), &info, DIB_RGB_COLORS);
}

Point client_point(LPARAM position) { return {GET_X_LPARAM(position), GET_Y_LPARAM(position)}; }

bool held(int virtual_key) { return GetKeyState(virtual_key) < 0; }

// The runtime's modifiers (Ctrl 1, Shift 2, Alt 4) as the system's MOD_ flags.
UINT system_modifiers(uint32_t modifiers) {
  UINT result = 0;
  if (modifiers & 1u) result |= MOD_CONTROL;
  if (modifiers & 2u) result |= MOD_SHIFT;
  if (modifiers & 4u) result |= MOD_ALT;
  return result;
}

}  // namespace

Win32Backend::Win32Backend(HINSTANCE instance) : instance_(instance) {}

bool Win32Backend::create_window(const WindowSettings& settings, Rect frame) {
  const wchar_t* class_name = window_class(instance_, window_procedure);
  if (!class_name) return false;
  // Without a border: no caption, frame, system menu or caption buttons, so
  // the outer size is the client size.
  const DWORD style =
      settings.border ? WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX : WS_POPUP;
  // A tool window gets no taskbar button. Staying on top is not asked for
  // here: the form sets it right after creation.
  const DWORD ex_style = settings.show_in_taskbar ? 0 : WS_EX_TOOLWINDOW;
  const std::wstring title = utf16_from_utf8(settings.caption);
  const HWND hwnd =
      CreateWindowExW(ex_style, class_name, title.c_str(), style, frame.left, frame.top,
                      frame.width, frame.height, nullptr, nullptr, instance_, this);
  if (!hwnd) return false;
  hwnd_ = hwnd;
  return true;
}

// ---- the window procedure ----

LRESULT CALLBACK Win32Backend::window_procedure(HWND hwnd, UINT message, WPARAM wparam,
                                                LPARAM lparam) {
  // The backend comes with WM_NCCREATE, the first message that can carry it.
  if (message == WM_NCCREATE) {
    auto* created =
        static_cast<Win32Backend*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    created->hwnd_ = hwnd;
  }
  auto* backend = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!backend) return DefWindowProcW(hwnd, message, wparam, lparam);
  // No exception may unwind through the system's frames above this one.
  try {
    return backend->dispatch(hwnd, message, wparam, lparam);
  } catch (...) {
    backend->fatal(runtime_error_for(std::current_exception()));
  }
}

LRESULT Win32Backend::dispatch(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the framebuffer covers every pixel
    case WM_PAINT:
      return on_paint();
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
      on_activation();
      break;
    case WM_TIMER:
      return on_timer(wparam);
    case WM_LBUTTONDOWN:
      return on_left_button_down(lparam);
    case WM_LBUTTONDBLCLK:
      return on_button(lparam, &Form::left_double_press);
    case WM_LBUTTONUP:
      return on_left_button_up(lparam);
    case WM_RBUTTONDOWN:
      return on_button(lparam, &Form::right_press);
    case WM_RBUTTONUP:
      return on_button(lparam, &Form::right_release);
    case WM_MOUSEWHEEL:
      return on_mouse_wheel(wparam, lparam);
    case WM_KEYDOWN:
      if (on_key_down(wparam)) return 0;
      break;
    case WM_SYSKEYDOWN:
      // Alt+Esc and the other system keys keep their usual meaning too.
      on_key_down(wparam);
      break;
    case WM_INPUT:
      on_key_input(reinterpret_cast<HRAWINPUT>(lparam), static_cast<uint32_t>(GetMessageTime()));
      break;  // the system still cleans up after the input
    case WM_HOTKEY:
      return on_hotkey(wparam);
    case WM_CLOSE:
      return on_close();
    case WM_DESTROY:
      return on_destroy();
    case WM_NCDESTROY:
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

// The form once it is loaded, while no runtime error is being reported;
// otherwise no message of the window concerns it.
Form* Win32Backend::live_form() const {
  return form_ && form_->loaded() && !runtime_error_under_way() ? form_ : nullptr;
}

// ---- the handlers, one per message; each returns the message's result ----

LRESULT Win32Backend::on_paint() {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd_, &ps);
  if (Form* form = live_form()) blit_framebuffer(dc, form->paint(), ps.rcPaint);
  EndPaint(hwnd_, &ps);
  return 0;
}

LRESULT Win32Backend::on_timer(WPARAM timer_id) {
  if (timer_id == kTickTimer) {
    if (Form* form = live_form()) form->deliver_due_ticks();
  }
  return 0;
}

LRESULT Win32Backend::on_left_button_down(LPARAM position) {
  Form* form = live_form();
  if (!form || !form->left_press(client_point(position))) return 0;
  // Let the system move the window as if the caption had been pressed: it
  // follows the pointer until the button is released. That release ends
  // this press and reaches no unit, whether the system's move loop eats it
  // (no window manager) or a window manager's move hands it back to the
  // window before the loop returns.
  // A press already released (a quick click, a tap on a touchpad) has
  // nothing to move, and under a window manager a move begun now would wait
  // for a release that has come and gone, the window stuck to the pointer.
  // Its release is taken here: it ends this press and reaches no unit.
  MSG release;
  if (PeekMessageW(&release, hwnd_, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE)) return 0;
  POINT screen{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  ClientToScreen(hwnd_, &screen);
  ReleaseCapture();
  moving_ = true;
  SendMessageW(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
  moving_ = false;
  return 0;
}

LRESULT Win32Backend::on_left_button_up(LPARAM position) {
  if (moving_) return 0;
  return on_button(position, &Form::left_release);
}

// Any other button message: passed on to the form at its client position.
LRESULT Win32Backend::on_button(LPARAM position, void (Form::*pass_on)(Point)) {
  if (Form* form = live_form()) (form->*pass_on)(client_point(position));
  return 0;
}

LRESULT Win32Backend::on_mouse_wheel(WPARAM wparam, LPARAM screen_position) {
  Form* form = live_form();
  if (!form) return 0;
  // The wheel follows the pointer, not the focus: only a turn over this
  // window counts, at the pointer's place in it.
  POINT p{GET_X_LPARAM(screen_position), GET_Y_LPARAM(screen_position)};
  if (WindowFromPoint(p) != hwnd_) return 0;
  ScreenToClient(hwnd_, &p);
  form->wheel({p.x, p.y}, GET_WHEEL_DELTA_WPARAM(wparam));
  return 0;
}

// True when the key was Esc, which the form decides about.
bool Win32Backend::on_key_down(WPARAM virtual_key) {
  if (virtual_key != VK_ESCAPE) return false;
  if (Form* form = live_form()) {
    form->escape_pressed(held(VK_CONTROL), held(VK_SHIFT), held(VK_MENU));
  }
  return true;
}

LRESULT Win32Backend::on_close() {
  // Nothing refuses: closing the window ends the program.
  DestroyWindow(hwnd_);
  return 0;
}

LRESULT Win32Backend::on_destroy() {
  hwnd_ = nullptr;
  PostQuitMessage(0);
  return 0;
}

int Win32Backend::run_message_loop() {
  MSG message{};
  // Ends with WM_QUIT, which the window posts when it is destroyed.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

// ---- the first frame ----
// Under Wine the X window is mapped early in ShowWindow, but the activation
// that follows takes some 20 ms before the WM_PAINT that UpdateWindow would
// send; until then the screen keeps what lay beneath. So the window paints
// at the first activation message, a few milliseconds after the map. On
// Windows this only paints a little early.

void Win32Backend::show_and_activate() {
  if (!hwnd_) return;
  first_frame_pending_ = true;
  ShowWindow(hwnd_, SW_SHOW);
  first_frame_pending_ = false;
  if (topmost_) apply_topmost();
  if (GetForegroundWindow() != hwnd_) SetForegroundWindow(hwnd_);
  UpdateWindow(hwnd_);
}

void Win32Backend::on_activation() {
  if (!first_frame_pending_ || !IsWindowVisible(hwnd_)) return;
  first_frame_pending_ = false;
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// ---- what the form asks of the window and the system ----

uint64_t Win32Backend::now_ms() { return monotonic_ms(); }

Rect Win32Backend::window_frame() {
  RECT r{};
  if (hwnd_) GetWindowRect(hwnd_, &r);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void Win32Backend::move_window(Point top_left) {
  if (!hwnd_) return;
  SetWindowPos(hwnd_, nullptr, top_left.x, top_left.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Backend::set_topmost(bool on_top) {
  if (!hwnd_) return;
  topmost_ = on_top;
  // Asked for before the first show, the stacking waits for it: a window
  // manager that sees a window come up already on top may keep it there
  // whatever is asked later (IceWM does), so the system is told right after
  // the window is shown, before anything of it is seen.
  if (IsWindowVisible(hwnd_)) apply_topmost();
}

void Win32Backend::apply_topmost() {
  SetWindowPos(hwnd_, topmost_ ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32Backend::close_window() {
  // The same road as a close by the system: WM_CLOSE, then DestroyWindow.
  if (hwnd_) SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void Win32Backend::invalidate(const Rect& area) {
  if (!hwnd_) return;
  const RECT r{area.left, area.top, static_cast<LONG>(area.right()),
               static_cast<LONG>(area.bottom())};
  InvalidateRect(hwnd_, &r, FALSE);
}

void Win32Backend::schedule_wakeup(std::optional<uint64_t> due_ms) {
  if (!hwnd_) return;
  if (!due_ms) {
    KillTimer(hwnd_, kTickTimer);
    return;
  }
  // A window timer, not a thread or multimedia one: the system's modal move
  // loop goes on dispatching WM_TIMER while the user drags the window, and
  // nothing is delivered before the message loop runs.
  const uint64_t now = now_ms();
  const uint64_t wait = *due_ms > now ? *due_ms - now : 1;
  const UINT elapse = static_cast<UINT>(std::min<uint64_t>(wait, USER_TIMER_MAXIMUM));
  set_timer(kTickTimer, elapse);
}

Colour Win32Backend::button_face() { return GetSysColor(COLOR_BTNFACE); }

void Win32Backend::fatal(const RuntimeFailure& failure) {
  // Nothing is to tick while the box is up.
  if (hwnd_) KillTimer(hwnd_, kTickTimer);
  report_runtime_error(failure);
}

// A timer that the system refuses would silently stop every tick unit.
void Win32Backend::set_timer(UINT_PTR timer_id, UINT elapse) {
  if (!SetTimer(hwnd_, timer_id, elapse, nullptr)) fatal(RuntimeError::timer_refused);
}

// ---- hot keys and their repeat filter ----
// Besides these functions the filter has hotkey_presses_, watching_keys_ and
// the WM_INPUT case of the window procedure.

bool Win32Backend::register_hotkey(NativeHandle owner, int32_t id, uint32_t modifiers,
                                   uint32_t virtual_key) {
  const HWND window = reinterpret_cast<HWND>(owner);
  const UINT flags = system_modifiers(modifiers);
  bool granted = RegisterHotKey(window, id, flags | MOD_NOREPEAT, virtual_key) != FALSE;
  // Windows before 7 refuse MOD_NOREPEAT; a key held by another program
  // stays refused.
  if (!granted && GetLastError() != ERROR_HOTKEY_ALREADY_REGISTERED) {
    granted = RegisterHotKey(window, id, flags, virtual_key) != FALSE;
  }
  if (granted) {
    hotkey_presses_.add(id, virtual_key);
    watch_keys(window);
  }
  return granted;
}

void Win32Backend::watch_keys(HWND window) {
  if (watching_keys_) return;
  // Raw keyboard input, also while other windows have the focus: Wine 8
  // ignores MOD_NOREPEAT, and the keys' down and up events, with their
  // message times, tell a held key's repeats from new presses.
  const RAWINPUTDEVICE keyboard{1, 6, RIDEV_INPUTSINK, window};  // usage page 1, usage 6
  watching_keys_ = RegisterRawInputDevices(&keyboard, 1, sizeof keyboard) != FALSE;
}

void Win32Backend::on_key_input(HRAWINPUT input, uint32_t message_time) {
  RAWINPUT data;
  UINT size = sizeof data;
  if (GetRawInputData(input, RID_INPUT, &data, &size, sizeof(RAWINPUTHEADER)) ==
          static_cast<UINT>(-1) ||
      data.header.dwType != RIM_TYPEKEYBOARD) {
    return;
  }
  const bool down = (data.data.keyboard.Flags & RI_KEY_BREAK) == 0;
  hotkey_presses_.key_event(data.data.keyboard.VKey, down, message_time);
}

LRESULT Win32Backend::on_hotkey(WPARAM id) {
  // The message's own time, before any other message is taken.
  const uint32_t time = static_cast<uint32_t>(GetMessageTime());
  const int32_t key_id = static_cast<int32_t>(id);
  if (!take_hotkey_press(key_id, time)) return 0;
  if (Form* form = live_form()) form->hotkey_pressed(key_id);
  return 0;
}

// Whether the WM_HOTKEY with this id and message time is a new press of its
// key; an auto-repeat gives false.
bool Win32Backend::take_hotkey_press(int32_t id, uint32_t message_time) {
  if (!watching_keys_) return true;
  // WM_HOTKEY is a posted message and is taken before the input messages
  // that came before it: the key's release, and its next press, may still
  // be waiting. Take them all first.
  MSG pending;
  while (PeekMessageW(&pending, nullptr, WM_INPUT, WM_INPUT, PM_REMOVE)) {
    on_key_input(reinterpret_cast<HRAWINPUT>(pending.lParam), static_cast<uint32_t>(pending.time));
    DefWindowProcW(pending.hwnd, pending.message, pending.wParam, pending.lParam);
  }
  return hotkey_presses_.take_press(id, message_time);
}

}  // namespace rt::win32
