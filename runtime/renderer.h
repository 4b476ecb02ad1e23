#pragma once
// The software renderer shared by the real window and the tests: composites
// the unit tree into a framebuffer of window pixels.
#include <vector>

#include "runtime/colour.h"
#include "runtime/geometry.h"
#include "runtime/unit_tree.h"

namespace rt {

struct Framebuffer {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<Pixel> pixels;  // rows top-down, 0x00RRGGBB

  Pixel at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  void resize(Size size);
};

// Repaints the pixels of `area` from the tree. `button_face` stands for
// backgrounds left at kDefaultColour.
void render(const UnitTree& tree, const Rect& area, Colour button_face, Framebuffer& fb);

}  // namespace rt
