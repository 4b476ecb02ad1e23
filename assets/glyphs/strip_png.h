#pragma once
// Writes the glyph strip as an 8-bit palette PNG.
#include <cstdint>
#include <vector>

#include "assets/glyphs/glyph_font.h"

namespace glyphgen {

// The one colour of every glyph pixel: RGB(0, 96, 192).
inline constexpr uint8_t glyph_red = 0;
inline constexpr uint8_t glyph_green = 96;
inline constexpr uint8_t glyph_blue = 192;

// The PNG bytes of the grid: colour type 3, bit depth 8, not interlaced, a
// palette of three entries in the glyph colour (0 clear, 1 opaque, 2 band)
// with their alphas in tRNS, and no other ancillary chunk. Always the same
// bytes for the same grid (fixed compression and filter; no time stamp).
// Throws std::runtime_error for an alpha level outside the three.
std::vector<uint8_t> encode_strip_png(const AlphaGrid& grid);

}  // namespace glyphgen
