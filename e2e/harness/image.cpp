/*
 * Compares, crops and describes images whose pixels lie row after row in one vector. Both
 * comparison functions look at the sizes first, since the pixel loops index the second image with
 * the bounds of the first.
 */
#include "e2e/harness/image.h"

#include <cstdio>
#include <stdexcept>

namespace e2e {

std::string to_string(const Rect& r) {
  // The sign is written apart from the number so that zero and positive offsets still get one: -5
  // gives "-5", 0 gives "+0".
  auto signed_text = [](int v) { return (v < 0 ? "-" : "+") + std::to_string(v < 0 ? -v : v); };
  return std::to_string(r.width) + "x" + std::to_string(r.height) + signed_text(r.x) +
         signed_text(r.y);
}

std::string to_string(Pixel p) {
  // Room for '#', six hex digits and the closing null; the mask below keeps a set top byte from
  // making it longer.
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", p & 0xFFFFFFu);
  return text;
}

Image::Image(int w, int h, Pixel fill)
    : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}

Image Image::crop(const Rect& area) const {
  // An area may end exactly on the border: x 184 with width 16 fits an image 200 wide, x 185
  // throws.
  if (area.x < 0 || area.y < 0 || area.x + area.width > width || area.y + area.height > height) {
    throw std::out_of_range("crop " + to_string(area) + " outside an image of " +
                            std::to_string(width) + "x" + std::to_string(height));
  }
  Image result(area.width, area.height);
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x) result.at(x, y) = at(area.x + x, area.y + y);
  return result;
}

std::optional<Point> first_difference(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) return Point{-1, -1};
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.at(x, y) != b.at(x, y)) return Point{x, y};
  return std::nullopt;
}

int count_differences(const Image& a, const Image& b) {
  // -1 keeps a size mismatch apart from 0, which means equal images.
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
  return n;
}

}  // namespace e2e
