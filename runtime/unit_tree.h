#pragma once
// The window and its units as the form runtime holds them: properties,
// parent links and stacking, and where each lies in the window.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "event.h"
#include "geometry.h"
#include "image.h"
#include "window_description.h"

namespace rt {

struct Unit {
  UnitKind kind = UnitKind::Window;
  std::string name;
  UnitId parent = kWindow;
  Rect rect;  // relative to the parent's client area
  Colour back_colour = 0xFFFFFF;
  int32_t shape = 0;
  int32_t line_style = 0;
  int32_t line_width = 1;
  Colour line_colour = 0;
  Colour fill_colour = kDefaultColour;
  int32_t interval = 0;
  std::shared_ptr<const Image> picture;  // shared by units showing the same image
  std::span<const EventBinding> events;
  std::vector<UnitId> children;  // stacking order, the first on top
  bool destroyed = false;

  bool drawn() const { return !destroyed && kind != UnitKind::TickUnit; }
};

class UnitTree {
 public:
  // units[0] is the window; its rect is its client area, at (0, 0).
  std::vector<Unit> units;

  bool valid(UnitId id) const {
    return id >= 0 && static_cast<size_t>(id) < units.size() && !units[id].destroyed;
  }
  // The unit's area in window pixels.
  Rect absolute_rect(UnitId id) const;
  // The part of that area not clipped away by its ancestors.
  Rect visible_rect(UnitId id) const;
  // The topmost drawn unit under a point of the window, or kWindow.
  UnitId hit_test(Point p) const;
  // Removes a unit from its parent's children.
  void detach(UnitId id);
};

}  // namespace rt
