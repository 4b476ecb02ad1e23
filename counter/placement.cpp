#include "counter/placement.h"

#include <array>
#include <string_view>

#include "assets/roles.h"

namespace counter {

namespace role = assets::role;
using rt::Property;

namespace {

// Where a placement puts the window's left edge...
enum class Across : uint8_t { left_edge, centre, right_edge };
// ... and its top edge: the line lies the task bar's height above the middle
// of the screen, at sh / 2 - tb.
enum class Down : uint8_t { top_edge, centre, top_on_line, middle_on_line };

struct Placement {
  Across across;
  Down down;
  rt::Colour dot;  // shown on the placement dot
};

constexpr std::array<Placement, 9> kPlacements = {{
    {Across::centre, Down::centre, 0x00FF0000},        // blue
    {Across::left_edge, Down::top_edge, 0x000000FF},   // red
    {Across::centre, Down::top_edge, 0x00000000},      // black
    {Across::right_edge, Down::top_edge, 0x0000FFFF},  // yellow
    {Across::right_edge, Down::middle_on_line, 0x00000000},
    {Across::right_edge, Down::top_on_line, 0x00FF0090},  // violet
    {Across::centre, Down::top_on_line, 0x00000000},
    {Across::left_edge, Down::top_on_line, 0x0000FF00},  // green
    {Across::left_edge, Down::middle_on_line, 0x00000000},
}};

constexpr rt::Colour kOnTopViolet = 0x00FF0090;
constexpr rt::Colour kNotOnTopYellow = 0x0000FFFF;

// The terms of the formulas, each asked when the formula needs it, as reals.
double screen_width(Program& program) {
  return static_cast<double>(program.form.screen_service().screen_width());
}

double screen_height(Program& program) {
  return static_cast<double>(program.form.screen_service().screen_height());
}

double window(Program& program, Property property) {
  return static_cast<double>(program.form.get(role::main_window, property));
}

void write_window(Program& program, Property property, int32_t value) {
  program.form.set(role::main_window, property, value);
}

void write_dot(Program& program, rt::Colour colour) {
  program.form.set(role::dot_placement, Property::back_colour, static_cast<int32_t>(colour));
}

int32_t left_of(Program& program, Across across) {
  if (across == Across::left_edge) return 0;
  const double sw = screen_width(program);
  const double w = window(program, Property::width);
  return rt::trunc_to_int(across == Across::centre ? sw / 2.0 - w / 2.0 : sw - w);
}

int32_t line(Program& program) {
  const double sh = screen_height(program);
  const double tb = static_cast<double>(taskbar_height(program));
  return rt::trunc_to_int(sh / 2.0 - tb);
}

void write_top(Program& program, Down down) {
  switch (down) {
    case Down::top_edge:
      write_window(program, Property::top, 0);
      return;
    case Down::centre: {
      const double sh = screen_height(program);
      const double h = window(program, Property::height);
      write_window(program, Property::top, rt::trunc_to_int(sh / 2.0 - h / 2.0));
      return;
    }
    case Down::top_on_line:
      write_window(program, Property::top, line(program));
      return;
    case Down::middle_on_line: {
      write_window(program, Property::top, line(program));
      // Then up by half its height from where the window now is.
      const double h = window(program, Property::height);
      const double t = window(program, Property::top);
      write_window(program, Property::top, rt::trunc_to_int(t - h / 2.0));
      return;
    }
  }
}

}  // namespace

void next_placement(Program& program) {
  int32_t& index = program.vars.placement_index;
  index += 1;
  if (index == 9) index = 0;
  const Placement& placement = kPlacements[static_cast<size_t>(index)];
  // Dragging is on only in the centred start placement: switched on after
  // the move back there, and off before the move away.
  if (index == 0) {
    write_dot(program, placement.dot);
    write_window(program, Property::left, left_of(program, placement.across));
    write_top(program, placement.down);
    write_window(program, Property::drag_anywhere, 1);
    return;
  }
  write_window(program, Property::drag_anywhere, 0);
  write_window(program, Property::left, left_of(program, placement.across));
  write_top(program, placement.down);
  write_dot(program, placement.dot);
}

int32_t taskbar_height(Program& program) {
  rt::winapi::APPBARDATA taskbar{};
  taskbar.cbSize = sizeof taskbar;
  // Not looked at: a failed query leaves the rectangle zero.
  program.form.screen_service().SHAppBarMessage(rt::winapi::kAbmGetTaskbarPos, taskbar);
  int32_t height = 0;
  query_display_mode(program, {.height = &height});
  return rt::trunc_to_int(static_cast<double>(height) - static_cast<double>(taskbar.rc.top));
}

void query_display_mode(Program& program, const DisplayModeQuery& query) {
  rt::ScreenService& screen = program.form.screen_service();
  rt::winapi::DISPLAY_DEVICEA device{};
  device.cb = sizeof device;
  const int32_t found =
      screen.EnumDisplayDevicesA(nullptr, static_cast<uint32_t>(query.device_index), device,
                                 rt::winapi::kEddGetDeviceInterfaceName);
  rt::winapi::DEVMODEA mode{};
  mode.dmSize = sizeof mode;
  mode.dmDriverExtra = 0;
  if (found != 0) {
    const rt::Text name =
        rt::to_text_bytes(std::string_view(device.DeviceName, sizeof device.DeviceName));
    // Not looked at: a failed query leaves the mode zero.
    screen.EnumDisplaySettingsA(text_data_pointer(name), rt::winapi::kEnumCurrentSettings, mode);
  }
  const auto low_16_bits = [](uint32_t field) { return static_cast<int32_t>(field & 0xFFFFu); };
  if (query.bits) *query.bits = low_16_bits(mode.dmBitsPerPel);
  if (query.width) *query.width = low_16_bits(mode.dmPelsWidth);
  if (query.height) *query.height = low_16_bits(mode.dmPelsHeight);
  if (query.refresh) *query.refresh = low_16_bits(mode.dmDisplayFrequency);
}

const char* text_data_pointer(const rt::Text& text) { return text.c_str(); }

void switch_always_on_top(Program& program) {
  // Only 0 and 1 are written; the on-top dot follows at the next status tick.
  const int32_t on_top = program.form.get(role::main_window, Property::always_on_top);
  write_window(program, Property::always_on_top, on_top != 0 ? 0 : 1);
}

void on_status_tick(Program& program) {
  const int32_t on_top = program.form.get(role::main_window, Property::always_on_top);
  program.form.set(role::dot_topmost, Property::back_colour,
                   static_cast<int32_t>(on_top != 0 ? kOnTopViolet : kNotOnTopYellow));
}

}  // namespace counter
