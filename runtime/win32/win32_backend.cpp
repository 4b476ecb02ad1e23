#include "runtime/win32/win32_backend.h"

#include <algorithm>
#include <new>
#include <string>

#include "runtime/win32/clock.h"
#include "runtime/win32/error_box.h"
#include "runtime/win32/utf16.h"
#include "runtime/win32/window_class.h"

namespace rt::win32 {

namespace {

// The runtime's modifiers (Ctrl 1, Shift 2, Alt 4) as the system's MOD_ flags.
UINT system_modifiers(uint32_t modifiers) {
  UINT result = 0;
  if (modifiers & 1u) result |= MOD_CONTROL;
  if (modifiers & 2u) result |= MOD_SHIFT;
  if (modifiers & 4u) result |= MOD_ALT;
  return result;
}

// The physical state of the key, whatever window has the focus.
bool async_key_down(uint32_t virtual_key) {
  return GetAsyncKeyState(static_cast<int>(virtual_key)) < 0;
}

}  // namespace

Win32Backend::Win32Backend(HINSTANCE instance)
    : instance_(instance), held_hotkeys_(async_key_down) {}

uint64_t Win32Backend::now_ms() { return monotonic_ms(); }

bool Win32Backend::create_window(const WindowSettings& settings, Rect frame) {
  const wchar_t* window_class = form_window_class(instance_);
  if (!window_class) return false;
  // Without a border: no caption, frame, system menu or caption buttons, so
  // the outer size is the client size.
  const DWORD style =
      settings.border ? WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX : WS_POPUP;
  // A tool window gets no taskbar button. Staying on top is not asked for
  // here: the form sets it right after creation.
  const DWORD ex_style = settings.show_in_taskbar ? 0 : WS_EX_TOOLWINDOW;
  const std::wstring title = utf16_from_utf8(settings.caption);
  const HWND hwnd =
      CreateWindowExW(ex_style, window_class, title.c_str(), style, frame.left, frame.top,
                      frame.width, frame.height, nullptr, nullptr, instance_, this);
  if (!hwnd) return false;
  hwnd_ = hwnd;
  return true;
}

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
  SetWindowPos(hwnd_, on_top ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32Backend::show_and_activate() {
  if (!hwnd_) return;
  // Under Wine the X window is mapped early in ShowWindow, but the
  // activation that follows takes some 20 ms before the WM_PAINT that
  // UpdateWindow would send; until then the screen keeps what lay beneath.
  // So the window procedure paints at the first activation message, a few
  // milliseconds after the map. On Windows this only paints a little early.
  first_frame_pending_ = true;
  ShowWindow(hwnd_, SW_SHOW);
  first_frame_pending_ = false;
  if (GetForegroundWindow() != hwnd_) SetForegroundWindow(hwnd_);
  UpdateWindow(hwnd_);
}

void Win32Backend::close_window() {
  // The same road as a close by the system: WM_CLOSE, then DestroyWindow.
  if (hwnd_) SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void Win32Backend::invalidate(const Rect& area) {
  if (!hwnd_) return;
  const RECT r{area.left, area.top, area.right(), area.bottom()};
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
  SetTimer(hwnd_, kTickTimer, elapse, nullptr);
}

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
  if (granted) held_hotkeys_.add(id, virtual_key);
  return granted;
}

bool Win32Backend::take_hotkey_press(int32_t id) {
  if (!held_hotkeys_.take_press(id)) return false;
  // Watch for the key's release, which only polling can see while another
  // window has the focus.
  if (hwnd_) SetTimer(hwnd_, kKeyPollTimer, 15, nullptr);
  return true;
}

void Win32Backend::poll_held_hotkeys() {
  if (!held_hotkeys_.poll() && hwnd_) KillTimer(hwnd_, kKeyPollTimer);
}

Colour Win32Backend::button_face() { return GetSysColor(COLOR_BTNFACE); }

void Win32Backend::fatal(const RuntimeFailure& failure) {
  halted_ = true;
  if (hwnd_) {
    KillTimer(hwnd_, kTickTimer);
    KillTimer(hwnd_, kKeyPollTimer);
  }
  try {
    show_error_box(kErrorCaption, runtime_error_message(failure));
  } catch (const std::bad_alloc&) {
    // No memory even for the message: end without it.
  }
  ExitProcess(static_cast<UINT>(kErrorExitCode));
}

}  // namespace rt::win32
