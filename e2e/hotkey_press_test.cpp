// One command per press of a hot key, under Wine, which repeats a held
// key's hot-key message every 40 ms: a held F4 switches the mode once, and
// quick taps each switch it, also when the program handles them late (right
// after start, while the window is dragged, while the program is stopped).
// The mode shows on the display as the banner of the last switch and on
// the mode dot.
#include <X11/keysym.h>
#include <signal.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "e2e/counter_fixture.h"
#include "e2e/counter_display.h"
#include "e2e/reference_images.h"

namespace e2e {
namespace {

constexpr auto kTapHold = 15ms;        // as long as a quick tap keeps the key down
constexpr auto kBannerWatch = 2600ms;  // the banner ends 2000 ms after the switch

Dots count_down_dots() {
  Dots dots = kStartDots;
  dots[mode_dot] = kPink;
  return dots;
}

std::string entry(const std::string& text, const Dots& dots) {
  return "\"" + text + "\" [" + describe(dots) + "]";
}

// What the display shows, one entry per change.
std::vector<std::string> entries(const std::vector<Reading>& readings) {
  std::vector<std::string> result;
  for (const Reading& r : readings) {
    std::string e = entry(r.text, r.dots);
    if (result.empty() || result.back() != e) result.push_back(std::move(e));
  }
  return result;
}

// Stops the program's process for as long as it lives: input meanwhile
// waits for it as for a program busy in a long handler.
class Stopped {
 public:
  explicit Stopped(pid_t pid) : pid_(pid) {
    if (kill(pid_, SIGSTOP) != 0) throw std::runtime_error("cannot stop the counter's process");
  }
  ~Stopped() { kill(pid_, SIGCONT); }
  Stopped(const Stopped&) = delete;
  Stopped& operator=(const Stopped&) = delete;

