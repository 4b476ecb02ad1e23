/*
 * Reads a captured counter window by exact pixel comparison: cells are cropped from fixed places
 * and looked up among reference images, dots reduced to one colour.
 */
#include "e2e/harness/display_reader.h"

#include <stdexcept>

namespace e2e {

// Cells count from 1: cell 1 starts at x 8, cell 8 at x 176.
Rect cell_area(int n) { return {8 + 24 * (n - 1), 7, kCellWidth, kCellHeight}; }

// Dots count from 0, unlike cells: dot 3 starts at x 17.
Rect dot_area(int n) { return {2 + 5 * n, 1, 4, 4}; }

DisplayReader::DisplayReader(std::map<char, Image> cells) : cells_(std::move(cells)) {
  for (const auto& [c, image] : cells_) {
    if (image.width != kCellWidth || image.height != kCellHeight) {
      throw std::invalid_argument(std::string("the reference image of '") + c + "' is not 16x28");
    }
  }
}

std::string DisplayReader::read_text(const Image& window) const {
  std::string text;
  for (int n = 1; n <= kCellCount; ++n) {
    const Image cell = window.crop(cell_area(n));
    // Kept when no reference matches, so the text still has one character per cell.
    char found = '?';
    for (const auto& [c, reference] : cells_) {
      if (cell == reference) {
        found = c;
        break;
      }
    }
    text += found;
  }
  return text;
}

std::array<std::optional<Pixel>, 4> DisplayReader::read_dots(const Image& window) const {
  std::array<std::optional<Pixel>, 4> dots;
  for (int n = 0; n < 4; ++n) {
    const Image dot = window.crop(dot_area(n));
    bool uniform = true;
    for (Pixel p : dot.pixels) uniform = uniform && p == dot.pixels.front();
    // A dot of mixed colours stays empty.
    if (uniform) dots[static_cast<size_t>(n)] = dot.pixels.front();
  }
  return dots;
}

}  // namespace e2e
