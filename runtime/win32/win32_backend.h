#pragma once
// The real platform: one top-level Win32 window that shows the form
// runtime's framebuffer and feeds it the system's input and timer.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <utility>

#include "runtime/backend.h"
#include "runtime/form.h"
#include "runtime/held_hotkeys.h"
#include "runtime/win32/screen_queries.h"

namespace rt::win32 {

class Win32Backend final : public Backend {
 public:
  explicit Win32Backend(HINSTANCE instance);
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  void attach(Form& form) { form_ = &form; }
  // Runs until the window is gone; the result is the process exit code.
  int run_message_loop();

  // ---- for the window procedure ----
  static constexpr UINT_PTR kTickTimer = 1;
  static constexpr UINT_PTR kKeyPollTimer = 2;
  // The form once it is loaded, while no runtime error is being reported;
  // otherwise no message of the window concerns it.
  Form* live_form() const { return form_ && form_->loaded() && !halted_ ? form_ : nullptr; }
  void window_created(HWND hwnd) { hwnd_ = hwnd; }
  void window_destroyed() { hwnd_ = nullptr; }
  // True once per press of a registered key; an auto-repeat gives false.
  bool take_hotkey_press(int32_t id);
  void poll_held_hotkeys();
  // Whether the window has just been mapped by show_and_activate and its
  // first frame is still to be painted (see win32_backend.cpp).
  bool take_first_frame() { return std::exchange(first_frame_pending_, false); }

  // ---- Backend ----
  uint64_t now_ms() override;
  ScreenQueries& screen_service() override { return screen_; }
  bool create_window(const WindowSettings& settings, Rect frame) override;
  NativeHandle native_window() override { return reinterpret_cast<NativeHandle>(hwnd_); }
  Rect window_frame() override;
  void move_window(Point top_left) override;
  void set_topmost(bool on_top) override;
  void show_and_activate() override;
  void close_window() override;
  void invalidate(const Rect& area) override;
  void schedule_wakeup(std::optional<uint64_t> due_ms) override;
  bool register_hotkey(NativeHandle owner, int32_t id, uint32_t modifiers,
                       uint32_t virtual_key) override;
  Colour button_face() override;
  [[noreturn]] void fatal(const RuntimeFailure& failure) override;

 private:
  HINSTANCE instance_;
  HWND hwnd_ = nullptr;
  Form* form_ = nullptr;
  rt::HeldHotkeys held_hotkeys_;
  ScreenQueries screen_{*this};
  bool first_frame_pending_ = false;
  // Set while the error box is up: its modal loop still dispatches timer,
  // hot-key and input messages to the window, and none may reach the form.
  bool halted_ = false;
};

}  // namespace rt::win32
