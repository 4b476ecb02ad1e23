/*
 * Assembles a constant description of the window and its units at compile time and hands out a
 * reference to it. Event arrays come first, small builders then fill in what units of one kind
 * share, and the units array lists the results, linked to their parents by name. Static asserts
 * tie each entry's position to its constant in roles.h, so adding, removing or moving an entry
 * stops the build until both sides agree.
 */
#include "assets/start_window.h"

#include <array>
#include <iterator>

#include "assets/handler_ids.h"
#include "assets/roles.h"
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

// The event lists are named constants because the builders below take them as spans, which own
// nothing: the arrays have to last as long as the description.
constexpr EventBinding window_events[] = {{ev::created, on_window_created}};
constexpr EventBinding mode_banner_tick_events[] = {{ev::tick, on_mode_banner_tick}};
constexpr EventBinding count_tick_events[] = {{ev::tick, on_count_tick}};
constexpr EventBinding status_tick_events[] = {{ev::tick, on_status_tick}};
constexpr EventBinding intro_tick_events[] = {{ev::tick, on_intro_tick}};
constexpr EventBinding placement_dot_events[] = {{ev::feedback, on_hotkey}};

// The three mouse events of a digit cell's picture, bound to that cell's
// handlers.
constexpr std::array<EventBinding, kDigitEventCount> digit_events(int32_t cell) {
  // The numbers are computed from cell and event. Cell 4 is at slot 2 of kDigitCells, so its left
  // click is 6 + 2 * 3 = 12, its right click 13 and its wheel 14.
  return {{{ev::left_button_up, digit_handler(cell, DigitEvent::left_click)},
           {ev::right_button_up, digit_handler(cell, DigitEvent::right_click)},
           {ev::mouse_wheel, digit_handler(cell, DigitEvent::wheel)}}};
}
// Cells 3 and 6 are the colons and are left out; digit_handler would return -1 for them.
constexpr auto hour_tens_events = digit_events(1);
constexpr auto hour_ones_events = digit_events(2);
constexpr auto minute_tens_events = digit_events(4);
constexpr auto minute_ones_events = digit_events(5);
constexpr auto second_tens_events = digit_events(7);
constexpr auto second_ones_events = digit_events(8);

// The parent is a parameter because two of these units belong to the window and two to the frame.
constexpr UnitDescription tick_unit(std::string_view name, std::string_view parent, int32_t left,
                                    int32_t interval, std::span<const EventBinding> events) {
  UnitDescription u = rt::describe(UnitKind::TickUnit, name, parent, {left, 32, 26, 26}, events);
  u.interval = interval;
  return u;
}

// A plain white area of 16 x 32 that clips its cell picture.
constexpr UnitDescription cell_box(std::string_view name, int32_t left) {
  // The boxes are 24 apart, 16 of width and 8 of gap, so cell k of 1 to 8 has its left at 8 + 24 *
  // (k - 1): cell 4, the minutes' tens, is at 80.
  UnitDescription u = rt::describe(UnitKind::ShapeBox, name, kFrameName, {left, 5, 16, 32});
  u.back_colour = kWhite;
  u.fill_colour = kWhite;
  return u;
}

// The picture box that carries the glyph strip; its left selects the glyph.
constexpr UnitDescription cell_picture(std::string_view name, std::string_view box,
                                       std::span<const EventBinding> events = {}) {
  // A top of 2 centres the 28 rows of the strip in the 32-high box. Glyph i starts at column 16 *
  // i of the strip, so a left of -64 brings glyph 4, "D", into view.
  UnitDescription u = rt::describe(UnitKind::PicBox, name, box, {0, 2, 1400, 28}, events);
  u.back_colour = kWhite;
  return u;
}

// The dots are 4 wide and placed 5 apart, from 2 to 17. They cover rows 1 to 4, ending just above
// the cell boxes, which start at 5.
constexpr UnitDescription status_dot(std::string_view name, int32_t left, rt::Colour colour,
                                     std::span<const EventBinding> events = {}) {
  UnitDescription u = rt::describe(UnitKind::Label, name, kFrameName, {left, 1, 4, 4}, events);
  u.back_colour = colour;
  return u;
}

constexpr UnitDescription outer_frame() {
  UnitDescription u = rt::describe(UnitKind::ShapeBox, kFrameName, kWindowName, {0, 0, 200, 42});
  u.back_colour = rt::kDefaultColour;
  // The frame's line belongs to a unit as large as the window, whose own border is switched off.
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

// A unit's id is its place in the description (the window is 0): the roles
// the program names its units by must match the names listed here.
constexpr rt::UnitId id_of(std::string_view name) {
  for (size_t i = 0; i < std::size(units); ++i) {
    // The window holds id 0, hence the plus one: "计时器" at index 1 is unit 2. An unknown name gives
    // -1, which no role has, so a misspelling fails the asserts below.
    if (units[i].name == name) return static_cast<rt::UnitId>(i + 1);
  }
  return -1;
}
// The 25 asserts that follow name 25 different ids, so together with this count they also prove
// that no name is listed twice. That matters because id_of stops at the first match.
static_assert(std::size(units) == 25);
static_assert(role::mode_banner_tick_unit == id_of("模式计时器"));
static_assert(role::count_tick_unit == id_of("计时器"));
static_assert(role::status_tick_unit == id_of("状态时钟"));
static_assert(role::intro_tick_unit == id_of("初始化时钟"));
static_assert(role::box_hour_tens == id_of("小时_框_十位"));
static_assert(role::pic_hour_tens == id_of("图_小时_十位"));
static_assert(role::box_hour_ones == id_of("小时_框_个位"));
static_assert(role::pic_hour_ones == id_of("图_小时_个位"));
static_assert(role::box_colon_left == id_of("冒号L_框_"));
static_assert(role::pic_colon_left == id_of("图_冒号L_"));
static_assert(role::box_minute_ones == id_of("分_框_个位"));
static_assert(role::pic_minute_ones == id_of("图_分_个位"));
static_assert(role::box_minute_tens == id_of("分_框_十位"));
static_assert(role::pic_minute_tens == id_of("图_分_十位"));
static_assert(role::box_colon_right == id_of("冒号R_框_"));
static_assert(role::pic_colon_right == id_of("图_冒号R_"));
static_assert(role::box_second_tens == id_of("秒_框_十位"));
static_assert(role::pic_second_tens == id_of("图_秒_十位"));
static_assert(role::pic_second_ones == id_of("图_秒_个位"));
static_assert(role::box_second_ones == id_of("秒_框_个位"));
static_assert(role::dot_topmost == id_of("ZT_总在最前"));
static_assert(role::dot_running == id_of("ZT_计时"));
static_assert(role::dot_mode == id_of("ZT_计时模式"));
static_assert(role::dot_placement == id_of("ZT_位置"));
static_assert(role::outer_frame == id_of(kFrameName));

constexpr rt::WindowSettings window_settings() {
  rt::WindowSettings w;
  w.name = kWindowName;
  // The size repeats that of outer_frame, so the two need to be changed together.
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

constexpr rt::WindowDescription description{window_settings(), units};

}  // namespace

// The reference is to a constant with static storage, so it stays valid for the whole run.
const rt::WindowDescription& start_window() { return description; }

}  // namespace assets
