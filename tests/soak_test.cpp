// A thousand hours of counting on the virtual clock: counts up to 99:59:59
// and held there, counts down from 99:59:59 to zero and held there, with
// stops, resets and mode switches between, checked every simulated hour
// against the closed form of a running count, with the heap flat.
//
// COUNTER_SOAK_HOURS sets the simulated hours (1000 by default, at least one
// cycle of 220; 0 skips it, as the sanitizer build does: there it takes
// minutes and runs no code the other tests do not).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "assets/roles.h"
#include "tests/heap_in_use.h"
#include "tests/program_fixture.h"

namespace role = assets::role;

namespace {

constexpr uint64_t kHour = 3600 * 1000;
constexpr int32_t kMax = 359999;

// A count that started at `start_ms` from `from` with `colon_phase`: after
// k ticks of 500 ms, every other one counts, the first one when the colon
// phase was 0.
struct RunningCount {
  uint64_t start_ms;
  int32_t from;
  int32_t colon_phase;
  bool up;

  int64_t ticks(uint64_t t) const { return static_cast<int64_t>((t - start_ms) / 500); }
  int32_t value(uint64_t t) const {
    const int64_t k = ticks(t);
    const int64_t counts = colon_phase == 0 ? (k + 1) / 2 : k / 2;
    return static_cast<int32_t>(std::clamp<int64_t>(from + (up ? counts : -counts), 0, kMax));
  }
  // The last tick counted (colons shown) or blanked them.
  char separator(uint64_t t) const {
    const int64_t k = ticks(t);
    if (k == 0) return '?';
    const bool last_counted = (colon_phase == 0) == (k % 2 == 1);
    return last_counted ? ':' : ' ';
  }
};

}  // namespace

class SoakTest : public ProgramTest {
 protected:
  // Runs the count for `hours`, checking it at every full hour.
  void run_for(const RunningCount& count, uint64_t hours) {
    const uint64_t end = sim.now() + hours * kHour;
    for (uint64_t t = sim.now() + kHour; t <= end; t += kHour) {
      sim.advance_to(t);
      const int32_t expected = count.value(t);
      ASSERT_EQ(program.vars.count_seconds, expected) << "at hour " << t / kHour;
      ASSERT_EQ(display(), hhmmss(expected, count.separator(t))) << "at hour " << t / kHour;
      ASSERT_EQ(get(role::count_tick_unit, rt::Property::interval), 500);
      hours_run += 1;
    }
  }
  // F6: a count-up goes on from its value, a count-down starts from the
  // display; neither changes the colon phase.
  RunningCount start_count(bool up) {
    press(kF6);
    return {sim.now(), program.vars.count_seconds, program.vars.colon_phase, up};
  }
  void set_largest_time() {
    for (int n : {1, 2, 4, 5, 7, 8}) sim.right_click({8 + 24 * (n - 1) + 8, 20});
    ASSERT_EQ(display(), "99:59:59");
  }

  uint64_t hours_run = 0;
};

TEST_F(SoakTest, ThousandHoursFollowTheClosedForm) {
  const char* setting = std::getenv("COUNTER_SOAK_HOURS");
  const uint64_t total = setting && *setting ? std::strtoull(setting, nullptr, 10) : 1000;
  if (total == 0) GTEST_SKIP() << "COUNTER_SOAK_HOURS=0";
  start_and_settle();
  const size_t heap_at_start = heap_in_use();
  while (hours_run < total) {
    // Up from zero past 99:59:59 (reached after 100 hours) and held there.
    press(kF7);
    RunningCount up = start_count(true);
    ASSERT_NO_FATAL_FAILURE(run_for(up, 60));
    sim.advance(250);  // a stop half-way between two ticks, then on again
    press(kF6);
    ASSERT_EQ(display(), hhmmss(up.value(sim.now()), ':'));
    up = start_count(true);
    ASSERT_NO_FATAL_FAILURE(run_for(up, 50));
    EXPECT_EQ(display().substr(0, 2), "99");

    // Down from 99:59:59 to zero (after 100 hours) and held there.
    press(kF4);
    sim.advance(2000);
    ASSERT_EQ(display(), "00:00:00");
    ASSERT_NO_FATAL_FAILURE(set_largest_time());
    const RunningCount down = start_count(false);
    EXPECT_EQ(program.vars.count_seconds, kMax);
    ASSERT_NO_FATAL_FAILURE(run_for(down, 110));
    EXPECT_EQ(program.vars.count_seconds, 0);
    press(kF4);  // back to count-up mode, stopped
    sim.advance(2000);
    EXPECT_LE(heap_in_use(), heap_at_start + 64 * 1024) << "after " << hours_run << " hours";
  }
  RecordProperty("simulated_hours", static_cast<int>(hours_run));
}
