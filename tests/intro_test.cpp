// The start-up animation on the virtual clock, from start to its end.
#include "counter/intro.h"

#include "assets/roles.h"
#include "tests/program_fixture.h"

namespace role = assets::role;
using rt::Property;

TEST_F(ProgramTest, AnimationFrameByFrame) {
  start();
  // The tick counter starts at -5 and goes up every 100 ms, so the first frame falls at 600 ms
  // (tick 1) and the last at 2100 ms (tick 16). Pairs such as 599 and 600 pin the exact moment of
  // a change.
  const std::vector<std::pair<uint64_t, std::string>> frames = {
      {0, "BY QUELT"},    {100, "BY QUELT"},  {500, "BY QUELT"},  {599, "BY QUELT"},
      {600, "IVELNOXA"},  {700, "INELNOXA"},  {800, "INILNOXA"},  {900, "INITNOXA"},
      {1000, "INIT OXA"}, {1100, "INIT  XA"}, {1200, "INIT   A"}, {1300, "INIT    "},
      {1400, "INIT    "}, {1500, "INIT :  "}, {1600, "INIT :O "}, {1700, "INIT :OK"},
      {1800, "INIT :OK"}, {2000, "INIT :OK"}, {2099, "INIT :OK"}, {2100, "F6 START"},
      {9000, "F6 START"}};
  for (const auto& [t, shown] : frames) EXPECT_EQ(display_at(t), shown) << "at " << t;
}

TEST_F(ProgramTest, FrameNineWritesNoCell) {
  start();
  sim.advance_to(1300);
  // Empties the log so that the next read holds just the writes after 1300 ms. The status ticks,
  // which also write a property, come at 1250 and 1500 and stay out of this span.
  sim.take_property_writes();
  sim.advance_to(1400);
  EXPECT_EQ(program.vars.intro_tick, 9);
  EXPECT_EQ(sim.take_property_writes().size(), 0u);
}

TEST_F(ProgramTest, AnimationEndsForGood) {
  start();
  sim.advance_to(2100);
  EXPECT_EQ(program.vars.intro_tick, 16);
  // The unit itself is gone, not merely stopped.
  EXPECT_FALSE(form.tree().valid(role::intro_tick_unit));
  sim.advance_to(60000);
  EXPECT_EQ(program.vars.intro_tick, 16);
  // Only the status tick unit still runs.
  EXPECT_EQ(form.next_tick_due(), 60250u);
}

TEST_F(ProgramTest, ChangeDuringTheWaitSurvivesUntilTheFirstFrame) {
  start();
  sim.advance_to(250);
  counter::show_text(program, "HELLO");
  // Five letters are padded with blanks to the eight cells.
  EXPECT_EQ(display_at(599), "HELLO   ");
  EXPECT_EQ(display_at(600), "IVELNOXA");
}

TEST_F(ProgramTest, ModeSwitchDuringTheAnimation) {
  start();
  sim.advance_to(500);
  press(kF4);
  EXPECT_EQ(program.vars.count_up_mode, 0);  // at once
  EXPECT_EQ(display(), "MOD : D ");
  EXPECT_EQ(display_at(600), "IVELNOXA");
  EXPECT_EQ(display_at(2100), "F6 START");
  EXPECT_EQ(display_at(2499), "F6 START");
  // The banner tick comes 2000 ms after the key, 500 + 2000, and so replaces the animation's last
  // frame 400 ms after it appeared.
  EXPECT_EQ(display_at(2500), "00:00:00");
}

TEST_F(ProgramTest, CountingDuringTheAnimationTakesTurnsWithFrames) {
  start();
  sim.advance_to(750);
  press(kF6);
  // Counting started at 750 ticks at 1250, 1750 and 2250, alternating a count with a blink that
  // blanks the colons. Frames overwrite the cells but not the count, so 2250 shows 2.
  const std::vector<std::pair<uint64_t, std::string>> frames = {
      {1249, "INIT   A"}, {1250, "00:00:01"}, {1300, "INIT    "}, {1750, "00 00 01"},
      {1800, "INIT :OK"}, {2100, "F6 START"}, {2249, "F6 START"}, {2250, "00:00:02"}};
  for (const auto& [t, shown] : frames) EXPECT_EQ(display_at(t), shown) << "at " << t;
}

TEST_F(ProgramTest, TimeSetDuringTheAnimationIsLostWithTheNextFrame) {
  start();
  sim.advance_to(200);
  press(kF4);
  sim.advance_to(1250);
  counter::show_text(program, "00:05:00");
  EXPECT_EQ(display_at(1300), "INIT    ");
  EXPECT_EQ(display_at(2600), "00:00:00");  // the banner tick came at 2200
  press(kF6);
  // In count-down mode F6 reads its start value from the cells, which hold zeros by now, so the
  // five minutes are gone.
  EXPECT_EQ(program.vars.count_seconds, 0);
}

TEST_F(ProgramTest, EscDuringTheAnimationEndsTheProgram) {
  start();
  sim.advance_to(900);
  sim.press_escape();
  EXPECT_TRUE(sim.closed());
  sim.advance_to(5000);
  EXPECT_EQ(program.vars.intro_tick, 4);  // nine ticks, none after the close
}
