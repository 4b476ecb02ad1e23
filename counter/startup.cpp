/*
 * Loads the start window and, when its created event arrives, prepares the cells, the variables
 * and the hot keys.
 */
#include "counter/startup.h"

#include "assets/glyph_strip.h"
#include "assets/roles.h"
#include "assets/start_window.h"
#include "counter/display.h"
#include "counter/hotkeys.h"

namespace counter {

namespace role = assets::role;

namespace {
void empty_routine() {}
}  // namespace

int32_t startup_routine() {
  empty_routine();
  return 0;
}

void on_window_created(Program& program) {
  // Each picture box decodes the strip for itself.
  for (const rt::UnitId cell :
       {role::pic_colon_left, role::pic_colon_right, role::pic_minute_ones, role::pic_minute_tens,
        role::pic_second_tens, role::pic_second_ones, role::pic_hour_tens, role::pic_hour_ones}) {
    program.form.set_picture(cell, assets::glyph_strip_png());
  }
  show_text(program, kCreditText);
  Variables& v = program.vars;
  // Each intro tick adds 1 first, so the sixth tick reaches 1 and shows the first frame; the
  // credit text stays until then.
  v.intro_tick = -5;
  v.placement_index = 0;
  v.count_seconds = 0;
  // With 0 the first tick after a start counts at once, unlike after reset_count, which sets 1.
  v.colon_phase = 0;
  v.count_up_mode = 1;
  register_hotkeys(program);
}

void start(Program& program) {
  startup_routine();
  program.form.load(assets::start_window(), program);
}

}  // namespace counter
