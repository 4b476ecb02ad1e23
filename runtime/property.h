#pragma once
// The unit properties that the program reads and writes by number.
#include <cstdint>

namespace rt {

enum class Property : uint8_t {
  left,
  top,
  width,
  height,
  back_colour,
  interval,       // tick unit
  always_on_top,  // window
  drag_anywhere,  // window
};

}  // namespace rt
