#include "counter/hotkeys.h"

#include "assets/roles.h"
#include "counter/display.h"
#include "counter/time_value.h"

namespace counter {

namespace role = assets::role;
using rt::Property;

namespace {

void set_colour(Program& program, rt::UnitId dot, rt::Colour colour) {
  program.form.set(dot, Property::back_colour, static_cast<int32_t>(colour));
}

void set_interval(Program& program, rt::UnitId tick_unit, int32_t interval) {
  program.form.set(tick_unit, Property::interval, interval);
}

}  // namespace

void register_hotkeys(Program& program) {
  // The ids are not kept: on_hotkey compares with the table's.
  for (const HotkeyRow& row : kHotkeys) {
    program.form.hotkeys().register_hotkey(program.form.window_handle(role::main_window),
                                           program.form.window_handle(role::dot_placement), 0,
                                           row.virtual_key);
  }
}

void on_hotkey(Program& program, int32_t id, int32_t) {
  // Every row's test on its own, in table order: a match does not end the
  // tests of the rows after it.
  for (const HotkeyRow& row : kHotkeys) {
    if (row.command && id == row.id) row.command(program);
  }
}

void reset_count(Program& program) {
  show_text(program, "00:00:00");
  program.vars.count_seconds = 0;
  program.vars.colon_phase = 1;  // the first tick after the next start only blanks the colons
  set_interval(program, role::count_tick_unit, 0);
  set_colour(program, role::dot_running, kRunningRed);
}

void start_stop_count(Program& program) {
  Variables& v = program.vars;
  if (program.form.get(role::count_tick_unit, Property::interval) == 0) {
    // A count-down starts from the time on the digit cells; a count-up goes
    // on from where it stopped.
    if (v.count_up_mode == 0) v.count_seconds = displayed_seconds(program);
    set_interval(program, role::count_tick_unit, kCountInterval);
    set_colour(program, role::dot_running, kRunningGreen);
    return;
  }
  set_interval(program, role::count_tick_unit, 0);
  show_text(program, time_text(v.count_seconds, ":"));
  set_colour(program, role::dot_running, kRunningBlack);
}

void switch_mode(Program& program) {
  Variables& v = program.vars;
  if (v.count_up_mode != 0) {
    v.count_up_mode = 0;
    v.count_seconds = 0;
    show_text(program, "MOD : D ");
    set_colour(program, role::dot_mode, kCountDownPink);
    set_interval(program, role::mode_banner_tick_unit, kBannerInterval);
    set_interval(program, role::count_tick_unit, 0);
    return;
  }
  v.count_up_mode = 1;
  v.count_seconds = 0;
  set_interval(program, role::count_tick_unit, 0);
  show_text(program, "MOD : P ");
  set_colour(program, role::dot_mode, kCountUpGreen);
  set_interval(program, role::mode_banner_tick_unit, kBannerInterval);
}

}  // namespace counter
