#include "counter/digit_editor.h"

#include <string_view>

#include "assets/roles.h"
#include "counter/display.h"
#include "runtime/text.h"

namespace counter {

namespace {

struct DigitCell {
  std::string_view digits;  // the digits the cell may show
  double largest;           // its largest digit, where an up-step wraps to "0"
  std::string_view down_wrap;  // what a down-step from 0 gives
};

// The tens of minutes and of seconds count 0 to 5, every other digit 0 to 9.
constexpr DigitCell kDecimal{"0123456789", 9.0, "9"};
constexpr DigitCell kSixty{"012345", 5.0, "5"};

constexpr DigitCell digit_cell(int32_t cell) { return cell == 4 || cell == 7 ? kSixty : kDecimal; }

// The tolerance of the wrap tests: the 64-bit real nearest to 1e-7.
constexpr double kTolerance = 1e-07;

rt::Text last_character(const rt::Text& text) { return rt::text_right(text, 1); }

}  // namespace

void step_digit(Program& program, int32_t cell, int32_t step) {
  // The mode first: the count tick unit is only asked in count-down mode.
  if (program.vars.count_up_mode != 0) return;
  if (program.form.get(assets::role::count_tick_unit, rt::Property::interval) != 0) return;

  const DigitCell digits = digit_cell(cell);
  const rt::Text shown = cell_character(program, cell);
  rt::Text next = "0";  // for anything but one of the cell's digits
  if (rt::find_text(digits.digits, shown) != -1) {
    const double d = rt::to_integer(shown);
    if (step > 0) {
      next = (d + 1.0) - digits.largest > kTolerance ? "0" : last_character(rt::to_text(d + 1.0));
    } else {
      next = d - 1.0 < -kTolerance ? rt::Text(digits.down_wrap)
                                   : last_character(rt::to_text(d - 1.0));
    }
  }
  // The display as it is, with this one cell's character replaced.
  const rt::Text edited = rt::text_left(display_text(program), cell - 1) + next +
                          rt::text_right(display_text(program), 8 - cell);
  show_text(program, edited);
}

}  // namespace counter
