/*
 * Turns characters into picture offsets and offsets back into characters. show_text writes the
 * offsets that glyph_offset works out, and cell_character inverts the same sum, so both must use
 * one alphabet and one glyph width.
 */
#include "counter/display.h"

#include <array>

#include "assets/glyph_strip.h"
#include "assets/roles.h"

namespace counter {

namespace role = assets::role;

rt::UnitId cell_picture(int n) {
  static constexpr std::array<rt::UnitId, 8> cells = {
      role::pic_hour_tens,   role::pic_hour_ones,   role::pic_colon_left,  role::pic_minute_tens,
      role::pic_minute_ones, role::pic_colon_right, role::pic_second_tens, role::pic_second_ones};
  // An n outside 1 to 8 makes at() throw; 0 becomes a huge index, not -1.
  return cells.at(static_cast<size_t>(n - 1));
}

int32_t glyph_offset(std::string_view character) {
  const int32_t p = rt::find_text(assets::glyph_alphabet, character, 1, true);
  if (p == -1) return 0;
  // With 16-pixel glyphs, the third character has p = 3 and gives -32.
  return rt::trunc_to_int((p - 1) * assets::glyph_width * -1.0);
}

void show_text(Program& program, std::string_view text) {
  // Eight blanks leave a character for each cell even when the text is empty.
  const rt::Text padded = rt::Text(text) + "        ";
  for (int n = 1; n <= 8; ++n) {
    const int32_t offset = glyph_offset(rt::text_middle(padded, n, 1));
    const rt::UnitId cell = cell_picture(n);
    if (program.form.get(cell, rt::Property::left) != offset) {
      program.form.set(cell, rt::Property::left, offset);
    }
  }
}

rt::Text cell_character(Program& program, int n) {
  const int32_t left = program.form.get(cell_picture(n), rt::Property::left);
  // The inverse of glyph_offset: -32 gives 32 / 16 + 1 = 3.
  const int32_t index = rt::trunc_to_int(left * -1.0 / static_cast<double>(assets::glyph_width) + 1.0);
  if (index < 1 || index > assets::glyph_count) return {};
  return rt::text_middle(assets::glyph_alphabet, index, 1);
}

rt::Text display_text(Program& program) {
  rt::Text text;
  // A cell outside the strip adds nothing, so the result can be shorter than eight characters.
  for (int n = 1; n <= 8; ++n) text += cell_character(program, n);
  return text;
}

}  // namespace counter
