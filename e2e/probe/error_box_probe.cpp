// A test program of the end-to-end tests: a form on the real Win32 backend
// that fails in the way its argument names, so that a test can look at the
// runtime-error box and the exit code under Wine.
//
//   error_box_probe.exe out_of_range       a tick handler throws std::out_of_range
//   error_box_probe.exe unknown            a tick handler throws an exception of no standard kind
//   error_box_probe.exe unknown_at_start   the window's created handler throws one
//   error_box_probe.exe through_noexcept   a tick handler's std::out_of_range meets a function
//                                          that may not throw (the terminate handler's road)
//   error_box_probe.exe create_fails       the window's WM_CREATE fails, after its WM_NCCREATE,
//                                          and the window is destroyed on the way
//
// The form's window is never shown: the box is the program's only window on
// the screen. Like the counter's entry point, every exception that reaches
// WinMain becomes the runtime error it stands for. An unknown argument ends
// the program with exit code 2.
#include <windows.h>

#include <cstring>
#include <exception>
#include <stdexcept>

#include "runtime/form.h"
#include "runtime/runtime_error.h"
#include "runtime/win32/win32_backend.h"

namespace {

enum class Failure { out_of_range, unknown, unknown_at_start, through_noexcept, create_fails };

struct Named {
  const char* name;
  Failure failure;
};

constexpr Named kFailures[] = {
    {"out_of_range", Failure::out_of_range},
    {"unknown", Failure::unknown},
    {"unknown_at_start", Failure::unknown_at_start},
    {"through_noexcept", Failure::through_noexcept},
    {"create_fails", Failure::create_fails},
};

struct NoStandardKind {};

constexpr int32_t kCreatedHandler = 1;
constexpr int32_t kTickHandler = 2;
constexpr rt::EventBinding kWindowEvents[] = {{rt::event::created, kCreatedHandler}};
constexpr rt::EventBinding kTickEvents[] = {{rt::event::tick, kTickHandler}};
constexpr int kWindowWidth = 120;
constexpr int kWindowHeight = 40;

constexpr rt::UnitDescription tick_unit() {
  rt::UnitDescription u = rt::describe(rt::UnitKind::TickUnit, "tick", "probe", {}, kTickEvents);
  u.interval = 50;
  return u;
}
constexpr rt::UnitDescription kUnits[] = {tick_unit()};

rt::WindowDescription description() {
  rt::WindowSettings w;
  w.name = "probe";
  w.rect = {0, 0, kWindowWidth, kWindowHeight};
  w.visible = false;
  w.events = kWindowEvents;
  return {w, kUnits};
}

[[noreturn]] void throw_out_of_range() { throw std::out_of_range("probe"); }
void call_that_may_not_throw() noexcept { throw_out_of_range(); }

class FailingSink final : public rt::EventSink {
 public:
  explicit FailingSink(Failure failure) : failure_(failure) {}

  void handle(int32_t handler, const rt::EventRecord&) override {
    if (handler == kCreatedHandler) {
      if (failure_ == Failure::unknown_at_start) throw NoStandardKind{};
      return;
    }
    switch (failure_) {
      case Failure::out_of_range:
        throw_out_of_range();
      case Failure::unknown:
        throw NoStandardKind{};
      case Failure::through_noexcept:
        call_that_may_not_throw();
        return;
      case Failure::unknown_at_start:
      case Failure::create_fails:
        return;
    }
  }

 private:
  Failure failure_;
};

// ---- a window creation that fails after its first creation message ----
// The form's window is subclassed as soon as it exists (before WM_NCCREATE,
// which still reaches the backend) so that its WM_CREATE can fail. Windows
// destroys a window whose WM_CREATE fails, with WM_DESTROY and WM_NCDESTROY;
// Wine 8 sends only WM_NCDESTROY, so the window is destroyed here as Windows
// would.

constexpr wchar_t kOriginalProcedure[] = L"error_box_probe.original_procedure";

LRESULT CALLBACK refusing_creation(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CREATE) {
    DestroyWindow(hwnd);
    return -1;
  }
  const auto original = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kOriginalProcedure));
  if (message == WM_NCDESTROY) RemovePropW(hwnd, kOriginalProcedure);
  return CallWindowProcW(original, hwnd, message, wparam, lparam);
}

LRESULT CALLBACK subclass_form_window(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTW& created = *reinterpret_cast<CBT_CREATEWNDW*>(lparam)->lpcs;
    // The form's window, and not one of the error box's.
    if (!created.hwndParent && created.cx == kWindowWidth && created.cy == kWindowHeight) {
      const auto hwnd = reinterpret_cast<HWND>(wparam);
      const LONG_PTR original = GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
      SetPropW(hwnd, kOriginalProcedure, reinterpret_cast<HANDLE>(original));
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(refusing_creation));
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int) {
  const Named* chosen = nullptr;
  for (const Named& f : kFailures)
    if (std::strcmp(command_line, f.name) == 0) chosen = &f;
  if (!chosen) return 2;
  if (chosen->failure == Failure::create_fails) {
    SetWindowsHookExW(WH_CBT, subclass_form_window, nullptr, GetCurrentThreadId());
  }

  rt::win32::Win32Backend backend(instance);
  try {
    rt::Form form(backend);
    backend.attach(form);
    FailingSink sink(chosen->failure);
    form.load(description(), sink);
    return backend.run_message_loop();
  } catch (...) {
    backend.fatal(rt::runtime_error_for(std::current_exception()));
  }
}
