#pragma once
// Lets each press of a hot key through once. Holding a key auto-repeats its
// WM_HOTKEY on systems that ignore MOD_NOREPEAT (Wine 8 does), so a press
// is passed on only if its key has been seen released since the last one.
// The caller polls for releases while a key is held. Nothing here calls the
// system: the key state comes from the function it is given.
#include <cstdint>
#include <vector>

namespace rt {

class HeldHotkeys {
 public:
  // Whether the key with this virtual-key code is down right now.
  using KeyDown = bool (*)(uint32_t virtual_key);
  explicit HeldHotkeys(KeyDown key_down) : key_down_(key_down) {}

  void add(int32_t id, uint32_t virtual_key);
  // Whether this WM_HOTKEY is a new press (and not an auto-repeat).
  bool take_press(int32_t id);
  // Notices released keys; true while some key is still held, so that the
  // caller goes on polling.
  bool poll();

 private:
  struct Key {
    int32_t id;
    uint32_t virtual_key;
    bool held;
  };
  KeyDown key_down_;
  std::vector<Key> keys_;
};

}  // namespace rt
