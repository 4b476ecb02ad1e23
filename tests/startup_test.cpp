// From the start of the process to the first run of the message loop.
#include "counter/startup.h"

#include "assets/glyph_strip.h"
#include "assets/roles.h"
#include "tests/program_fixture.h"
#include "runtime/colour.h"

namespace role = assets::role;
using rt::Property;

namespace {

constexpr rt::Pixel kOutline = rt::to_pixel(0xC06000);
constexpr rt::Pixel kWhite = 0xFFFFFF;

// The start screen built by hand: white face, outline ring, the four dots
// and the credit line's glyphs blended over white.
std::vector<rt::Pixel> expected_start_screen() {
  const rt::Image strip = *rt::decode_png(assets::glyph_strip_png());
  std::vector<rt::Pixel> px(200 * 42, kWhite);
  auto put = [&](int x, int y, rt::Pixel p) { px[static_cast<size_t>(y) * 200 + x] = p; };
  for (int x = 0; x < 200; ++x) put(x, 0, kOutline), put(x, 41, kOutline);
  for (int y = 0; y < 42; ++y) put(0, y, kOutline), put(199, y, kOutline);
  const std::pair<int, rt::Colour> dots[] = {
      {2, 0xFF0000}, {7, 0x00FF00}, {12, 0x0000FF}, {17, 0xFF0090}};
  for (const auto& [left, colour] : dots) {
    for (int y = 1; y <= 4; ++y)
      for (int x = left; x < left + 4; ++x) put(x, y, rt::to_pixel(colour));
  }
  const std::string shown = "BY QUELT";
  for (int n = 0; n < 8; ++n) {
    const int glyph = static_cast<int>(assets::glyph_alphabet.find(shown[n]));
    for (int y = 0; y < 28; ++y) {
      for (int x = 0; x < 16; ++x) {
        const uint32_t s = strip.at(glyph * 16 + x, y);
        const uint32_t a = s >> 24;
        rt::Pixel p = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
          const uint32_t c = (s >> shift) & 0xFF;
          p |= ((c * a + 255 * (255 - a) + 127) / 255) << shift;
        }
        put(8 + 24 * n + x, 7 + y, p);
      }
    }
  }
  return px;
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
  const std::vector<rt::Pixel> expected = expected_start_screen();
  int wrong = 0;
  for (int y = 0; y < 42; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (fb.at(x, y) != expected[static_cast<size_t>(y) * 200 + x] && ++wrong <= 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << fb.at(x, y)
                      << " expected " << expected[static_cast<size_t>(y) * 200 + x];
      }
    }
  }
  EXPECT_EQ(wrong, 0);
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
