// The hot keys as a user presses them: F6 starts, stops and goes on
// counting, F7 resets, F4 switches the mode with its banner, the equals key
// does nothing; they act while another program has the focus, and only on
// the copy of the program that registered them first.
#include <X11/keysym.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e/counter_display.h"
#include "e2e/counter_fixture.h"
#include "e2e/reference_images.h"

namespace e2e {
namespace {

constexpr double kBannerMs = 2000;

using HotkeyTest = CounterTest;

TEST_F(HotkeyTest, CommandsActWhileNotepadHasTheFocus) {
  start_and_settle();
  const DisplayWatch watch = move_counter_by(kAside);
  const WindowInfo notepad = start_focused_notepad();
  const Reading settled = watch.read();
  ASSERT_EQ(settled.text, "F6 START");
  ASSERT_EQ(describe(settled.dots), describe(kStartDots));

  // The equals/plus key is held by the program and does nothing.
  std::vector<Reading> seen = press(watch, XK_equal, 1000ms);
  EXPECT_TRUE(seen.empty()) << "after the equals key:" << describe(seen, pressed_at);

  // F6 starts counting up from 0: the dot turns green at once, the first
  // tick counts and the colons blink between the counts.
  const Dots counting = with(kStartDots, running_dot, kGreen);
  seen = press(watch, XK_F6, 3200ms);
  Timeline expected{{"F6 START", counting}};
  for (const Shown& s : running(count_displays(0, true, true, 12), counting)) expected.push_back(s);
  EXPECT_TRUE(starts_like(seen, expected, 5, pressed_at));
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(shown_seconds(seen.back().text), 3, 1)
      << "3.2 s after F6" << describe(seen, pressed_at);
  if (seen.size() > 1)
    RecordProperty("first_count_ms", static_cast<int>(ms_between(pressed_at, seen[1].at)));

  // F6 stops: the value with colons, the dot black, and nothing moves.
  const std::string last_running = watch.read().text;
  const int stopped_at = shown_seconds(last_running);
  ASSERT_GE(stopped_at, 1) << "\"" << last_running << "\"";
  const Dots stopped = with(kStartDots, running_dot, kBlack);
  seen = press(watch, XK_F6, 1200ms);
  EXPECT_EQ(describe(shown(seen)), describe(Timeline{{time_display(stopped_at, ':'), stopped}}))
      << "F6 after \"" << last_running << "\", times from the key:" << describe(seen, pressed_at);

  // The third F6 goes on from the stopped value. The first tick counts
  // when the last one before the stop had blanked the colons.
  seen = press(watch, XK_F6, 2200ms);
  expected = {{time_display(stopped_at, ':'), counting}};
  for (const Shown& s :
       running(count_displays(stopped_at, true, blank_form(last_running), 12), counting))
    expected.push_back(s);
  EXPECT_TRUE(starts_like(seen, expected, 3, pressed_at));
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(shown_seconds(seen.back().text), stopped_at + 2, 1)
      << "2.2 s after going on from " << stopped_at << describe(seen, pressed_at);

  // F7 while counting: zero, the dot red, counting stopped.
  seen = press(watch, XK_F7, 1200ms);
  EXPECT_EQ(describe(shown(seen)), describe(Timeline{{"00:00:00", kStartDots}}))
      << "after F7, times from the key:" << describe(seen, pressed_at);

  // F4 into count-down mode: its banner and the pink dot, then zero 2 s
  // later. The running dot stays as it was.
  const Dots count_down = with(kStartDots, mode_dot, kPink);
  seen = press(watch, XK_F4, 2600ms);
  EXPECT_EQ(describe(shown(seen)),
            describe(Timeline{{"MOD : D ", count_down}, {"00:00:00", count_down}}))
      << "after F4, times from the key:" << describe(seen, pressed_at);
  if (seen.size() == 2) {
    EXPECT_NEAR(ms_between(seen[0].at, seen[1].at), kBannerMs, kTimingToleranceMs) << "the banner's time";
  }

  // F4 back into count-up mode.
  seen = press(watch, XK_F4, 2600ms);
  EXPECT_EQ(describe(shown(seen)),
            describe(Timeline{{"MOD : P ", kStartDots}, {"00:00:00", kStartDots}}))
      << "after the second F4, times from the key:" << describe(seen, pressed_at);
  if (seen.size() == 2) {
    EXPECT_NEAR(ms_between(seen[0].at, seen[1].at), kBannerMs, kTimingToleranceMs) << "the banner's time";
  }
  EXPECT_EQ(x.input_focus(), notepad.id) << "Notepad lost the focus during the keys";
}

TEST_F(HotkeyTest, CountDownFromTheBannerStaysAtZeroUntilF4StopsIt) {
  const DisplayWatch watch = start_and_settle();
  const Dots count_down = with(kStartDots, mode_dot, kPink);
  std::vector<Reading> seen = press(watch, XK_F4, 2600ms);
  ASSERT_EQ(describe(shown(seen)),
            describe(Timeline{{"MOD : D ", count_down}, {"00:00:00", count_down}}))
      << "after F4, times from the key:" << describe(seen, pressed_at);

  // F6 reads zero from the display and counts down at zero: the value
  // stays, the colons blink.
  const Dots counting = with(count_down, running_dot, kGreen);
  seen = press(watch, XK_F6, 3200ms);
  Timeline expected{{"00:00:00", counting}};
  for (const Shown& s : running(count_displays(0, false, true, 12), counting)) {
    if (s.text != expected.back().text) expected.push_back(s);
  }
  EXPECT_TRUE(starts_like(seen, expected, 4, pressed_at));

  // F4 while counting: counting stops at the banner, the running dot stays
  // green, and zero follows 2 s later with no tick after it.
  const Dots count_up_stopped = with(kStartDots, running_dot, kGreen);
  seen = press(watch, XK_F4, 2600ms);
  EXPECT_EQ(describe(shown(seen)),
            describe(Timeline{{"MOD : P ", count_up_stopped}, {"00:00:00", count_up_stopped}}))
      << "after F4, times from the key:" << describe(seen, pressed_at);
}

TEST_F(HotkeyTest, SecondCopyAnimatesButTheKeysActOnlyOnTheFirst) {
  start_and_settle();
  const DisplayWatch first = move_counter_by(kAside);

  others.push_back(start_program(counter_exe()));
  const WindowMatch counter_window_of_size =
      program_window("counter.exe", {{kWindowWidth, kWindowHeight}});
  const WindowInfo second_window = x.wait_for_window(
      [&](const WindowInfo& w) { return counter_window_of_size(w) && w.id != window.id; }, 30s,
      "window of the second copy");
  const DisplayWatch second(x, second_window.frame, display_reader);
  const Clock::time_point mapped = Clock::now();
  std::vector<Reading> intro = second.follow(3500ms, {}, 0ms);
  std::erase_if(intro, [](const Reading& r) { return unpainted(r.image, kDesktopColour); });
  EXPECT_EQ(texts(intro), kIntroDisplays) << "the second copy:" << describe(intro, mapped);
  const Image settled = start_timeline(3000).back();
  EXPECT_EQ(first.read().text, "F6 START") << "the first copy once the second has started";

  // Each key acts on the first copy; the second one's picture stays the
  // settled start picture all the while.
  struct Step {
    KeySymbol key;
    const char* name;
    std::chrono::milliseconds watch;
    std::function<bool(const Reading&)> first_shows;
    const char* expected;
  };
  const Dots counting = with(kStartDots, running_dot, kGreen);
  const std::vector<Step> steps{
      {XK_F6, "F6", 1700ms,
       [&](const Reading& r) { return shown_seconds(r.text) >= 1 && r.dots == counting; },
       "counting with the running dot green"},
      {XK_F7, "F7", 600ms,
       [&](const Reading& r) { return r.text == "00:00:00" && r.dots == kStartDots; },
       "\"00:00:00\" with the running dot red"},
      {XK_F4, "F4", 600ms,
       [&](const Reading& r) {
         return r.text == "MOD : D " && r.dots == with(kStartDots, mode_dot, kPink);
       },
       "\"MOD : D \" with the mode dot pink"},
  };
  for (const Step& step : steps) {
    const Clock::time_point key = Clock::now();
    input.tap(step.key);
    const std::vector<Reading> seen = second.follow(step.watch);
    EXPECT_EQ(seen.size(), 1u) << "the second copy after " << step.name << ":"
                               << describe(seen, key);
    EXPECT_TRUE(same_image(seen.back().image, settled, std::string("second_after_") + step.name));
    const Reading now = first.read();
    EXPECT_TRUE(step.first_shows(now))
        << "the first copy after " << step.name << " shows \"" << now.text << "\" ["
        << describe(now.dots) << "], expected " << step.expected;
  }
}

}  // namespace
}  // namespace e2e
