#include "runtime/held_hotkeys.h"

namespace rt {

void HeldHotkeys::add(int32_t id, uint32_t virtual_key) {
  keys_.push_back({id, virtual_key, false});
}

bool HeldHotkeys::take_press(int32_t id) {
  for (Key& key : keys_) {
    if (key.id != id) continue;
    const bool down = key_down_(key.virtual_key);
    if (key.held) {
      // An auto-repeat, perhaps taken from the queue only after the key was
      // let go: the release has not been polled yet, and a repeat message
      // always comes before the timer message of that poll.
      key.held = down;
      return false;
    }
    // A key already up again (a quick tap) is not marked held, so nothing
    // waits for its release.
    key.held = down;
    return true;
  }
  return true;
}

bool HeldHotkeys::poll() {
  bool any_held = false;
  for (Key& key : keys_) {
    if (key.held && !key_down_(key.virtual_key)) key.held = false;
    any_held = any_held || key.held;
  }
  return any_held;
}

}  // namespace rt
