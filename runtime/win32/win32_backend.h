#pragma once
// The real platform: one top-level Win32 window that shows the form
// runtime's framebuffer and feeds it the system's input and timer.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "runtime/backend.h"
#include "runtime/form.h"
#include "runtime/hotkey_press_filter.h"
#include "runtime/win32/screen_queries.h"

namespace rt::win32 {

class Win32Backend final : public Backend {
 public:
  explicit Win32Backend(HINSTANCE instance);
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  // The form that the window's messages are for, once it is loaded.
  void attach(Form& form) { form_ = &form; }
  // Runs until the window is gone; the result is the process exit code.
  int run_message_loop();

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
  // The window procedure and its one handler per message (win32_backend.cpp).
  static LRESULT CALLBACK window_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT dispatch(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT on_paint();
  void on_activation();
  LRESULT on_timer(WPARAM timer_id);
  LRESULT on_left_button_down(LPARAM position);
  // A left release, unless it ends the press that moves the window.
  LRESULT on_left_button_up(LPARAM position);
  LRESULT on_button(LPARAM position, void (Form::*pass_on)(Point));
  LRESULT on_mouse_wheel(WPARAM wparam, LPARAM screen_position);
  bool on_key_down(WPARAM virtual_key);
  LRESULT on_hotkey(WPARAM id);
  LRESULT on_close();
  LRESULT on_destroy();

  Form* live_form() const;
  void set_timer(UINT_PTR timer_id, UINT elapse);
  // A WM_INPUT of the keyboard, with its message time.
  void on_key_input(HRAWINPUT input, uint32_t message_time);
  bool take_hotkey_press(int32_t id, uint32_t message_time);
  void watch_keys(HWND window);
  void apply_topmost();

  HINSTANCE instance_;
  HWND hwnd_ = nullptr;
  Form* form_ = nullptr;
  HotkeyPressFilter hotkey_presses_;
  // Whether the keyboard's events reach the window whatever has the focus;
  // without them every hot-key message counts as a press.
  bool watching_keys_ = false;
  ScreenQueries screen_{*this};
  // Between the map of the window in show_and_activate and its first frame.
  bool first_frame_pending_ = false;
  // While the system moves the window for a left press.
  bool moving_ = false;
  // The stacking the form asked for: kept on top or not.
  bool topmost_ = false;
};

}  // namespace rt::win32
