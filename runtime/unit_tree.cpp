#include "runtime/unit_tree.h"

#include <algorithm>

namespace rt {

Rect UnitTree::absolute_rect(UnitId id) const {
  Rect r = units[id].rect;
  if (id == kWindow) return {0, 0, r.width, r.height};
  // Summed in 64 bits and brought back once, so that parents far away in
  // opposite directions still add up exactly.
  int64_t left = r.left;
  int64_t top = r.top;
  for (UnitId p = units[id].parent; p != kWindow; p = units[p].parent) {
    left += units[p].rect.left;
    top += units[p].rect.top;
  }
  r.left = saturate(left);
  r.top = saturate(top);
  return r;
}

Rect UnitTree::visible_rect(UnitId id) const {
  Rect r = absolute_rect(id);
  if (id == kWindow) return r;
  for (UnitId p = units[id].parent;; p = units[p].parent) {
    r = intersect(r, absolute_rect(p));
    if (p == kWindow) break;
  }
  return r;
}

namespace {

// The topmost drawn descendant of `parent` under p, if any.
UnitId hit_child(const UnitTree& tree, UnitId parent, Point p) {
  for (UnitId child : tree.units[parent].children) {
    if (!tree.units[child].drawn() || !tree.visible_rect(child).contains(p)) continue;
    const UnitId deeper = hit_child(tree, child, p);
    return deeper != kWindow ? deeper : child;
  }
  return kWindow;
}

}  // namespace

UnitId UnitTree::hit_test(Point p) const { return hit_child(*this, kWindow, p); }

void UnitTree::detach(UnitId id) { std::erase(units[units[id].parent].children, id); }

}  // namespace rt
