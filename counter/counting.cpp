/*
 * Advances the counted seconds on alternate ticks and redraws the display through show_text, with
 * colon_phase carrying the alternation from one tick to the next.
 */
#include "counter/counting.h"

#include "assets/roles.h"
#include "counter/display.h"
#include "counter/time_value.h"

namespace counter {

void on_count_tick(Program& program) {
  Variables& v = program.vars;
  if (v.colon_phase != 0) {
    v.colon_phase = 0;
    show_text(program, time_text(v.count_seconds, " "));
    return;
  }
  v.colon_phase = 1;
  if (v.count_up_mode != 0) {
    v.count_seconds += 1;
  } else {
    v.count_seconds -= 1;
  }
  // A count that reaches either end stays there, ticking on.
  if (v.count_seconds > kMaxSeconds) v.count_seconds = kMaxSeconds;
  // Counting down from 0 gives -1, which is put back to 0 before time_text sees it.
  if (v.count_seconds < 0) v.count_seconds = 0;
  show_text(program, time_text(v.count_seconds, ":"));
}

void on_mode_banner_tick(Program& program) {
  show_text(program, "00:00:00");
  // Interval 0 stops this tick unit until switch_mode sets it again.
  program.form.set(assets::role::mode_banner_tick_unit, rt::Property::interval, 0);
}

}  // namespace counter
