#pragma once
#include <cstdint>

namespace rt {

// 0x00BBGGRR. kDefaultColour stands for the system's button-face colour as a
// background, and for "no fill" as a shape's fill colour.
using Colour = uint32_t;
inline constexpr Colour kDefaultColour = 0xFF000000u;

// A framebuffer pixel: 0x00RRGGBB, the layout of a 32-bit top-down DIB.
using Pixel = uint32_t;

constexpr Pixel to_pixel(Colour c) {
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

}  // namespace rt
