#pragma once
#include <algorithm>
#include <cstdint>

namespace rt {

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Half-open rectangle: [left, left + width) x [top, top + height).
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;

  int32_t right() const { return left + width; }
  int32_t bottom() const { return top + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  bool contains(Point p) const {
    return p.x >= left && p.x < right() && p.y >= top && p.y < bottom();
  }
  Rect offset(int32_t dx, int32_t dy) const { return {left + dx, top + dy, width, height}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect intersect(const Rect& a, const Rect& b) {
  const int32_t l = std::max(a.left, b.left);
  const int32_t t = std::max(a.top, b.top);
  const int32_t r = std::min(a.right(), b.right());
  const int32_t btm = std::min(a.bottom(), b.bottom());
  if (r <= l || btm <= t) return {};
  return {l, t, r - l, btm - t};
}

// The smallest rectangle holding both; an empty one adds nothing.
inline Rect unite(const Rect& a, const Rect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int32_t l = std::min(a.left, b.left);
  const int32_t t = std::min(a.top, b.top);
  return {l, t, std::max(a.right(), b.right()) - l, std::max(a.bottom(), b.bottom()) - t};
}

}  // namespace rt
