#include "counter/time_value.h"

#include "counter/display.h"

namespace counter {

namespace {

// The last two characters of "0" and the number's digits.
rt::Text two_digits(const rt::Text& digits) { return rt::text_right("0" + digits, 2); }

// A pair of cells read as a number: leading blanks skipped, then the digits
// up to the first other character; none gives 0.
int32_t pair_value(Program& program, int first_cell) {
  return rt::to_integer(cell_character(program, first_cell) +
                        cell_character(program, first_cell + 1));
}

}  // namespace

rt::Text time_text(int32_t seconds, std::string_view separator) {
  const double s = seconds;
  const int32_t h = rt::floor_to_int(s / 3600.0);
  const int32_t m = rt::floor_to_int((s - h * 3600.0) / 60.0);
  const double r = s - rt::floor_to_int(s / 60.0) * 60.0;
  rt::Text text = two_digits(rt::to_text(h));
  text += separator;
  text += two_digits(rt::to_text(m));
  text += separator;
  text += two_digits(rt::to_text(r));
  return text;
}

int32_t displayed_seconds(Program& program) {
  const int32_t hours = pair_value(program, 1);
  const int32_t minutes = pair_value(program, 4);
  const int32_t secs = pair_value(program, 7);
  return rt::trunc_to_int(hours * 3600.0 + minutes * 60.0 + secs);
}

}  // namespace counter
