/*
 * Gives names to the unit ids, which are positions in the description's unit list counted from 1.
 * The static asserts in start_window.cpp compare each constant with the list there, so the two
 * have to change together.
 */
#pragma once
// The window and its units by role, numbered as the window description
// lists them (the window is 0).
#include "runtime/event.h"

namespace assets::role {

using rt::UnitId;

inline constexpr UnitId main_window = 0;
inline constexpr UnitId mode_banner_tick_unit = 1;
inline constexpr UnitId count_tick_unit = 2;
inline constexpr UnitId status_tick_unit = 3;
inline constexpr UnitId intro_tick_unit = 4;
inline constexpr UnitId box_hour_tens = 5;
inline constexpr UnitId pic_hour_tens = 6;
inline constexpr UnitId box_hour_ones = 7;
inline constexpr UnitId pic_hour_ones = 8;
inline constexpr UnitId box_colon_left = 9;
inline constexpr UnitId pic_colon_left = 10;
// The minutes' ones come before the tens, so ids do not follow the display from left to right.
inline constexpr UnitId box_minute_ones = 11;
inline constexpr UnitId pic_minute_ones = 12;
inline constexpr UnitId box_minute_tens = 13;
inline constexpr UnitId pic_minute_tens = 14;
inline constexpr UnitId box_colon_right = 15;
inline constexpr UnitId pic_colon_right = 16;
inline constexpr UnitId box_second_tens = 17;
inline constexpr UnitId pic_second_tens = 18;
// Here the picture precedes its box, so a picture's id is not generally its box's id plus one.
inline constexpr UnitId pic_second_ones = 19;
inline constexpr UnitId box_second_ones = 20;
inline constexpr UnitId dot_topmost = 21;
inline constexpr UnitId dot_running = 22;
inline constexpr UnitId dot_mode = 23;
inline constexpr UnitId dot_placement = 24;
inline constexpr UnitId outer_frame = 25;

}  // namespace assets::role
