/*
 * Sends fake key, motion and button events through XTest on the connection of the given client,
 * which must outlive the Input. The single-event methods each send one event and wait for the
 * server in done(). The gestures are built from these methods with a pause between events, so a
 * gesture blocks its caller for the sum of its pauses. A key or button put down on its own stays
 * down until the matching up call.
 */
#include "e2e/harness/input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace e2e {
namespace {

void pause() { std::this_thread::sleep_for(Input::kStepPause); }

}  // namespace

Input::Input(const XClient& client) : client_(client) {
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(client_.display(), &event_base, &error_base, &major, &minor)) {
    throw std::runtime_error("the X server has no XTest extension");
  }
}

unsigned Input::keycode(KeySymbol key) const {
  // Only the key is looked up, not the Shift state it may need: a symbol on a shifted level needs
  // Shift among the modifiers of tap().
  const KeyCode code = XKeysymToKeycode(client_.display(), key);
  if (code == 0) {
    // XKeysymToString gives null for a value that is no known keysym.
    const char* name = XKeysymToString(key);
    throw std::runtime_error(std::string("no key on this keyboard gives ") + (name ? name : "?"));
  }
  return code;
}

// XSync flushes the request and waits until the server has processed it; False keeps events
// already queued for the client.
void Input::done() const { XSync(client_.display(), False); }

void Input::key_down(KeySymbol key) const {
  XTestFakeKeyEvent(client_.display(), keycode(key), True, CurrentTime);
  done();
}

void Input::key_up(KeySymbol key) const {
  XTestFakeKeyEvent(client_.display(), keycode(key), False, CurrentTime);
  done();
}

void Input::tap(KeySymbol key, std::initializer_list<KeySymbol> modifiers) const {
  for (KeySymbol m : modifiers) {
    key_down(m);
    pause();
  }
  key_down(key);
  pause();
  key_up(key);
  // Released in reverse order, as nested holds: Control, Shift down, then Shift, Control up.
  for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m) {
    pause();
    key_up(*m);
  }
}

void Input::move_to(Point p) const {
  XTestFakeMotionEvent(client_.display(), DefaultScreen(client_.display()), p.x, p.y, CurrentTime);
  done();
}

void Input::button_down(Button b) const {
  XTestFakeButtonEvent(client_.display(), static_cast<unsigned>(b), True, CurrentTime);
  done();
}

void Input::button_up(Button b) const {
  XTestFakeButtonEvent(client_.display(), static_cast<unsigned>(b), False, CurrentTime);
  done();
}

void Input::click(Point p, Button b) const {
  move_to(p);
  pause();
  button_down(b);
  pause();
  button_up(b);
}

void Input::double_click(Point p) const {
  // The second press follows without another move, so both fall on the same point, about two
  // pauses (30 ms) after the first.
  click(p);
  pause();
  button_down(Button::left);
  pause();
  button_up(Button::left);
}

void Input::wheel(Point p, bool away, int notches) const {
  move_to(p);
  for (int i = 0; i < notches; ++i) {
    pause();
    // X reports a wheel notch as a press and release of button 4 or 5, so each notch is one click.
    click(p, away ? Button::wheel_up : Button::wheel_down);
  }
}

void Input::drag(Point from, Point to, int steps) const {
  move_to(from);
  pause();
  button_down(Button::left);
  for (int i = 1; i <= steps; ++i) {
    pause();
    // Multiplying before dividing keeps rounding from adding up, and the last step lands exactly
    // on the target: 0 to 25 in 10 steps gives 2, 5, 7 and at last 25.
    move_to({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
  }
  pause();
  button_up(Button::left);
}

}  // namespace e2e
