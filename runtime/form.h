#pragma once
// The form runtime: builds the start window from its description, reads and
// writes unit properties, runs tick units, raises events and tracks what
// must be repainted. A backend feeds it input and time.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "runtime/backend.h"
#include "runtime/event.h"
#include "runtime/hotkey_service.h"
#include "runtime/property.h"
#include "runtime/renderer.h"
#include "runtime/screen_service.h"
#include "runtime/tick_scheduler.h"
#include "runtime/unit_tree.h"
#include "runtime/form_description.h"

namespace rt {

class Form {
 public:
  explicit Form(Backend& backend);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Builds the window, hidden, and its units with events switched off (an
  // event raised meanwhile is dropped), raises the window's `created`, then
  // shows and activates the window. A failure is the runtime error
  // load_start_window.
  void load(const WindowDescription& description, EventSink& sink);

  // Property access; a write has taken effect when it returns. A unit that
  // does not exist, or a property its kind lacks, is a runtime error.
  int32_t get(UnitId unit, Property property) const;
  void set(UnitId unit, Property property, int32_t value);
  // Gives a picture box an image file held in memory; it is decoded now. An
  // image that cannot be decoded leaves the box showing its back colour.
  void set_picture(UnitId unit, std::span<const uint8_t> image_file);
  void destroy_unit(UnitId unit);
  NativeHandle window_handle(UnitId unit) const;
  HotkeyService& hotkeys() { return hotkeys_; }
  ScreenService& screen_service() { return backend_.screen_service(); }

  // ---- for backends ----
  void deliver_due_ticks();
  std::optional<uint64_t> next_tick_due() const { return ticks_.next_due(); }
  // A plain left press; true when the backend must start moving the window,
  // in which case neither the press nor its release reaches a unit: the
  // backend passes on no release that ends this press.
  bool left_press(Point p);
  // The press that completes a left double click.
  void left_double_press(Point p);
  void left_release(Point p);
  void right_press(Point p);
  void right_release(Point p);
  // Wheel turned with the pointer over window pixel p; delta in 1/120 notches.
  void wheel(Point p, int32_t delta);
  void escape_pressed(bool ctrl, bool shift, bool alt);
  void hotkey_pressed(int32_t id);
  // The framebuffer, repainted where it has changed.
  const Framebuffer& paint();
  const UnitTree& tree() const { return tree_; }
  bool loaded() const { return loaded_; }

 private:
  const Unit& unit(UnitId id) const;
  Unit& unit(UnitId id);
  [[noreturn]] void fail(const RuntimeFailure& failure) const;
  void build(const WindowDescription& description);
  void raise(UnitId unit, int32_t event, std::initializer_list<int32_t> args);
  void raise_button(Point p, int32_t event);
  void set_geometry(UnitId id, int32_t& field, int32_t value);
  void set_interval(UnitId id, int32_t value);
  void mark_dirty(const Rect& area);
  void reschedule();

  Backend& backend_;
  EventSink* sink_ = nullptr;
  UnitTree tree_;
  TickScheduler ticks_;
  HotkeyService hotkeys_;
  Framebuffer framebuffer_;
  std::vector<Rect> dirty_;  // disjoint areas still to repaint
  Colour button_face_ = 0xF0F0F0;
  bool events_on_ = false;
  bool loaded_ = false;
  int32_t always_on_top_ = 0;  // the last value written
  int32_t drag_anywhere_ = 0;
  bool esc_closes_ = false;
};

}  // namespace rt
