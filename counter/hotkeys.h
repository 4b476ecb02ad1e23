#pragma once
// The six system-wide hot keys and the three counting commands.
#include <array>
#include <cstdint>

#include "counter/program.h"

namespace counter {

struct HotkeyRow {
  uint32_t virtual_key;
  int32_t id;  // what the hot-key service hands out for this row
};

// In registration order: F9, F8, F7, F6, F4 and the equals/plus key.
inline constexpr std::array<HotkeyRow, 6> kHotkeys = {{
    {0x78, 33001},
    {0x77, 33002},
    {0x76, 33003},
    {0x75, 33004},
    {0x73, 33005},
    {0xBB, 33006},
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

void reset_count(Program& program);       // F7
void start_stop_count(Program& program);  // F6
void switch_mode(Program& program);       // F4

}  // namespace counter
