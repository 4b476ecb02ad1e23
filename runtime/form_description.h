#pragma once
// The window and its units as data, from which the form runtime builds the
// start window.
#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/colour.h"
#include "runtime/geometry.h"

namespace rt {

enum class UnitKind : uint8_t { Window, PicBox, ShapeBox, Label, TickUnit };

struct EventBinding {
  int32_t event;
  int32_t handler;
};

// How a unit looks and behaves: its place and its kind's settings, each kind
// reading the ones that belong to it. The description gives the stored
// values; the runtime's unit holds the current ones.
struct UnitLook {
  Rect rect;  // relative to the parent's client area
  Colour back_colour = 0xFFFFFF;
  // ShapeBox
  int32_t shape = 0;       // 0 rectangle
  int32_t line_style = 0;  // 0 none, 1 solid, drawn inside the area
  int32_t line_width = 1;
  Colour line_colour = 0;
  Colour fill_colour = kDefaultColour;
  // tick unit
  int32_t interval = 0;
};

struct UnitDescription : UnitLook {
  UnitKind kind = UnitKind::ShapeBox;
  std::string_view name;
  std::string_view parent;  // name of the window or of another unit
  std::span<const EventBinding> events;
};

// A unit of the given kind, place and events, all else at its defaults.
constexpr UnitDescription describe(UnitKind kind, std::string_view name, std::string_view parent,
                                   Rect rect, std::span<const EventBinding> events = {}) {
  UnitDescription u;
  u.kind = kind;
  u.name = name;
  u.parent = parent;
  u.rect = rect;
  u.events = events;
  return u;
}

enum class PositionMode : uint8_t { Stored, Centred };

struct WindowSettings {
  std::string_view name;
  Rect rect;  // stored position and outer size
  PositionMode position_mode = PositionMode::Centred;
  bool border = false;
  std::string_view caption;
  Colour back_colour = 0xFFFFFF;
  bool always_on_top = false;
  bool show_in_taskbar = true;
  bool drag_anywhere = false;
  bool esc_closes = false;
  bool visible = true;
  std::span<const EventBinding> events;
};

struct WindowDescription {
  WindowSettings window;
  std::span<const UnitDescription> units;
};

}  // namespace rt
