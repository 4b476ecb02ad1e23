#pragma once
// Screen placement and staying on top.
#include <cstdint>

#include "counter/program.h"
#include "runtime/text.h"

namespace counter {

void next_placement(Program& program);        // F8
void switch_always_on_top(Program& program);  // F9
// Every tick of the status tick unit, four times a second.
void on_status_tick(Program& program);

// The current display height less the task bar's top edge: with the task
// bar along the bottom of the first display, the task bar's height.
int32_t taskbar_height(Program& program);

// Which display device to ask and which of its current mode's numbers to
// give; every member may be left out. The numbers are unsigned 16-bit.
struct DisplayModeQuery {
  int32_t device_index = 0;
  int32_t* bits = nullptr;  // bits per pixel
  int32_t* width = nullptr;
  int32_t* height = nullptr;
  int32_t* refresh = nullptr;  // hertz
};
// Gives each requested number of the device's current mode; 0 for all of
// them when the device or its mode cannot be found.
void query_display_mode(Program& program, const DisplayModeQuery& query);

// The address of the characters of a text held in a variable, for the
// system functions that take a zero-terminated byte string.
const char* text_data_pointer(const rt::Text& text);

}  // namespace counter
