/*
 * Describes the window and its units as compile-time data and returns a reference to it. Handler
 * numbers come from the enumeration in handlers.h, and event lists, unit builders and window
 * settings are combined into one constant. Units name their parents, and a parent may stand later
 * in the list than its child, as the frame does. A unit's position counted from 1 is its id in
 * roles.h, so entries cannot be reordered on their own.
 */
#include "assets/window_description.h"

#include <array>

#include "assets/handlers.h"
#include "runtime/event.h"

namespace assets {

namespace {

using rt::EventBinding;
using rt::UnitDescription;
using rt::UnitKind;
namespace ev = rt::event;

constexpr std::string_view kWindowName = "启动窗口";
constexpr std::string_view kFrameName = "外形框1";
constexpr rt::Colour kWhite = 0xFFFFFF;

// These arrays need names and static storage: the spans passed to the builders refer to them
// without copying the bindings.
constexpr EventBinding window_events[] = {{ev::created, on_window_created}};
constexpr EventBinding mode_banner_tick_events[] = {{ev::tick, on_mode_banner_tick}};
constexpr EventBinding count_tick_events[] = {{ev::tick, on_count_tick}};
constexpr EventBinding status_tick_events[] = {{ev::tick, on_status_tick}};
constexpr EventBinding intro_tick_events[] = {{ev::tick, on_intro_tick}};
constexpr EventBinding placement_dot_events[] = {{ev::feedback, on_hotkey}};

// The three mouse events of a digit cell's picture, bound to the handlers
// that follow `left_click` in the handler list.
constexpr std::array<EventBinding, 3> digit_events(Handler left_click) {
  // Adding to the enumerator gives an integer, hence the casts back to Handler. From
  // on_minute_tens_left_click, 12, the three bindings get 12, 13 and 14. The argument has to be a
  // left-click handler, since any other would shift the bindings to the wrong events or the next
  // digit.
  return {{{ev::left_button_up, left_click},
           {ev::right_button_up, static_cast<Handler>(left_click + 1)},
           {ev::mouse_wheel, static_cast<Handler>(left_click + 2)}}};
}
constexpr auto hour_tens_events = digit_events(on_hour_tens_left_click);
constexpr auto hour_ones_events = digit_events(on_hour_ones_left_click);
constexpr auto minute_tens_events = digit_events(on_minute_tens_left_click);
constexpr auto minute_ones_events = digit_events(on_minute_ones_left_click);
constexpr auto second_tens_events = digit_events(on_second_tens_left_click);
constexpr auto second_ones_events = digit_events(on_second_ones_left_click);

// Position and size hardly vary, so callers supply just the left, along with the interval: 0 for
// the first two units, 250 and 100 for the others.
constexpr UnitDescription tick_unit(std::string_view name, std::string_view parent, int32_t left,
                                    int32_t interval, std::span<const EventBinding> events) {
  UnitDescription u = rt::describe(UnitKind::TickUnit, name, parent, {left, 32, 26, 26}, events);
  u.interval = interval;
  return u;
}

// A plain white area of 16 x 32 that clips its cell picture.
constexpr UnitDescription cell_box(std::string_view name, int32_t left) {
  // Exactly one glyph wide, so a single glyph of the strip shows at a time. The last box, at 176,
  // ends at 192 and leaves the same margin of 8 as the first.
  UnitDescription u = rt::describe(UnitKind::ShapeBox, name, kFrameName, {left, 5, 16, 32});
  u.back_colour = kWhite;
  u.fill_colour = kWhite;
  return u;
}

// The picture box that carries the glyph strip; its left selects the glyph.
constexpr UnitDescription cell_picture(std::string_view name, std::string_view box,
                                       std::span<const EventBinding> events = {}) {
  // The picture starts with its left at 0, which puts glyph 0 in the box; moving it by -16 shows
  // the next one. The colon pictures use the empty default and so have no bindings.
  UnitDescription u = rt::describe(UnitKind::PicBox, name, box, {0, 2, 1400, 28}, events);
  u.back_colour = kWhite;
  return u;
}

constexpr UnitDescription status_dot(std::string_view name, int32_t left, rt::Colour colour,
                                     std::span<const EventBinding> events = {}) {
  // Dots are children of the frame, like the cell boxes, so their coordinates count from the
  // frame's corner.
  UnitDescription u = rt::describe(UnitKind::Label, name, kFrameName, {left, 1, 4, 4}, events);
  u.back_colour = colour;
  return u;
}

constexpr UnitDescription outer_frame() {
  // This is the parent that the cell boxes, the dots and two of the tick units refer to through
  // kFrameName. It starts at 0, 0, so positions inside it match positions in the window.
  UnitDescription u = rt::describe(UnitKind::ShapeBox, kFrameName, kWindowName, {0, 0, 200, 42});
  u.back_colour = rt::kDefaultColour;
  u.line_style = 1;
  u.line_width = 1;
  u.line_colour = 0xC06000;
  u.fill_colour = kWhite;
  return u;
}

// In description order, which is also the stacking order among siblings.
constexpr UnitDescription units[] = {
    tick_unit("模式计时器", kWindowName, 72, 0, mode_banner_tick_events),
    tick_unit("计时器", kWindowName, 104, 0, count_tick_events),
    tick_unit("状态时钟", kFrameName, 136, 250, status_tick_events),
    tick_unit("初始化时钟", kFrameName, 168, 100, intro_tick_events),
    cell_box("小时_框_十位", 8),
    cell_picture("图_小时_十位", "小时_框_十位", hour_tens_events),
    cell_box("小时_框_个位", 32),
    cell_picture("图_小时_个位", "小时_框_个位", hour_ones_events),
    cell_box("冒号L_框_", 56),
    cell_picture("图_冒号L_", "冒号L_框_"),
    cell_box("分_框_个位", 104),
    cell_picture("图_分_个位", "分_框_个位", minute_ones_events),
    cell_box("分_框_十位", 80),
    cell_picture("图_分_十位", "分_框_十位", minute_tens_events),
    cell_box("冒号R_框_", 128),
    cell_picture("图_冒号R_", "冒号R_框_"),
    cell_box("秒_框_十位", 152),
    cell_picture("图_秒_十位", "秒_框_十位", second_tens_events),
    cell_picture("图_秒_个位", "秒_框_个位", second_ones_events),
    cell_box("秒_框_个位", 176),
    status_dot("ZT_总在最前", 17, 0xFF0090),
    status_dot("ZT_计时", 12, 0x0000FF),
    status_dot("ZT_计时模式", 7, 0x00FF00),
    status_dot("ZT_位置", 2, 0xFF0000, placement_dot_events),
    outer_frame(),
};

constexpr rt::WindowSettings window_settings() {
  rt::WindowSettings w;
  w.name = kWindowName;
  // Width and height equal those of outer_frame, which therefore fills the window; resizing one
  // means resizing the other.
  w.rect = {50, 50, 200, 42};
  w.position_mode = rt::PositionMode::Centred;
  w.border = false;
  w.caption = "";
  w.back_colour = kWhite;
  w.always_on_top = true;
  w.show_in_taskbar = false;
  w.drag_anywhere = true;
  w.esc_closes = true;
  w.visible = true;
  w.events = window_events;
  return w;
}

// Being constexpr, the description is built before any code runs, so callers do not depend on
// initialization order.
constexpr rt::WindowDescription description{window_settings(), units};

}  // namespace

const rt::WindowDescription& window_description() { return description; }

}  // namespace assets
