// The eight-cell display: text to cells and back.
#include "assets/roles.h"
#include "tests/program_fixture.h"

using counter::cell_character;
using counter::cell_picture;
using counter::glyph_offset;
using counter::show_text;
using rt::Property;

// Glyphs are 16 pixels wide and the offset is minus 16 times the position in the strip. The blank
// sits between C and D, so D is at position 4 (-64), ':' at 27 (-432) and '9' at 37 (-592).
// Characters without a glyph fall back to A's offset, 0.
TEST(GlyphOffset, ByAlphabetPositionIgnoringCase) {
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"A", 0},   {"a", 0},    {"B", -16},  {"C", -32},  {" ", -48},  {"D", -64},
      {"d", -64}, {"Z", -416}, {"z", -416}, {":", -432}, {"0", -448}, {"9", -592},
      {"-", 0},   {".", 0},    {"!", 0},    {"\xB0", 0}, {"\x7F", 0}};
  for (const auto& [c, offset] : cases) EXPECT_EQ(glyph_offset(c), offset) << c;
}

// Short text is padded with blanks and long text cut after eight bytes; bytes are counted, not
// characters.
TEST_F(ProgramTest, ShowTextFillsEightCells) {
  start();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "        "},
      {"12345", "12345   "},
      {"00:00:00 and more", "00:00:00"},
      {"by quelt", "BY QUELT"},
      {"a-b.c!", "AABACA  "},
      // A two-byte character fills two cells: the lead byte shows "A", the
      // trail byte its letter when it is one, else "A".
      {"\xB0\xA1"
       "12",
       "AA12    "},
      {"\x81"
       "B"
       "12",
       "AB12    "},
      {"x\x81"
       "q",
       "XAQ     "},
  };
  for (const auto& [text, shown] : cases) {
    show_text(program, text);
    EXPECT_EQ(display(), shown) << text;
  }
}

TEST_F(ProgramTest, UnchangedCellsAreNotWritten) {
  start();
  show_text(program, "00:00:00");
  // Drops the writes made so far, so that the next count covers only the repeated text.
  sim.take_property_writes();
  show_text(program, "00:00:00");
  EXPECT_EQ(sim.take_property_writes().size(), 0u);
  show_text(program, "00:00:01");
  EXPECT_EQ(sim.take_property_writes().size(), 1u);
  show_text(program, "00 00 01");
  // Only the two colon cells differ from the text before.
  EXPECT_EQ(sim.take_property_writes().size(), 2u);
}

// The glyph index is -left / 16, rounded down: -24 gives 1, "B", and -607 gives 37, "9". From -608
// on the strip has ended, and with a positive left it starts beyond the cell's edge, so both read
// as empty.
TEST_F(ProgramTest, CellCharacterReadsTheGlyphAtTheCellsLeftEdge) {
  start();
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {0, "A"},   {-16, "B"},  {-48, " "},  {-432, ":"}, {-592, "9"}, {-8, "A"},
      {-24, "B"}, {-600, "9"}, {-607, "9"}, {-608, ""},  {-1384, ""}, {-5000, ""},
      {1, ""},    {15, ""},    {16, ""},    {200, ""}};
  for (const auto& [left, ch] : cases) {
    form.set(cell_picture(3), Property::left, left);
    EXPECT_EQ(cell_character(program, 3), ch) << left;
  }
  // A cell outside the strip makes the read-back text shorter.
  show_text(program, "12:34:56");
  // An unreadable cell adds nothing, not even a blank: cells 3 and 8 drop out of "12:34:56" and
  // leave "1234:5".
  form.set(cell_picture(3), Property::left, 4);
  form.set(cell_picture(8), Property::left, -640);
  EXPECT_EQ(display(), "1234:5");
}

TEST_F(ProgramTest, CellsAreTheEightPicturesInDisplayOrder) {
  namespace role = assets::role;
  const std::vector<rt::UnitId> expected = {
      role::pic_hour_tens,   role::pic_hour_ones,   role::pic_colon_left,  role::pic_minute_tens,
      role::pic_minute_ones, role::pic_colon_right, role::pic_second_tens, role::pic_second_ones};
  start();
  for (int n = 1; n <= 8; ++n) {
    // Cell numbers start at 1, vector positions at 0.
    EXPECT_EQ(cell_picture(n), expected[n - 1]);
    // What shows of cell n: 16 x 28 pixels, 24 pixels after cell n - 1.
    EXPECT_EQ(form.tree().visible_rect(cell_picture(n)), (rt::Rect{8 + 24 * (n - 1), 7, 16, 28}));
  }
}
