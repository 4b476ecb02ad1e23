#pragma once
// Screen pixels as the tests see them: 0x00RRGGBB, rows top-down, the same
// layout as the program's framebuffer.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using Pixel = uint32_t;

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

std::string to_string(const Rect& r);  // "200x42+860+519", as xwininfo writes it
std::string to_string(Pixel p);        // "#RRGGBB"

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;

  Image() = default;
  Image(int w, int h, Pixel fill = 0);
  Pixel at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
  Pixel& at(int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; }
  Image crop(const Rect& area) const;
  bool operator==(const Image&) const = default;
};

// The first differing pixel in reading order; nothing when the images are
// equal. Images of different sizes differ at (-1, -1).
std::optional<Point> first_difference(const Image& a, const Image& b);
int count_differences(const Image& a, const Image& b);

// Writes an 8-bit RGB PNG; throws on failure.
void save_png(const Image& image, const std::filesystem::path& path);

}  // namespace e2e
