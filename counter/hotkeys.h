#pragma once
// The six system-wide hot keys and the three counting commands.
#include <array>
#include <cstdint>

#include "counter/placement.h"
#include "counter/program.h"

namespace counter {

void reset_count(Program& program);       // F7
void start_stop_count(Program& program);  // F6
void switch_mode(Program& program);       // F4

struct HotkeyRow {
  uint32_t virtual_key;
  int32_t id;  // what the hot-key service hands out for this row
  void (*command)(Program& program);  // none for a key that is only registered
};

// In registration order: F9, F8, F7, F6, F4 and the equals/plus key, which
// is registered and does nothing.
inline constexpr std::array<HotkeyRow, 6> kHotkeys = {{
    {0x78, 33001, switch_always_on_top},
    {0x77, 33002, next_placement},
    {0x76, 33003, reset_count},
    {0x75, 33004, start_stop_count},
    {0x73, 33005, switch_mode},
    {0xBB, 33006, nullptr},
}};

inline constexpr rt::Colour kRunningRed = 0x000000FF;
inline constexpr rt::Colour kRunningGreen = 0x0000FF00;
inline constexpr rt::Colour kRunningBlack = 0x00000000;
inline constexpr rt::Colour kCountDownPink = 0x00FFA8FF;
inline constexpr rt::Colour kCountUpGreen = 0x0000FF00;

inline constexpr int32_t kCountInterval = 500;
inline constexpr int32_t kBannerInterval = 2000;

// Registers the six hot keys, the last step of the window's created handler.
void register_hotkeys(Program& program);
// A press of a hot key, delivered as the placement dot's feedback event.
void on_hotkey(Program& program, int32_t id, int32_t extra);

}  // namespace counter
