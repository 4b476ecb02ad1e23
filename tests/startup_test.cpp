// From the start of the process to the first run of the message loop.
#include "counter/startup.h"

#include <fstream>
#include <string>
#include <vector>

#include "assets/roles.h"
#include "tests/program_fixture.h"
#include "runtime/colour.h"

namespace role = assets::role;
using rt::Property;

namespace {

// What the start screen shows, as numbers: the outline blue, the white face,
// the glyph blue RGB(0, 96, 192) where a stroke is opaque, and where its band
// of alpha 51 lies over white (per channel (s * 51 + 255 * 204 + 127) / 255).
constexpr rt::Pixel kOutline = 0x0060C0;
constexpr rt::Pixel kWhite = 0xFFFFFF;
constexpr rt::Pixel kStroke = 0x0060C0;
constexpr rt::Pixel kBand = 0xCCDFF2;

// The stroke rows of a glyph as drawn under its header "[c]" in the glyph
// design source: '#' is an opaque stroke pixel, '.' a clear one (which the
// generator may turn into band).
std::vector<std::string> drawn_rows(char c) {
  std::ifstream in(GLYPH_SOURCE_FILE);
  const std::string header = std::string("[") + c + "]";
  std::string line;
  std::vector<std::string> rows;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (rows.empty() && line.rfind(header, 0) != 0) continue;
    if (rows.empty() && line.rfind(header, 0) == 0) {
      rows.push_back("");  // found; the rows follow
      continue;
    }
    rows.push_back(line);
    if (rows.size() == 1 + 28) break;
  }
  if (!rows.empty()) rows.erase(rows.begin());
  return rows;
}

// Checks the 16 x 28 glyph pixels of display cell n (1 to 8) against the
// drawing of character c: strokes glyph blue, everything else white or band.
void expect_cell_shows(const rt::Framebuffer& fb, int n, char c) {
  const std::vector<std::string> rows = drawn_rows(c);
  ASSERT_EQ(rows.size(), 28u) << "no drawing of \"" << c << "\"";
  int wrong = 0;
  for (int y = 0; y < 28; ++y) {
    for (int x = 0; x < 16; ++x) {
      const rt::Pixel p = fb.at(8 + 24 * (n - 1) + x, 7 + y);
      const bool ok = rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#'
                          ? p == kStroke
                          : p == kWhite || p == kBand;
      if (!ok && ++wrong <= 3) {
        ADD_FAILURE() << "cell " << n << " \"" << c << "\" pixel " << x << "," << y << ": "
                      << std::hex << p;
      }
    }
  }
}

}  // namespace

TEST_F(ProgramTest, WindowIsFirstShownWithTheCreditLine) {
  std::string shown_at_show;
  sim.on_show = [&] { shown_at_show = display(); };
  start();
  EXPECT_EQ(shown_at_show, "BY QUELT");
  EXPECT_TRUE(sim.shown());
  EXPECT_TRUE(sim.topmost_before_show());
  EXPECT_EQ(sim.window_frame(), (rt::Rect{860, 519, 200, 42}));
}

TEST_F(ProgramTest, StartValues) {
  start();
  const counter::Variables& v = program.vars;
  EXPECT_EQ(v.intro_tick, -5);
  EXPECT_EQ(v.placement_index, 0);
  EXPECT_EQ(v.count_seconds, 0);
  EXPECT_EQ(v.colon_phase, 0);
  EXPECT_EQ(v.count_up_mode, 1);
  EXPECT_EQ(get(role::count_tick_unit, Property::interval), 0);
  EXPECT_EQ(get(role::mode_banner_tick_unit, Property::interval), 0);
  EXPECT_EQ(get(role::status_tick_unit, Property::interval), 250);
  EXPECT_EQ(get(role::intro_tick_unit, Property::interval), 100);
  EXPECT_EQ(get(role::main_window, Property::always_on_top), 1);
  EXPECT_EQ(get(role::main_window, Property::drag_anywhere), 1);
  EXPECT_EQ(counter::startup_routine(), 0);
}

