#include "runtime/hotkey_press_filter.h"

#include <cstddef>
#include <optional>

namespace rt {

namespace {

// Events kept per key while no hot-key message takes them: a key held for
// some 2.5 s, or used without its hot key (with a modifier), while the
// messages wait. Older ones are folded into the state before the rest.
constexpr size_t kMaxEvents = 64;

// Message times wrap around after 49.7 days; two times that matter here
// are never more than a few seconds apart.
bool later(uint32_t time_ms, uint32_t than_ms) {
  return static_cast<int32_t>(time_ms - than_ms) > 0;
}

}  // namespace

void HotkeyPressFilter::add(int32_t id, uint32_t virtual_key) {
  keys_.push_back({id, virtual_key, false, {}});
}

void HotkeyPressFilter::key_event(uint32_t virtual_key, bool down, uint32_t time_ms) {
  for (Key& key : keys_) {
    if (key.virtual_key != virtual_key) continue;
    if (key.events.size() == kMaxEvents) {
      key.down_before = key.events.front().down;
      key.events.erase(key.events.begin());
    }
    key.events.push_back({down, time_ms});
  }
}

bool HotkeyPressFilter::take_press(int32_t id, uint32_t message_time_ms) {
  for (Key& key : keys_) {
    if (key.id == id) return take_press(key, message_time_ms);
  }
  return true;
}

bool HotkeyPressFilter::take_press(Key& key, uint32_t message_time_ms) {
  std::vector<KeyEvent>& events = key.events;
  // The message's own down event: the latest down at or before the message
  // time, and of several downs at that same millisecond the first one not
  // yet taken. Downs before it had no hot-key message (a modifier was held)
  // or belong to messages that were dropped.
  std::optional<size_t> own;
  for (size_t i = 0; i < events.size(); ++i) {
    if (!events[i].down || later(events[i].time_ms, message_time_ms)) continue;
    if (!own || later(events[i].time_ms, events[*own].time_ms)) own = i;
  }
  bool was_down = key.down_before;
  size_t taken = 0;
  if (own) {
    if (*own > 0) was_down = events[*own - 1].down;
    taken = *own + 1;
  } else {
    // Its down event has not come: the key's state at the message time
    // decides, from the ups that came before it.
    while (taken < events.size() && !later(events[taken].time_ms, message_time_ms)) {
      was_down = events[taken].down;
      ++taken;
    }
  }
  events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(taken));
  key.down_before = true;  // the message's own down
  return !was_down;
}

}  // namespace rt
