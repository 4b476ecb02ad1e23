// When the first count comes after F6 starts counting: the count ticks every
// 500 ms from the key and every other tick counts. The first tick counts
// after the program's start and after a stop that followed a blink tick;
// after a stop that followed a counting tick, and after F7, it only blanks
// the colons and the first count comes with the second tick.
#include <X11/keysym.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "e2e/counter_display.h"
#include "e2e/counter_fixture.h"

namespace e2e {
namespace {

constexpr double kFirstTickMs = 500;
// Long enough for two ticks after the key, not for a third.
constexpr auto kWatch = 1400ms;
// Between two presses of one key, as a user's fingers take at least: the
// program takes a press as a new one only once it has seen the key go up.
constexpr auto kBetweenPresses = 300ms;

// What comes before a start, in the order the cases run on one counter.
enum class Before { program_start, stop_after_counting_tick, stop_after_blink_tick, reset };

struct StartCase {
  const char* name;
  const char* id;  // for the recorded times
  Before before;
  bool first_tick_counts;
  double first_count_ms;  // from the key
};

const StartCase kCases[] = {
    {"after the program's start", "start", Before::program_start, true, 500},
    {"after a stop that followed a counting tick", "stop_after_count",
     Before::stop_after_counting_tick, false, 1000},
    {"after a stop that followed a blink tick", "stop_after_blink", Before::stop_after_blink_tick,
     true, 500},
    {"after F7", "f7", Before::reset, false, 1000},
};

class CountTimingTest : public CounterTest {
 protected:
  // Waits for the next tick that shows a display of this form, stops
  // counting with F6 right after it, and returns what the stop shows.
  Reading stop_after_next(const DisplayWatch& watch, bool (*form)(const std::string&)) {
    const std::string now = watch.read().text;
    const std::optional<Reading> tick =
        watch.wait_until([&](const Reading& r) { return r.text != now && form(r.text); }, 1500ms);
    if (!tick) throw std::runtime_error("no such tick within 1.5 s after \"" + now + "\"");
    input.tap(XK_F6);
    const Reading stopped = wait_for_running_dot(watch, kBlack, "F6 stopping the count");
    std::this_thread::sleep_for(kBetweenPresses);
    return stopped;
  }

  Reading wait_for_running_dot(const DisplayWatch& watch, Pixel colour, const std::string& what) {
    const std::optional<Reading> done =
        watch.wait_until([&](const Reading& r) { return r.dots[running_dot] == colour; }, 1000ms);
    if (!done)
      throw std::runtime_error(what + ": the running dot did not turn " + to_string(colour));
    return *done;
  }

  // Brings the counter, stopped, to the case and returns what it shows.
  Reading prepare(const DisplayWatch& watch, Before before) {
    switch (before) {
      case Before::program_start:
        return watch.read();
      case Before::stop_after_counting_tick:
        return stop_after_next(watch, colon_form);
      case Before::stop_after_blink_tick:
        return stop_after_next(watch, blank_form);
      case Before::reset:
        input.tap(XK_F7);
        return wait_for_running_dot(watch, kRed, "F7");
    }
    throw std::logic_error("unknown case");
  }
};

TEST_F(CountTimingTest, FirstCountComesWhenTheColonPhaseSays) {
  const DisplayWatch watch = start_and_settle();
  const Dots counting = with(kStartDots, running_dot, kGreen);
  for (const StartCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const Reading stopped = prepare(watch, c.before);
    const int value = std::max(0, shown_seconds(stopped.text));
    if (c.before != Before::program_start) {
      ASSERT_EQ(stopped.text, time_display(value, ':')) << "the display once stopped";
    }

    const std::vector<Reading> seen = press(watch, XK_F6, kWatch);
    Timeline expected{{stopped.text, counting}};
    for (const Shown& s : running(count_displays(value, true, c.first_tick_counts, 2), counting))
      expected.push_back(s);
    EXPECT_TRUE(starts_like(seen, expected, expected.size(), pressed_at));
    if (seen.size() < 2) continue;

    const double first_tick_ms = ms_between(pressed_at, seen[1].at);
    EXPECT_NEAR(first_tick_ms, kFirstTickMs, kTimingToleranceMs)
        << "the first tick" << describe(seen, pressed_at);
    const std::string first_count = time_display(value + 1, ':');
    const auto counted = std::find_if(seen.begin(), seen.end(),
                                      [&](const Reading& r) { return r.text == first_count; });
    ASSERT_NE(counted, seen.end()) << "no \"" << first_count << "\"" << describe(seen, pressed_at);
    const double first_count_ms = ms_between(pressed_at, counted->at);
    EXPECT_NEAR(first_count_ms, c.first_count_ms, kTimingToleranceMs)
        << "\"" << first_count << "\"" << describe(seen, pressed_at);
    RecordProperty(std::string(c.id) + "_first_tick_ms", static_cast<int>(first_tick_ms));
    RecordProperty(std::string(c.id) + "_first_count_ms", static_cast<int>(first_count_ms));
  }
}

}  // namespace
}  // namespace e2e
