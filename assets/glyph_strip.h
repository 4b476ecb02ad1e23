#pragma once
#include <cstdint>
#include <span>

namespace assets {

// The glyph strip PNG, 38 glyphs of 16 x 28 in glyph_alphabet order.
std::span<const uint8_t> glyph_strip_png();

}  // namespace assets
