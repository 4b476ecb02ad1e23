/*
 * Converts the alpha grid to palette indices and lets libpng encode them into a byte vector in
 * memory. The conversion runs to its end before libpng starts, so an unknown alpha level throws
 * without a libpng call on the stack. Failures inside libpng come back as false from write_png and
 * become an exception in encode_strip_png.
 */
#include "assets/glyphs/strip_png.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <stdexcept>
#include <string>

namespace glyphgen {

namespace {

// The position is the pixel value stored in the PNG: alpha 51 becomes index 2. The same array is
// written as tRNS, so indices and transparency stay in step.
constexpr std::array<uint8_t, 3> palette_alpha{alpha_clear, alpha_opaque, alpha_band};

uint8_t palette_index(uint8_t alpha) {
  for (size_t i = 0; i < palette_alpha.size(); ++i) {
    if (palette_alpha[i] == alpha) return static_cast<uint8_t>(i);
  }
  throw std::runtime_error("alpha level " + std::to_string(alpha) + " has no palette entry");
}

void append_bytes(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

// The vector needs no flushing, but passing null would select libpng's default flush, which treats
// the io pointer as a FILE.
void flush_nothing(png_structp) {}

// Only plain C objects live between setjmp and a possible longjmp out of
// libpng; `out` and `indices` belong to the caller.
bool write_png(const std::vector<uint8_t>& indices, std::vector<uint8_t>& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // With no error handler of its own, libpng reports errors by jumping back here. Neither png nor
  // info changes after this point, so both are still valid for the cleanup. The bytes gathered so
  // far stay in out, and the caller discards them by throwing.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, append_bytes, flush_nothing);
  png_set_IHDR(png, info, strip_width, glyph_height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::array<png_color, palette_alpha.size()> palette{};
  // The three entries share one colour and differ only in their alpha.
  palette.fill(png_color{glyph_red, glyph_green, glyph_blue});
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_set_tRNS(png, info, palette_alpha.data(), static_cast<int>(palette_alpha.size()), nullptr);
  // Fixed settings so that the same grid always gives the same bytes.
  png_set_compression_level(png, 9);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  for (int y = 0; y < glyph_height; ++y) {
    // At 8 bits a pixel is one byte, so row y starts strip_width * y bytes in.
    png_write_row(png, indices.data() + static_cast<size_t>(y) * strip_width);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<uint8_t> encode_strip_png(const AlphaGrid& grid) {
  std::vector<uint8_t> indices(static_cast<size_t>(strip_width) * glyph_height);
  for (int y = 0; y < glyph_height; ++y) {
    for (int x = 0; x < strip_width; ++x) {
      indices[static_cast<size_t>(y) * strip_width + static_cast<size_t>(x)] =
          palette_index(grid.at(x, y));
    }
  }
  std::vector<uint8_t> out;
  if (!write_png(indices, out)) throw std::runtime_error("libpng could not write the glyph strip");
  return out;
}

}  // namespace glyphgen
