#pragma once
// Reads the counter's display back from a capture of its 200x42 window: the
// eight glyph cells by exact match against reference cell images, and the
// four status dots.
#include <array>
#include <map>
#include <optional>
#include <string>

#include "e2e/harness/image.h"

namespace e2e {

inline constexpr int kCellCount = 8;
inline constexpr int kCellWidth = 16;
inline constexpr int kCellHeight = 28;  // the glyph rows of a cell, window rows 7 to 34

// The area of cell n (1 to 8) in window coordinates.
Rect cell_area(int n);
// The area of status dot n (0 to 3, left to right: placement, mode,
// running, on top) in window coordinates.
Rect dot_area(int n);

class DisplayReader {
 public:
  // One 16x28 image per character the display can show.
  explicit DisplayReader(std::map<char, Image> cells);

  // The eight characters; a cell that matches no reference reads as '?'.
  std::string read_text(const Image& window) const;
  // Each dot's colour, or nothing where its 4x4 pixels are not one colour.
  std::array<std::optional<Pixel>, 4> read_dots(const Image& window) const;

 private:
  std::map<char, Image> cells_;
};

}  // namespace e2e
