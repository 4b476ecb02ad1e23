#pragma once
// Tells a new press of a hot key from the auto-repeats of a held one.
// Systems that ignore MOD_NOREPEAT (Wine 8 does) repeat a held key's
// hot-key message about every 40 ms. Every hot-key message, first or
// repeat, comes from a down event of its key at the message's own time, so
// the key's down and up events, with their times, tell which messages are
// presses: a down that follows an up (or the first one seen) is a press, a
// down that follows a down is a repeat. This holds however late the
// messages are handled, and in whatever order the kinds arrive, as long as
// the caller has passed on every key event that arrived before it asks.
// Nothing here calls the system: events and times are given to it.
#include <cstdint>
#include <vector>

namespace rt {

class HotkeyPressFilter {
 public:
  // A hot key to watch: its id and virtual-key code.
  void add(int32_t id, uint32_t virtual_key);
  // A key went down or up at `time_ms` (the system's millisecond message
  // time, which wraps around). Keys that are not watched are ignored.
  void key_event(uint32_t virtual_key, bool down, uint32_t time_ms);
  // Whether the hot-key message with this id and message time is a new
  // press. An id that is not watched is always one.
  bool take_press(int32_t id, uint32_t message_time_ms);

 private:
  struct KeyEvent {
    bool down;
    uint32_t time_ms;
  };
  struct Key {
    int32_t id;
    uint32_t virtual_key;
    // The key's state before the oldest event kept: down after a press.
    bool down_before;
    // Events not yet matched with a hot-key message, in arrival order.
    std::vector<KeyEvent> events;
  };
  static bool take_press(Key& key, uint32_t message_time_ms);

  std::vector<Key> keys_;
};

}  // namespace rt
