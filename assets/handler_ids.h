#pragma once
// The numbers by which the window description binds the program's handlers
// to unit events; the program's dispatch table maps them to its functions.
#include <array>
#include <cstddef>
#include <cstdint>

namespace assets {

// The three mouse events of a digit cell that edit it.
enum class DigitEvent : int32_t { left_click, right_click, wheel };
inline constexpr int32_t kDigitEventCount = 3;

// The six digit cells, by their place in the display (the colons, cells 3 and
// 6, have no handlers).
inline constexpr std::array<int32_t, 6> kDigitCells = {1, 2, 4, 5, 7, 8};

inline constexpr int32_t kFirstDigitHandler = 6;

// The handler of a digit cell's mouse event: one number per cell and event,
// after the six handlers of the other units; -1 for a cell without handlers.
constexpr int32_t digit_handler(int32_t cell, DigitEvent event) {
  for (std::size_t slot = 0; slot < kDigitCells.size(); ++slot) {
    if (kDigitCells[slot] == cell) {
      return kFirstDigitHandler + static_cast<int32_t>(slot) * kDigitEventCount +
             static_cast<int32_t>(event);
    }
  }
  return -1;
}

enum HandlerId : int32_t {
  on_window_created = 0,
  on_mode_banner_tick = 1,
  on_count_tick = 2,
  on_status_tick = 3,
  on_intro_tick = 4,
  on_hotkey = 5,
  on_hour_tens_left_click = digit_handler(1, DigitEvent::left_click),
  on_hour_tens_right_click = digit_handler(1, DigitEvent::right_click),
  on_hour_tens_wheel = digit_handler(1, DigitEvent::wheel),
  on_hour_ones_left_click = digit_handler(2, DigitEvent::left_click),
  on_hour_ones_right_click = digit_handler(2, DigitEvent::right_click),
  on_hour_ones_wheel = digit_handler(2, DigitEvent::wheel),
  on_minute_tens_left_click = digit_handler(4, DigitEvent::left_click),
  on_minute_tens_right_click = digit_handler(4, DigitEvent::right_click),
  on_minute_tens_wheel = digit_handler(4, DigitEvent::wheel),
  on_minute_ones_left_click = digit_handler(5, DigitEvent::left_click),
  on_minute_ones_right_click = digit_handler(5, DigitEvent::right_click),
  on_minute_ones_wheel = digit_handler(5, DigitEvent::wheel),
  on_second_tens_left_click = digit_handler(7, DigitEvent::left_click),
  on_second_tens_right_click = digit_handler(7, DigitEvent::right_click),
  on_second_tens_wheel = digit_handler(7, DigitEvent::wheel),
  on_second_ones_left_click = digit_handler(8, DigitEvent::left_click),
  on_second_ones_right_click = digit_handler(8, DigitEvent::right_click),
  on_second_ones_wheel = digit_handler(8, DigitEvent::wheel),
  handler_count
};
static_assert(on_hotkey + 1 == kFirstDigitHandler);

}  // namespace assets
