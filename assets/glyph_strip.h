#pragma once
// The glyph strip embedded in the program, and its format: one row of
// glyph_count glyphs of glyph_width x glyph_height pixels, side by side in
// glyph_alphabet order (glyph i in columns glyph_width * i onwards).
#include <cstdint>
#include <span>
#include <string_view>

namespace assets {

inline constexpr std::string_view glyph_alphabet = "ABC DEFGHIJKLMNOPQRSTUVWXYZ:0123456789";
inline constexpr int32_t glyph_count = static_cast<int32_t>(glyph_alphabet.size());
inline constexpr int32_t glyph_width = 16;
inline constexpr int32_t glyph_height = 28;
inline constexpr int32_t strip_width = glyph_width * glyph_count;

// The strip's PNG file.
std::span<const uint8_t> glyph_strip_png();

}  // namespace assets