 private:
  pid_t pid_;
};

class HotkeyPressTest : public CounterTest {
 protected:
  // `count` taps of F4, one every `period` from `first`, each held for
  // kTapHold.
  void tap_f4(int count, std::chrono::milliseconds period, Clock::time_point first = Clock::now()) {
    for (int i = 0; i < count; ++i) {
      const Clock::time_point down = first + i * period;
      std::this_thread::sleep_until(down);
      input.key_down(XK_F4);
      std::this_thread::sleep_until(down + kTapHold);
      input.key_up(XK_F4);
    }
  }
};

TEST_F(HotkeyPressTest, HeldKeySwitchesOnce) {
  const DisplayWatch watch = start_and_settle();
  const Clock::time_point key = Clock::now();
  input.key_down(XK_F4);
  std::vector<Reading> seen = watch.follow(1500ms);  // some 20 repeats
  input.key_up(XK_F4);
  const std::vector<Reading> after = watch.follow(kBannerWatch - 1500ms);
  seen.insert(seen.end(), after.begin(), after.end());
  const Dots count_down = count_down_dots();
  EXPECT_EQ(entries(seen),
            (std::vector<std::string>{entry("F6 START", kStartDots), entry("MOD : D ", count_down),
                                      entry("00:00:00", count_down)}))
      << "F4 held 1.5 s, times from the key:" << describe(seen, key);
  if (seen.size() > 1) {
    RecordProperty("key_to_banner_ms", static_cast<int>(ms_between(key, seen[1].at)));
  }
}

TEST_F(HotkeyPressTest, TwoQuickTapsSwitchTwice) {
  const DisplayWatch watch = start_and_settle();
  const Clock::time_point key = Clock::now();
  tap_f4(2, 60ms);
  std::vector<Reading> seen = watch.follow(kBannerWatch);
  // The first banner may have been painted before the second tap came.
  if (!seen.empty() && seen.front().text == "MOD : D ") seen.erase(seen.begin());
  EXPECT_EQ(entries(seen), (std::vector<std::string>{entry("MOD : P ", kStartDots),
                                                   entry("00:00:00", kStartDots)}))
      << "two taps 60 ms apart, times from the first:" << describe(seen, key);
}

// The process stopped while keys come, as if a handler ran long: the
// hot-key messages, and the key events that tell presses from repeats, are
// all handled together once it goes on. Stopped either before the first
// key or once the first press has been handled, with the key still down.
// Each press switches the mode; the display ends with the banner of the
// last switch and then zero.
TEST_F(HotkeyPressTest, KeysHandledLateAreOneCommandPerPress) {
  const DisplayWatch watch = start_and_settle();
  const auto banner = [](bool count_up) {
    return count_up ? entry("MOD : P ", kStartDots) : entry("MOD : D ", count_down_dots());
  };
  const auto zero = [](bool count_up) {
    return entry("00:00:00", count_up ? kStartDots : count_down_dots());
  };
  struct Step {
    const char* keys;
    int taps;  // 0: held 1.5 s, one press
    std::chrono::milliseconds period;
    bool stop_after_first_press;
  };
  const std::vector<Step> steps{
      {"two taps 60 ms apart", 2, 60ms, true},  {"five taps 30 ms apart", 5, 30ms, false},
      {"five taps 30 ms apart", 5, 30ms, true}, {"four taps 30 ms apart", 4, 30ms, true},
      {"F4 held 1.5 s", 0, 0ms, false},         {"F4 held 1.5 s", 0, 0ms, true},
  };
  for (const Step& step : steps) {
    const Reading before = watch.read();
    const bool count_up = before.dots[mode_dot] == kGreen;
    const bool first_mode = !count_up;
    const bool last_mode = std::max(step.taps, 1) % 2 == 1 ? !count_up : count_up;
    std::vector<std::string> expected{banner(step.stop_after_first_press ? first_mode : last_mode)};
    if (step.stop_after_first_press && last_mode != first_mode) {
      expected.push_back(banner(last_mode));
    }
    expected.push_back(zero(last_mode));

    const Clock::time_point key = Clock::now();
    std::optional<Stopped> stopped;
    if (!step.stop_after_first_press) stopped.emplace(counter->pid());
    input.key_down(XK_F4);
    if (step.stop_after_first_press) {
      ASSERT_TRUE(
          watch.wait_until([&](const Reading& r) { return !(r.image == before.image); }, 500ms))
          << "no banner within 500 ms of F4";
      stopped.emplace(counter->pid());
    }
    const auto hold = step.taps > 0 ? std::chrono::milliseconds(kTapHold) : 1500ms;
    std::this_thread::sleep_until(key + hold);
    input.key_up(XK_F4);
    if (step.taps > 1) tap_f4(step.taps - 1, step.period, key + step.period);
    std::this_thread::sleep_until(key + 300ms);
    stopped.reset();
    std::vector<Reading> seen = watch.follow(kBannerWatch);
    if (!seen.empty() && seen.front().image == before.image) seen.erase(seen.begin());
    EXPECT_EQ(entries(seen), expected)
        << step.keys << " in " << (count_up ? "count-up" : "count-down")
        << " mode, the program stopped "
        << (step.stop_after_first_press ? "after the first press" : "before the first key")
        << " until 300 ms after it, times from the first key:" << describe(seen, key);
  }
}

TEST_F(HotkeyPressTest, TapsRightAfterStartSwitchTwice) {
  start_counter();
  const DisplayWatch watch(x, window.frame, display_reader);
  const Clock::time_point key = Clock::now();
  tap_f4(2, 60ms);
  // The banner shows until the intro's first frame replaces it; the dot
  // keeps the mode.
  std::vector<Reading> seen =
      watch.follow(6s, [](const Reading& r) { return r.text == "F6 START"; });
  std::erase_if(seen, [](const Reading& r) { return unpainted(r.image, kDesktopColour); });
  bool banner = false;
  for (const Reading& r : seen) {
    if (r.text == "MOD : P " && !banner) {
      RecordProperty("key_to_banner_ms", static_cast<int>(ms_between(key, r.at)));
      banner = true;
    }
    if (banner) {
      EXPECT_EQ(describe(r.dots), describe(kStartDots))
          << "from the banner on: \"" << r.text << "\"";
    }
  }
  EXPECT_TRUE(banner) << "two taps 60 ms apart right after the window appeared, times from the "
                         "first:"
                      << describe(seen, key);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(entry(seen.back().text, seen.back().dots), entry("F6 START", kStartDots));
}

TEST_F(HotkeyPressTest, TapsWhileDraggingSwitchTwice) {
  start_and_settle();
  const Point from = window_point(28, 20);
  input.move_to(from);
  std::this_thread::sleep_for(Input::kStepPause);
  input.button_down(Button::left);
  const Point distance{-300, 200};
  const auto step_to = [&](int step) {
    std::this_thread::sleep_for(Input::kStepPause);
    input.move_to({from.x + distance.x * step / 10, from.y + distance.y * step / 10});
  };
  for (int step = 1; step <= 5; ++step) step_to(step);
  const Clock::time_point key = Clock::now();
  tap_f4(2, 60ms);
  for (int step = 6; step <= 10; ++step) step_to(step);
  std::this_thread::sleep_for(Input::kStepPause);
  input.button_up(Button::left);
  const Rect moved{window.frame.x + distance.x, window.frame.y + distance.y, kWindowWidth,
                   kWindowHeight};
  x.wait_for(
      window.id, [&](const std::optional<WindowInfo>& w) { return w && w->frame == moved; }, 3s,
      "the counter dragged to " + to_string(moved));
  const DisplayWatch watch(x, moved, display_reader);
  std::vector<Reading> seen = watch.follow(kBannerWatch);
  EXPECT_EQ(entries(seen), (std::vector<std::string>{entry("MOD : P ", kStartDots),
                                                   entry("00:00:00", kStartDots)}))
      << "two taps 60 ms apart while the window was dragged, times from the first:"
      << describe(seen, key);
}

}  // namespace
}  // namespace e2e
