/*
 * Repaints one rectangle of a framebuffer from the unit tree, in software. The entry point at the
 * end cuts the requested area to the buffer, then painting recurses from the window down, each
 * unit covering its own background before its children go over it. Each level narrows the clip it
 * was given and hands the result on, so the pixel loops do no bounds checks of their own.
 */
#include "runtime/renderer.h"

namespace rt {

// Discards the old picture: every pixel becomes 0, so the whole area needs painting again
// afterwards.
void Framebuffer::resize(Size size) {
  width = size.width;
  height = size.height;
  pixels.assign(static_cast<size_t>(width) * height, 0);
}

namespace {

// The area shrunk by n pixels on every side.
Rect inset(const Rect& area, int32_t n) {
  // A large n gives a zero or negative size, which Rect counts as empty.
  return {saturate(int64_t{area.left} + n), saturate(int64_t{area.top} + n),
          saturate(int64_t{area.width} - 2 * int64_t{n}), saturate(int64_t{area.height} - 2 * int64_t{n})};
}

struct Painter {
  Framebuffer& fb;
  Colour button_face;

  Pixel solid(Colour c) const { return to_pixel(c == kDefaultColour ? button_face : c); }

  // Writes unchecked, so the area must already lie inside the framebuffer.
  void fill(const Rect& area, Pixel p) const {
    for (int32_t y = area.top; y < area.bottom(); ++y) {
      Pixel* row = &fb.pixels[static_cast<size_t>(y) * fb.width];
      for (int32_t x = area.left; x < area.right(); ++x) row[x] = p;
    }
  }

  // Source over destination by the source's straight alpha, per channel.
  static Pixel blend(Pixel dst, uint32_t src_argb) {
    const uint32_t a = src_argb >> 24;
    if (a == 255) return src_argb & 0xFFFFFFu;
    if (a == 0) return dst;
    Pixel out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      const uint32_t s = (src_argb >> shift) & 0xFFu;
      const uint32_t d = (dst >> shift) & 0xFFu;
      // Adding 127 rounds to nearest: s 200, a 128, d 100 gives 38427 / 255 = 150.
      out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
    }
    return out;
  }

  void picture(const Image& image, Point origin, const Rect& clip) const {
    const Rect area = intersect(clip, {origin.x, origin.y, image.width, image.height});
    for (int32_t y = area.top; y < area.bottom(); ++y) {
      Pixel* row = &fb.pixels[static_cast<size_t>(y) * fb.width];
      for (int32_t x = area.left; x < area.right(); ++x) {
        // The intersection with the image's rectangle keeps both offsets within the image.
        row[x] = blend(row[x], image.at(x - origin.x, y - origin.y));
      }
    }
  }

  // A one-pixel outline drawn inside the area.
  void outline(const Rect& area, const Rect& clip, Pixel p) const {
    fill(intersect(clip, {area.left, area.top, area.width, 1}), p);
    fill(intersect(clip, {area.left, saturate(area.bottom() - 1), area.width, 1}), p);
    fill(intersect(clip, {area.left, area.top, 1, area.height}), p);
    fill(intersect(clip, {saturate(area.right() - 1), area.top, 1, area.height}), p);
  }

  void shape(const Unit& u, const Rect& area, const Rect& clip) const {
    fill(clip, solid(u.back_colour));
    Rect interior = area;
    if (u.line_style != 0 && u.line_width > 0) {
      // Stops once nothing is left to outline, however large the width: a 10x4 area with width 5
      // gets two rings, 10x4 and 8x2. The interior then has height -6, so no fill is drawn.
      for (int32_t i = 0; i < u.line_width && !inset(area, i).empty(); ++i) {
        outline(inset(area, i), clip, to_pixel(u.line_colour));
      }
      interior = inset(area, u.line_width);
    }
    if (u.fill_colour != kDefaultColour) fill(intersect(clip, interior), to_pixel(u.fill_colour));
  }

  void unit(const UnitTree& tree, UnitId id, const Rect& area) const {
    const Unit& u = tree.units[id];
    const Rect clip = intersect(area, tree.visible_rect(id));
    if (clip.empty()) return;
    const Rect own = tree.absolute_rect(id);
    switch (u.kind) {
      case UnitKind::Window:
      case UnitKind::Label:
        fill(clip, solid(u.back_colour));
        break;
      case UnitKind::ShapeBox:
        shape(u, own, clip);
        break;
      case UnitKind::PicBox:
        fill(clip, solid(u.back_colour));
        if (u.picture) picture(*u.picture, {own.left, own.top}, clip);
        break;
      case UnitKind::TickUnit:
        return;
    }
    // Children bottom to top: the first in the list is on top.
    for (auto it = u.children.rbegin(); it != u.children.rend(); ++it) {
      // Passing the clip, not the requested area, keeps a child inside what its parent may paint.
      if (tree.units[*it].drawn()) unit(tree, *it, clip);
    }
  }
};

}  // namespace

void render(const UnitTree& tree, const Rect& area, Colour button_face, Framebuffer& fb) {
  const Rect clip = intersect(area, {0, 0, fb.width, fb.height});
  if (clip.empty() || tree.units.empty()) return;
  Painter{fb, button_face}.unit(tree, kWindow, clip);
}

}  // namespace rt
