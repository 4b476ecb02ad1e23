/*
 * Plays the window system for tests: injected input and virtual time become calls on the attached
 * form, while window, hot key and invalidation requests are kept for the test to read. Input and
 * ticks reach the form only while it is attached, shown and not closed, so attach and
 * show_and_activate must come first; otherwise they are dropped without an error.
 */
#include "runtime/sim/sim_backend.h"

namespace rt::sim {

void SimBackend::advance_to(uint64_t t) {
  while (live() && wakeup_ && *wakeup_ <= t) {
    // The clock never runs backwards: if busy took it to 130 past a wakeup at 100, the tick is
    // delivered at 130.
    if (*wakeup_ > clock_) clock_ = *wakeup_;
    form_->deliver_due_ticks();
  }
  if (t > clock_) clock_ = t;
}

Rect SimBackend::take_invalidated() {
  const Rect r = invalidated_;
  invalidated_ = {};
  return r;
}

std::vector<PropertyWrite> SimBackend::take_property_writes() {
  std::vector<PropertyWrite> writes;
  writes.swap(property_writes_);
  return writes;
}

bool SimBackend::create_window(const WindowSettings&, Rect frame) {
  if (fail_create_) return false;
  frame_ = frame;
  created_ = true;
  // The hook runs with created_ already set, so a hot key registered inside it can be granted.
  if (on_create_window) on_create_window();
  return true;
}

void SimBackend::move_window(Point top_left) {
  frame_.left = top_left.x;
  frame_.top = top_left.y;
}

void SimBackend::show_and_activate() {
  if (on_show) on_show();
  // Only the first show records the topmost state, and it does so after the hook, whose changes
  // therefore count.
  if (!shown_) topmost_before_show_ = topmost_;
  shown_ = true;
}

bool SimBackend::register_hotkey(NativeHandle owner, int32_t id, uint32_t modifiers,
                                 uint32_t virtual_key) {
  bool granted = owner == kWindowHandle && created_ && !held_elsewhere_.contains(virtual_key);
  for (const HotkeyRegistration& r : hotkeys_) {
    if (r.granted && r.virtual_key == virtual_key && r.modifiers == modifiers) granted = false;
  }
  // Refused requests are logged too, with granted false, and such entries neither block a later
  // request nor answer a key press.
  hotkeys_.push_back({owner, id, modifiers, virtual_key, granted});
  return granted;
}

void SimBackend::press_key(uint32_t virtual_key, uint32_t modifiers) {
  if (!live()) return;
  for (const HotkeyRegistration& r : hotkeys_) {
    if (r.granted && r.virtual_key == virtual_key && r.modifiers == modifiers) {
      form_->hotkey_pressed(r.id);
      return;
    }
  }
}

void SimBackend::press_escape(bool ctrl, bool shift, bool alt) {
  if (live()) form_->escape_pressed(ctrl, shift, alt);
}

// If the press starts a window move, the window stays where it is and the form gets no release.
void SimBackend::left_click(Point p) { left_drag(p, p); }

void SimBackend::left_drag(Point from, Point to) {
  if (!live()) return;
  if (form_->left_press(from)) {
    // The system moves the window with the pointer; the release ends the
    // move and reaches no unit.
    move_window({frame_.left + to.x - from.x, frame_.top + to.y - from.y});
    return;
  }
  form_->left_release(to);
}

void SimBackend::left_release_only(Point p) {
  if (live()) form_->left_release(p);
}

void SimBackend::left_double_click(Point p) {
  if (!live()) return;
  left_click(p);
  form_->left_double_press(p);
  form_->left_release(p);
}

void SimBackend::right_click(Point p) {
  if (!live()) return;
  form_->right_press(p);
  form_->right_release(p);
}

void SimBackend::wheel(Point p, int32_t delta) {
  if (live()) form_->wheel(p, delta);
}

}  // namespace rt::sim
