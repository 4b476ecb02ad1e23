#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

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

// A coordinate computed in 64 bits, brought back into 32 bits. Units may be
// placed anywhere a 32-bit property reaches; what lies beyond that range is
// far outside the window either way.
constexpr int32_t saturate(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Half-open rectangle: [left, left + width) x [top, top + height). Right and
// bottom are 64-bit, so no position or size overflows them.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;

  constexpr int64_t right() const { return int64_t{left} + width; }
  constexpr int64_t bottom() const { return int64_t{top} + height; }
  constexpr bool empty() const { return width <= 0 || height <= 0; }
  constexpr bool contains(Point p) const {
    return p.x >= left && p.x < right() && p.y >= top && p.y < bottom();
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The common part; it is never wider or taller than either rectangle, so it
// fits 32 bits.
constexpr Rect intersect(const Rect& a, const Rect& b) {
  const int64_t l = std::max<int64_t>(a.left, b.left);
  const int64_t t = std::max<int64_t>(a.top, b.top);
  const int64_t r = std::min(a.right(), b.right());
  const int64_t btm = std::min(a.bottom(), b.bottom());
  if (r <= l || btm <= t) return {};
  return {static_cast<int32_t>(l), static_cast<int32_t>(t), static_cast<int32_t>(r - l),
          static_cast<int32_t>(btm - t)};
}

// The smallest rectangle holding both; an empty one adds nothing.
constexpr Rect unite(const Rect& a, const Rect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int32_t l = std::min(a.left, b.left);
  const int32_t t = std::min(a.top, b.top);
  return {l, t, saturate(std::max(a.right(), b.right()) - l),
          saturate(std::max(a.bottom(), b.bottom()) - t)};
}

}  // namespace rt
