#pragma once
// Real key and mouse input through XTest, as a user would give it. Every
// call returns once the X server has handled the event.
#include <chrono>
#include <initializer_list>

#include "e2e/harness/image.h"
#include "e2e/harness/x_client.h"

namespace e2e {

using KeySymbol = unsigned long;  // an X keysym, as XK_Escape

enum class Button : unsigned { left = 1, middle = 2, right = 3, wheel_up = 4, wheel_down = 5 };

class Input {
 public:
  explicit Input(const XClient& client);

  void key_down(KeySymbol key) const;
  void key_up(KeySymbol key) const;
  // Press and release, with the modifiers held around it.
  void tap(KeySymbol key, std::initializer_list<KeySymbol> modifiers = {}) const;

  // Screen coordinates.
  void move_to(Point p) const;
  void button_down(Button b) const;
  void button_up(Button b) const;
  void click(Point p, Button b = Button::left) const;
  void double_click(Point p) const;
  // A wheel notch away from the user (up) or toward the user (down).
  void wheel(Point p, bool away, int notches = 1) const;
  // Left press at `from`, the pointer moved to `to` in `steps` even steps,
  // released there.
  void drag(Point from, Point to, int steps = 10) const;

  // The pause between the events of one gesture, so that the program sees
  // them as separate moves and clicks.
  static constexpr std::chrono::milliseconds kStepPause{15};

 private:
  unsigned keycode(KeySymbol key) const;
  void done() const;

  const XClient& client_;
};

}  // namespace e2e