TEST_F(ProgramTest, StartScreenPixelForPixel) {
  start();
  const rt::Framebuffer& fb = sim.screen();
  ASSERT_EQ(fb.width, 200);
  ASSERT_EQ(fb.height, 42);
  // The outline ring, the white face, the white cell frames around the rows.
  for (int x = 0; x < 200; ++x) {
    EXPECT_EQ(fb.at(x, 0), kOutline) << x;
    EXPECT_EQ(fb.at(x, 41), kOutline) << x;
  }
  for (int y = 0; y < 42; ++y) {
    EXPECT_EQ(fb.at(0, y), kOutline) << y;
    EXPECT_EQ(fb.at(199, y), kOutline) << y;
  }
  for (const rt::Point p : {rt::Point{1, 5}, {100, 1}, {198, 40}, {8, 5}, {8, 6}, {23, 35},
                            {23, 36}, {24, 20}, {31, 20}, {198, 20}}) {
    EXPECT_EQ(fb.at(p.x, p.y), kWhite) << p.x << "," << p.y;
  }
  // The dots, left to right: placement blue, mode green, running red, on top
  // violet (as 0xRRGGBB pixels), each 4 x 4 from row 1.
  const std::pair<int, rt::Pixel> dots[] = {
      {2, 0x0000FF}, {7, 0x00FF00}, {12, 0xFF0000}, {17, 0x9000FF}};
  for (const auto& [left, pixel] : dots) {
    for (int y = 1; y <= 4; ++y)
      for (int x = left; x < left + 4; ++x) EXPECT_EQ(fb.at(x, y), pixel) << x << "," << y;
    EXPECT_EQ(fb.at(left + 4, 2), kWhite);
  }
  // "B" in cell 1: its top stroke from column 1, the band left and right of it.
  EXPECT_EQ(fb.at(8, 7), kBand);
  EXPECT_EQ(fb.at(9, 7), kStroke);
  EXPECT_EQ(fb.at(16, 7), kStroke);
  EXPECT_EQ(fb.at(17, 7), kBand);
  EXPECT_EQ(fb.at(20, 7), kWhite);
  // Every cell as its character is drawn.
  const std::string credit_line = "BY QUELT";
  for (int n = 1; n <= 8; ++n) expect_cell_shows(fb, n, credit_line[static_cast<size_t>(n - 1)]);
}

TEST_F(ProgramTest, EveryCharacterOfTheAlphabetShowsTheGlyphDrawnUnderItsName) {
  start();
  const std::string alphabet = "ABC DEFGHIJKLMNOPQRSTUVWXYZ:0123456789";
  for (size_t first = 0; first < alphabet.size(); first += 8) {
    const std::string group = alphabet.substr(first, 8);
    counter::show_text(program, group);
    const rt::Framebuffer& fb = sim.screen();
    for (size_t i = 0; i < group.size(); ++i) {
      expect_cell_shows(fb, static_cast<int>(i) + 1, group[i]);
    }
  }
}

TEST_F(ProgramTest, EscEndsTheProgram) {
  start();
  sim.press_escape(true);
  EXPECT_FALSE(sim.closed());
  sim.press_escape();
  EXPECT_TRUE(sim.closed());
}

TEST_F(ProgramTest, EightCellsHoldOneCopyOfTheDecodedStrip) {
  start();
  const rt::Image* strip = form.tree().units[counter::cell_picture(1)].picture.get();
  ASSERT_NE(strip, nullptr);
  for (int n = 2; n <= 8; ++n) {
    EXPECT_EQ(form.tree().units[counter::cell_picture(n)].picture.get(), strip) << n;
  }
  // A cell given something else no longer shares it; the others keep theirs.
  const uint8_t not_a_png[] = {1, 2, 3};
  form.set_picture(counter::cell_picture(4), not_a_png);
  EXPECT_EQ(form.tree().units[counter::cell_picture(4)].picture, nullptr);
  EXPECT_EQ(form.tree().units[counter::cell_picture(5)].picture.get(), strip);
}
