// Counting timelines on the virtual clock, to the millisecond. The start-up
// animation has ended at 3000 ms, where each test starts pressing keys.
#include "assets/roles.h"
#include "counter/hotkeys.h"
#include "counter/time_value.h"
#include "tests/program_fixture.h"

namespace role = assets::role;
using rt::Property;

namespace {

struct Frame {
  uint64_t at_ms;
  const char* display;
};

}  // namespace

class CountingTest : public ProgramTest {
 protected:
  // The display at each moment, in order.
  void expect_timeline(const std::vector<Frame>& frames) {
    for (const Frame& f : frames) EXPECT_EQ(display_at(f.at_ms), f.display) << "at " << f.at_ms;
  }
};

TEST_F(CountingTest, FirstCountAfterStartComesAt500) {
  start_and_settle();
  press(kF6);
  expect_timeline({{3499, "F6 START"},
                   {3500, "00:00:01"},
                   {3999, "00:00:01"},
                   {4000, "00 00 01"},
                   {4500, "00:00:02"},
                   {5000, "00 00 02"},
                   {5500, "00:00:03"}});
}

TEST_F(CountingTest, AfterResetTheFirstTickOnlyBlanks) {
  start_and_settle();
  press(kF7);
  press(kF6);
  expect_timeline({{3500, "00 00 00"}, {4000, "00:00:01"}, {4500, "00 00 01"}, {5000, "00:00:02"}});
}

TEST_F(CountingTest, RestartKeepsTheColonPhase) {
  start_and_settle();
  press(kF6);
  sim.advance_to(3500);  // a counting tick: the next one blanks
  press(kF6);
  EXPECT_EQ(display(), "00:00:01");
  sim.advance_to(3700);
  press(kF6);
  expect_timeline({{4200, "00 00 01"}, {4700, "00:00:02"}});
  press(kF6);  // right after a counting tick
  EXPECT_EQ(display(), "00:00:02");
  sim.advance_to(4800);
  press(kF6);
  sim.advance_to(5300);  // blink tick
  press(kF6);            // stop right after it: the colons come back
  EXPECT_EQ(display(), "00:00:02");
  sim.advance_to(6000);
  press(kF6);
  expect_timeline({{6499, "00:00:02"}, {6500, "00:00:03"}});
}

TEST_F(CountingTest, CountDownReachesZeroAndStaysThere) {
  start_and_settle();
  press(kF4);
  sim.advance_to(5000);
  counter::show_text(program, "00:00:02");  // the time set on the cells
  press(kF6);
  expect_timeline({{5500, "00:00:01"},
                   {6000, "00 00 01"},
                   {6500, "00:00:00"},
                   {7000, "00 00 00"},
                   {7500, "00:00:00"},
                   {8000, "00 00 00"}});
  sim.advance_to(60000);
  EXPECT_EQ(program.vars.count_seconds, 0);
  EXPECT_EQ(get(role::count_tick_unit, Property::interval), 500);
  EXPECT_EQ(get(role::dot_running, Property::back_colour), 0x0000FF00);
}

TEST_F(CountingTest, CountUpHoldsTheTop) {
  start_and_settle();
  program.vars.count_seconds = counter::kMaxSeconds - 1;
  press(kF6);
  expect_timeline({{3500, "99:59:59"}, {4000, "99 59 59"}, {4500, "99:59:59"}, {5000, "99 59 59"}});
  EXPECT_EQ(program.vars.count_seconds, counter::kMaxSeconds);
}

TEST_F(CountingTest, BannerGivesWayToZeroAfter2000) {
  start_and_settle();
  press(kF4);
  expect_timeline({{4999, "MOD : D "}, {5000, "00:00:00"}});
  EXPECT_EQ(get(role::mode_banner_tick_unit, Property::interval), 0);
  counter::show_text(program, "12:00:00");
  EXPECT_EQ(display_at(20000), "12:00:00");  // the banner tick ran once
}

TEST_F(CountingTest, SecondF4WithinTheBannerDoesNotRestartIt) {
  start_and_settle();
  press(kF4);
  sim.advance_to(3800);
  press(kF4);
  EXPECT_EQ(program.vars.count_up_mode, 1);
  expect_timeline({{4999, "MOD : P "}, {5000, "00:00:00"}});
  counter::show_text(program, "LATER");
  EXPECT_EQ(display_at(9000), "LATER   ");
}

TEST_F(CountingTest, CountUpStartedDuringTheBanner) {
  start_and_settle();
  press(kF4);
  sim.advance_to(3100);
  press(kF4);  // count-up again; banner ends at 5000
  sim.advance_to(3700);
  press(kF6);
  expect_timeline({{4200, "00:00:01"},
                   {4700, "00 00 01"},
                   {5000, "00:00:00"},  // the banner tick, over the running count
                   {5200, "00:00:02"}});
}

TEST_F(CountingTest, CountDownStartedDuringTheBannerCountsAtZero) {
  start_and_settle();
  press(kF4);
  sim.advance_to(3300);
  press(kF6);  // reads "MOD : D " as 0
  EXPECT_EQ(program.vars.count_seconds, 0);
  EXPECT_EQ(get(role::dot_running, Property::back_colour), 0x0000FF00);
  expect_timeline({{3800, "00:00:00"},
                   {4300, "00 00 00"},
                   {4800, "00:00:00"},
                   {5000, "00:00:00"},
                   {5300, "00 00 00"}});
}

TEST_F(CountingTest, ResetWhileTheBannerWaits) {
  start_and_settle();
  press(kF4);
  sim.advance_to(3500);
  press(kF7);
  EXPECT_EQ(display(), "00:00:00");
  counter::show_text(program, "00:05:00");
  expect_timeline({{4999, "00:05:00"}, {5000, "00:00:00"}});
}

TEST_F(CountingTest, LateTicksAreNotMadeUp) {
  start_and_settle();
  press(kF6);
  sim.advance_to(3500);
  sim.busy(1200);  // the program was held up: the ticks due at 4000 and 4500 come as one
  expect_timeline({{4700, "00 00 01"}, {5000, "00:00:02"}, {5500, "00 00 02"}});
}
