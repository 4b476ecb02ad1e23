#pragma once
// The glyph strip's design source: ASCII-art glyphs parsed into a grid of
// alpha levels, with the weak band derived from the strokes.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "assets/glyph_strip.h"

namespace glyphgen {

// The strip's format is the program's: one definition for both.
using assets::glyph_alphabet;
using assets::glyph_count;
using assets::glyph_height;
using assets::glyph_width;
using assets::strip_width;

// Rows 0 to body_height - 1 hold a glyph's body; the rows below it stay empty
// except for the tail of "Q".
inline constexpr int body_height = 26;

// The only alpha levels of the strip.
inline constexpr uint8_t alpha_clear = 0;
inline constexpr uint8_t alpha_band = 51;
inline constexpr uint8_t alpha_opaque = 255;

// strip_width x glyph_height alpha levels, glyph i in columns 16 i to 16 i + 15.
class AlphaGrid {
 public:
  uint8_t at(int x, int y) const { return levels_[index(x, y)]; }
  void set(int x, int y, uint8_t alpha) { levels_[index(x, y)] = alpha; }
  bool operator==(const AlphaGrid&) const = default;

 private:
  static size_t index(int x, int y) {
    return static_cast<size_t>(y) * strip_width + static_cast<size_t>(x);
  }
  std::vector<uint8_t> levels_ =
      std::vector<uint8_t>(static_cast<size_t>(strip_width) * glyph_height, alpha_clear);
};

// A malformed source; the message starts with "line N: ".
class GlyphSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the glyph source text (syntax described at the top of glyphs.txt)
// and adds the band. Throws GlyphSourceError.
AlphaGrid parse_glyph_source(std::string_view text);

}  // namespace glyphgen
