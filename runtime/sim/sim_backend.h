#pragma once
// A simulated platform for tests: a virtual millisecond clock, a settable
// screen and task bar, injected keys and mouse input, the framebuffer to
// read and a log of the property writes.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/backend.h"
#include "runtime/form.h"
#include "runtime/sim/sim_screen_service.h"

namespace rt::sim {

// Thrown where the real platform would show the error box and exit with -1.
struct Fatal {
  RuntimeError error;
  std::string message;  // the error box's text
};

struct PropertyWrite {
  UnitId unit;
  Property property;
  int32_t value;
  friend bool operator==(const PropertyWrite&, const PropertyWrite&) = default;
};

struct HotkeyRegistration {
  NativeHandle owner;
  int32_t id;
  uint32_t modifiers;
  uint32_t virtual_key;
  bool granted;
};

class SimBackend final : public Backend {
 public:
  static constexpr NativeHandle kWindowHandle = 0x10020;

  void attach(Form& form) { form_ = &form; }

  // ---- the virtual clock and the message loop ----
  uint64_t now() const { return clock_; }
  // Runs the message loop until the clock reads t: every tick is delivered
  // at the moment it is due.
  void advance_to(uint64_t t);
  void advance(uint64_t ms) { advance_to(clock_ + ms); }
  // Time passing inside a handler or while loading: the clock moves on but
  // nothing is delivered meanwhile.
  void busy(uint64_t ms) { clock_ += ms; }

  // ---- the screen and the window ----
  SimScreenService& screen_service() override { return screen_service_; }
  Rect window_frame() override { return frame_; }
  // The system gives the window another outer size, as a window manager may.
  void resize_window(Size size) {
    frame_.width = size.width;
    frame_.height = size.height;
  }
  bool shown() const { return shown_; }
  bool topmost() const { return topmost_; }
  bool closed() const { return closed_; }
  // Whether the window was shown on top: topmost was set before the first show.
  bool topmost_before_show() const { return topmost_before_show_; }
  const Framebuffer& screen() { return form_->paint(); }
  // The union of the areas invalidated since the last call.
  Rect take_invalidated();
  // The property writes since the last call, in the order they were made.
  std::vector<PropertyWrite> take_property_writes();
  // Makes create_window fail, as when the system cannot create the window.
  void fail_window_creation() { fail_create_ = true; }
  // Called while the start window is being built / right before it is shown.
  std::function<void()> on_create_window;
  std::function<void()> on_show;

  // ---- keys ----
  // Another program holds this key: registering it is refused.
  void hold_key_elsewhere(uint32_t virtual_key) { held_elsewhere_.insert(virtual_key); }
  // A press of a key with the given modifiers (Ctrl 1, Shift 2, Alt 4; none
  // by default), wherever the focus is. It reaches the program only as a hot
  // key registered with exactly those modifiers.
  void press_key(uint32_t virtual_key, uint32_t modifiers = 0);
  void press_escape(bool ctrl = false, bool shift = false, bool alt = false);
  const std::vector<HotkeyRegistration>& hotkey_registrations() const { return hotkeys_; }

  // ---- the mouse, in window pixels ----
  void left_click(Point p);
  void left_double_click(Point p);
  void right_click(Point p);
  void wheel(Point p, int32_t delta);
  // A left press at `from`, the pointer moved to `to`, and released there.
  void left_drag(Point from, Point to);
  // A release over the window of a left press that began elsewhere.
  void left_release_only(Point p);

  // ---- Backend ----
  uint64_t now_ms() override { return clock_; }
  bool create_window(const WindowSettings& settings, Rect frame) override;
  NativeHandle native_window() override { return created_ ? kWindowHandle : 0; }
  void move_window(Point top_left) override;
  void set_topmost(bool on_top) override { topmost_ = on_top; }
  void show_and_activate() override;
  void close_window() override { closed_ = true; }
  void invalidate(const Rect& area) override { invalidated_ = unite(invalidated_, area); }
  void schedule_wakeup(std::optional<uint64_t> due_ms) override { wakeup_ = due_ms; }
  bool register_hotkey(NativeHandle owner, int32_t id, uint32_t modifiers,
                       uint32_t virtual_key) override;
  Colour button_face() override { return 0xF0F0F0; }
  void property_written(UnitId unit, Property property, int32_t value) override {
    property_writes_.push_back({unit, property, value});
  }
  [[noreturn]] void fatal(const RuntimeFailure& failure) override {
    throw Fatal{failure.error, runtime_error_message(failure)};
  }

 private:
  bool live() const { return form_ && shown_ && !closed_; }

  Form* form_ = nullptr;
  uint64_t clock_ = 0;
  std::optional<uint64_t> wakeup_;
  SimScreenService screen_service_;
  Rect frame_;
  Rect invalidated_;
  bool created_ = false;
  bool shown_ = false;
  bool topmost_ = false;
  bool topmost_before_show_ = false;
  bool closed_ = false;
  bool fail_create_ = false;
  std::set<uint32_t> held_elsewhere_;
  std::vector<HotkeyRegistration> hotkeys_;
  std::vector<PropertyWrite> property_writes_;
};

}  // namespace rt::sim
