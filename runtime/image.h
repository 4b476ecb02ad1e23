#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rt {

// A decoded picture: rows top-down, pixels 0xAARRGGBB with straight alpha.
struct Image {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;

  uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  friend bool operator==(const Image&, const Image&) = default;
};

// Decodes a PNG file held in memory; nothing when it cannot be decoded,
// whatever the bytes. Only IHDR, PLTE, tRNS, IDAT and IEND are read: gamma,
// chromaticity, background and text chunks are skipped unread.
std::optional<Image> decode_png(std::span<const uint8_t> bytes);

// The same decode, with the most heap memory it held at once: libpng's own
// blocks and the pixels.
struct MeasuredDecode {
  std::optional<Image> image;
  size_t peak_heap_bytes = 0;
};
MeasuredDecode decode_png_measured(std::span<const uint8_t> bytes);

}  // namespace rt
