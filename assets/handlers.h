/*
 * Numbers the handlers consecutively from 0, so handler_count is 24. The enumerator names also
 * occur in handler_ids.h in this namespace, so a source can include just one of the two.
 */
#pragma once
// The program's handlers as the window description binds them to events.
#include <cstdint>

namespace assets {

enum Handler : int32_t {
  on_window_created,
  on_mode_banner_tick,
  on_count_tick,
  on_status_tick,
  on_intro_tick,
  on_hotkey,
  // Left, right, wheel in this order for each digit: digit_events adds 1 and 2 to the left-click
  // value.
  on_hour_tens_left_click,
  on_hour_tens_right_click,
  on_hour_tens_wheel,
  on_hour_ones_left_click,
  on_hour_ones_right_click,
  on_hour_ones_wheel,
  on_minute_tens_left_click,
  on_minute_tens_right_click,
  on_minute_tens_wheel,
  on_minute_ones_left_click,
  on_minute_ones_right_click,
  on_minute_ones_wheel,
  on_second_tens_left_click,
  on_second_tens_right_click,
  on_second_tens_wheel,
  on_second_ones_left_click,
  on_second_ones_right_click,
  on_second_ones_wheel,
  handler_count
};

}  // namespace assets
