#include "counter/intro.h"

#include <array>
#include <string_view>

#include "assets/roles.h"
#include "counter/display.h"

namespace counter {

namespace {

constexpr std::string_view kInitOk = "init :ok";
constexpr int32_t kLastFrame = 16;

// The text each value of the step counter shows; the first five ticks (-4
// to 0) show nothing new, and frames 12 to 15 show one and the same text.
constexpr std::array<std::string_view, kLastFrame + 1> kFrames = {
    "",         "ivelnoxa", "inelnoxa", "inilnoxa", "initnoxa", "init oxa",
    "init  xa", "init   a", "init",     "init ",    "init :",   "init :o",
    kInitOk,    kInitOk,    kInitOk,    kInitOk,    "F6 START"};

}  // namespace

void on_intro_tick(Program& program) {
  Variables& v = program.vars;
  v.intro_tick += 1;
  if (v.intro_tick >= 1 && v.intro_tick <= kLastFrame) {
    show_text(program, kFrames[static_cast<size_t>(v.intro_tick)]);
  }
  if (v.intro_tick == kLastFrame) {
    program.form.set(assets::role::intro_tick_unit, rt::Property::interval, 0);
    program.form.destroy_unit(assets::role::intro_tick_unit);
  }
}

}  // namespace counter
