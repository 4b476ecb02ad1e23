/*
 * Describes a small window with six units, the common ground of the runtime tests. The event
 * tables bind each event to a handler number, make_units hangs the tables on the units, and
 * test_window joins the unit list with the window's settings. A fixture loads the result with a
 * Recorder as its sink, so a recorded number tells which unit and event it came from.
 */
#include "tests/runtime_fixture.h"

namespace {

using rt::EventBinding;
using rt::UnitDescription;
using rt::UnitKind;
namespace ev = rt::event;
namespace h = test_handler;

constexpr EventBinding window_events[] = {{ev::created, h::created}};
constexpr EventBinding stopped_tick_events[] = {{ev::tick, h::stopped_tick}};
constexpr EventBinding running_tick_events[] = {{ev::tick, h::running_tick}};
constexpr EventBinding picture_events[] = {{ev::left_button_down, h::picture_left_down},
                                           {ev::left_button_up, h::picture_left_up},
                                           {ev::double_click, h::picture_double_click},
                                           {ev::right_button_up, h::picture_right_up},
                                           {ev::mouse_wheel, h::picture_wheel}};
constexpr EventBinding dot_events[] = {{ev::feedback, h::dot_feedback}};
constexpr EventBinding frame_events[] = {{ev::left_button_up, h::frame_left_up}};

// Push order fixes the ids in test_unit, counted from 1: "box" is pushed third and is
// test_unit::box = 3. Inserting or moving a unit shifts those constants. Parents go by name and
// may come later, as "frame" does.
std::vector<UnitDescription> make_units() {
  std::vector<UnitDescription> units;
  units.push_back(rt::describe(UnitKind::TickUnit, "stopped", "window", {}, stopped_tick_events));
  units.push_back(rt::describe(UnitKind::TickUnit, "running", "frame", {}, running_tick_events));
  units.back().interval = 100;
  UnitDescription box = rt::describe(UnitKind::ShapeBox, "box", "frame", {8, 5, 16, 32});
  box.back_colour = 0x00FF00;
  box.line_style = 1;
  box.line_colour = 0x0000FF;
  box.fill_colour = 0xFFFFFF;
  units.push_back(box);
  // Wider than its box on purpose: 40 pixels in a box of 16, so tests can see the clipping at
  // window column 8 + 16 = 24.
  UnitDescription picture =
      rt::describe(UnitKind::PicBox, "picture", "box", {0, 2, 40, 28}, picture_events);
  picture.back_colour = 0x808080;
  units.push_back(picture);
  UnitDescription dot = rt::describe(UnitKind::Label, "dot", "frame", {2, 1, 4, 4}, dot_events);
  dot.back_colour = 0xFF0000;
  units.push_back(dot);
  UnitDescription frame =
      rt::describe(UnitKind::ShapeBox, "frame", "window", {0, 0, 200, 42}, frame_events);
  frame.back_colour = rt::kDefaultColour;
  frame.fill_colour = 0xFFFFFF;
  units.push_back(frame);
  return units;
}

const std::vector<UnitDescription> units = make_units();

}  // namespace

rt::WindowDescription test_window(bool drag_anywhere) {
  rt::WindowSettings w;
  w.name = "window";
  w.rect = {50, 50, 200, 42};
  w.always_on_top = true;
  w.show_in_taskbar = false;
  w.drag_anywhere = drag_anywhere;
  w.esc_closes = true;
  w.events = window_events;
  return {w, units};
}
