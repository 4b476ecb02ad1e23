#pragma once
// The window and its units as the form runtime holds them: properties,
// parent links and stacking, and where each lies in the window.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/event.h"
#include "runtime/geometry.h"
#include "runtime/image.h"
#include "runtime/form_description.h"

namespace rt {

struct Unit : UnitLook {
  UnitKind kind = UnitKind::Window;
  std::string name;
  UnitId parent = kWindow;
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
