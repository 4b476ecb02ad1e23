#pragma once
// The eight-cell glyph display. Each cell is a picture box carrying the whole
// glyph strip behind a 16-pixel frame; its left selects the glyph. The cells
// are also the only store of the text they show.
#include <cstdint>
#include <string_view>

#include "counter/program.h"
#include "runtime/text.h"

namespace counter {

// The cell picture of cell n, 1 to 8 from the left.
rt::UnitId cell_picture(int n);

// Shows the first eight characters of the text on cells 1 to 8, blanks after
// a shorter text; writes only the cells whose glyph changes.
void show_text(Program& program, std::string_view text);
// The left that shows the character's glyph: 0 down to -592; 0 ("A") for a
// character outside the alphabet. Letters are found regardless of case.
int32_t glyph_offset(std::string_view character);
// The character cell n shows, read back from its left; empty outside the strip.
rt::Text cell_character(Program& program, int n);
// The characters of cells 1 to 8 joined in order.
rt::Text display_text(Program& program);

}  // namespace counter
