// Setting a count-down with the mouse on the digit cells, as a user does it:
// right clicks and wheel turns through the real window, read back from the
// screen; a left press in the start placement moves the window instead, so
// only a double click edits there; colons, the white rows of a cell, count-up
// mode and a running count take no edit; F6 counts the set time down to zero
// and holds it; another program's focus does not stop the wheel or the right
// button.
#include <X11/keysym.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "e2e/counter_fixture.h"
#include "e2e/counter_display.h"
#include "e2e/reference_images.h"

namespace e2e {
namespace {

constexpr double kTickMs = 500;
// The time allowed for an edit to reach the screen, and how long a display
// must stay as it is for "nothing changed".
constexpr auto kEditShows = 1000ms;
constexpr auto kNothingChanges = 400ms;

enum class Gesture { right_click, wheel_away, wheel_toward, left_click, left_double_click };

// A gesture at a point of the window.
struct Touch {
  Gesture gesture;
  Point at;
};

// A point of display cell n (1 to 8) at a window row; the cell's picture
// covers window rows 7 to 34, the white of its frame rows 5, 6, 35 and 36.
constexpr Point on_cell(int n, int row = 20) { return {16 + 24 * (n - 1), row}; }

std::string name_of(const Touch& t) {
  static const char* const names[] = {"right click", "wheel turn away", "wheel turn toward",
                                      "left click", "left double click"};
  std::ostringstream out;
  out << names[static_cast<int>(t.gesture)] << " at window (" << t.at.x << ", " << t.at.y << ")";
  return out.str();
}

// An edit and the display it must give.
struct Edit {
  Touch touch;
  const char* shows;
};

const Dots kCountDownDots = with(kStartDots, mode_dot, kPink);

// The texts the readings show, each change once.
std::vector<std::string> distinct_texts(const std::vector<Reading>& readings) {
  std::vector<std::string> result;
  for (const Reading& r : readings)
    if (result.empty() || result.back() != r.text) result.push_back(r.text);
  return result;
}

std::string quoted(const std::vector<std::string>& list) {
  std::string out;
  for (const std::string& s : list) out += " \"" + s + "\"";
  return out;
}

class DigitEditTest : public CounterTest {
 protected:
  // F4 from the start state: the banner, then "00:00:00" 2000 ms later, in
  // count-down mode with counting stopped.
  void enter_count_down(const DisplayWatch& watch) {
    input.tap(XK_F4);
    if (!watch.wait_for_text("MOD : D ", 1s)) throw std::runtime_error("no banner after F4");
    const std::optional<Reading> zero = watch.wait_for_text("00:00:00", 2750ms);
    if (!zero) throw std::runtime_error("no \"00:00:00\" 2000 ms after the banner");
    EXPECT_EQ(describe(zero->dots), describe(kCountDownDots)) << "in count-down mode";
  }

  void give(const Touch& t) const {
    const Point p = window_point(t.at.x, t.at.y);
    switch (t.gesture) {
      case Gesture::right_click:
        input.click(p, Button::right);
        return;
      case Gesture::wheel_away:
        input.wheel(p, true);
        return;
      case Gesture::wheel_toward:
        input.wheel(p, false);
        return;
      case Gesture::left_click:
        input.click(p);
        return;
      case Gesture::left_double_click:
        input.double_click(p);
        return;
    }
  }

  // Gives each edit in turn and checks the display it brings, the dots
  // unchanged; stops at the first that does not show.
  ::testing::AssertionResult edits_show(const DisplayWatch& watch,
                                        const std::vector<Edit>& edits) const {
    for (const Edit& e : edits) {
      const Reading before = watch.read();
      give(e.touch);
      const std::optional<Reading> changed = watch.wait_until(
          [&](const Reading& r) { return !(r.image == before.image); }, kEditShows);
      const std::string now = changed ? changed->text : before.text;
      if (!changed || now != e.shows || !(changed->dots == before.dots)) {
        return ::testing::AssertionFailure()
               << "a " << name_of(e.touch) << " on \"" << before.text << "\" ["
               << describe(before.dots) << "] shows \"" << now << "\" ["
               << describe(changed ? changed->dots : before.dots) << "]"
               << (changed ? "" : " (nothing changed)") << ", expected \"" << e.shows << "\"";
      }
    }
    return ::testing::AssertionSuccess();
  }

  // Gives each touch in turn, following the display for `gap` after each;
  // returns every distinct picture, the first one from before the first touch.
  std::vector<Reading> during(const DisplayWatch& watch, const std::vector<Touch>& touches,
                              std::chrono::milliseconds gap) const {
    std::vector<Reading> seen{watch.read()};
    for (const Touch& t : touches) {
      give(t);
      for (Reading& r : watch.follow(gap))
        if (!(r.image == seen.back().image)) seen.push_back(std::move(r));
    }
    return seen;
  }

  // Each touch in turn changes nothing that the display shows.
  ::testing::AssertionResult nothing_edits(const DisplayWatch& watch,
                                           const std::vector<Touch>& touches) const {
    for (const Touch& t : touches) {
      const Clock::time_point at = Clock::now();
      const std::vector<Reading> seen = during(watch, {t}, kNothingChanges);
      if (seen.size() != 1) {
        return ::testing::AssertionFailure()
               << "after a " << name_of(t) << ", times from the touch:" << describe(seen, at);
      }
    }
    return ::testing::AssertionSuccess();
  }

};

TEST_F(DigitEditTest, RightClicksAndWheelTurnsSetATimeThatF6CountsDownFrom) {
  const DisplayWatch watch = start_and_settle();
  enter_count_down(watch);
  // Each cell wraps within its own digits and carries into no other: the
  // tens of hours go 0 to 9, the tens of minutes and seconds 0 to 5.
  EXPECT_TRUE(edits_show(watch, {
                                    {{Gesture::right_click, on_cell(1)}, "90:00:00"},
                                    {{Gesture::wheel_away, on_cell(1)}, "00:00:00"},
                                    {{Gesture::wheel_away, on_cell(2)}, "01:00:00"},
                                    {{Gesture::right_click, on_cell(4)}, "01:50:00"},
                                    {{Gesture::wheel_away, on_cell(4)}, "01:00:00"},
                                    {{Gesture::wheel_away, on_cell(5)}, "01:01:00"},
                                    {{Gesture::wheel_away, on_cell(5)}, "01:02:00"},
                                    {{Gesture::wheel_toward, on_cell(7)}, "01:02:50"},
                                    {{Gesture::wheel_away, on_cell(7)}, "01:02:00"},
                                    {{Gesture::wheel_toward, on_cell(8)}, "01:02:09"},
                                    {{Gesture::wheel_away, on_cell(8)}, "01:02:00"},
                                    {{Gesture::wheel_away, on_cell(8)}, "01:02:01"},
                                    {{Gesture::wheel_away, on_cell(8)}, "01:02:02"},
                                    {{Gesture::wheel_away, on_cell(8)}, "01:02:03"},
                                    {{Gesture::right_click, on_cell(8)}, "01:02:02"},
                                    {{Gesture::wheel_away, on_cell(8)}, "01:02:03"},
                                }));
  ASSERT_EQ(watch.read().text, "01:02:03");

  // F6 reads the set time back from the display and counts it down: the
  // first tick, 500 ms after the key, counts.
  const std::vector<Reading> seen = press(watch, XK_F6, 1700ms);
  EXPECT_EQ(quoted(distinct_texts(seen)), quoted({"01:02:03", "01:02:02", "01 02 02", "01:02:01"}))
      << "after F6, times from the key:" << describe(seen, pressed_at);
}

TEST_F(DigitEditTest, LeftClickInTheStartPlacementMovesNothingAndOnlyADoubleClickSteps) {
  const DisplayWatch watch = start_and_settle();
  enter_count_down(watch);
  const Rect placed = counter_window().frame;

  // A plain left press starts the system's move of the window, which ends
  // at the release where it began: the cell gets neither.
  EXPECT_TRUE(nothing_edits(watch, {{Gesture::left_click, on_cell(8)},
                                    {Gesture::left_click, on_cell(1)},
                                    {Gesture::left_click, on_cell(5)}}));
  EXPECT_EQ(to_string(counter_window().frame), to_string(placed)) << "after the left clicks";

  // The press that completes a double click moves nothing and its release
  // steps the digit, once.
  const Clock::time_point at = Clock::now();
  std::vector<Reading> seen = during(watch, {{Gesture::left_double_click, on_cell(8)}}, 700ms);
  EXPECT_EQ(quoted(distinct_texts(seen)), quoted({"00:00:00", "00:00:01"}))
      << "a left double click on the seconds' ones, times from it:" << describe(seen, at);
  EXPECT_TRUE(edits_show(watch, {{{Gesture::left_double_click, on_cell(4)}, "00:10:01"}}));
  EXPECT_EQ(to_string(counter_window().frame), to_string(placed)) << "after the double clicks";
}

TEST_F(DigitEditTest, ColonsAndTheWhiteRowsOfACellEditNothing) {
  const DisplayWatch watch = start_and_settle();
  enter_count_down(watch);
  EXPECT_TRUE(nothing_edits(watch, {
                                       {Gesture::right_click, on_cell(3)},
                                       {Gesture::wheel_away, on_cell(3)},
                                       {Gesture::wheel_toward, on_cell(6)},
                                       {Gesture::right_click, on_cell(6)},
                                       {Gesture::left_double_click, on_cell(3)},
                                       {Gesture::right_click, on_cell(5, 5)},
                                       {Gesture::wheel_away, on_cell(5, 6)},
                                       {Gesture::right_click, on_cell(5, 35)},
                                       {Gesture::wheel_toward, on_cell(5, 36)},
                                       {Gesture::wheel_away, on_cell(8, 5)},
                                       {Gesture::right_click, on_cell(8, 36)},
                                   }));
  // The first and the last row of the picture do edit.
  EXPECT_TRUE(edits_show(watch, {{{Gesture::right_click, on_cell(5, 7)}, "00:09:00"},
                                 {{Gesture::right_click, on_cell(5, 34)}, "00:08:00"}}));
}

TEST_F(DigitEditTest, NothingEditsInCountUpModeNorWhileCountingDown) {
  const DisplayWatch watch = start_and_settle();
  // The start state: count-up mode, stopped.
  EXPECT_TRUE(nothing_edits(watch, {{Gesture::right_click, on_cell(1)},
                                    {Gesture::wheel_away, on_cell(2)},
                                    {Gesture::wheel_toward, on_cell(4)},
                                    {Gesture::left_double_click, on_cell(5)},
                                    {Gesture::right_click, on_cell(8)}}));

  enter_count_down(watch);
  ASSERT_TRUE(edits_show(watch, {{{Gesture::right_click, on_cell(5)}, "00:09:00"}}));

  // While the count runs, the touches change nothing: the display goes
  // through the count alone, one change every 500 ms, the first counting.
  input.tap(XK_F6);
  const Clock::time_point started = Clock::now();
  std::vector<Reading> seen = during(watch,
                                     {{Gesture::right_click, on_cell(5)},
                                      {Gesture::wheel_away, on_cell(8)},
                                      {Gesture::wheel_toward, on_cell(4)},
                                      {Gesture::left_double_click, on_cell(2)},
                                      {Gesture::right_click, on_cell(1)}},
                                     250ms);
  for (Reading& r :
       watch.follow(3s, [](const Reading& r) { return r.text == "00:08:57"; }))
    if (!(r.image == seen.back().image)) seen.push_back(std::move(r));
  EXPECT_EQ(quoted(distinct_texts(seen)), quoted({"00:09:00", "00:08:59", "00 08 59", "00:08:58",
                                                  "00 08 58", "00:08:57"}))
      << "times from F6:" << describe(seen, started);
  ASSERT_EQ(seen.back().text, "00:08:57");

  // F6 right after that count stops it there, and editing works again.
  std::vector<Reading> stopped = press(watch, XK_F6, 600ms);
  ASSERT_FALSE(stopped.empty()) << "F6 did not stop the count";
  EXPECT_EQ(stopped.back().text, "00:08:57") << describe(stopped, pressed_at);
  EXPECT_EQ(describe(stopped.back().dots), describe(with(kCountDownDots, running_dot, kBlack)));
  EXPECT_TRUE(edits_show(watch, {{{Gesture::right_click, on_cell(5)}, "00:07:57"}}));
}

TEST_F(DigitEditTest, CountDownFromASetTimeReachesZeroAndStaysThere) {
  const DisplayWatch watch = start_and_settle();
  enter_count_down(watch);
  ASSERT_TRUE(edits_show(watch, {{{Gesture::wheel_away, on_cell(8)}, "00:00:01"},
                                 {{Gesture::wheel_away, on_cell(8)}, "00:00:02"},
                                 {{Gesture::wheel_away, on_cell(8)}, "00:00:03"}}));

  // The running dot turns green at the key; tick n comes n x 500 ms after
  // it, the first one counting; from zero on the value stays and the colons
  // go on blinking.
  const std::vector<Reading> seen = press(watch, XK_F6, 4900ms);
  const Dots running = with(kCountDownDots, running_dot, kGreen);
  const std::vector<std::string> expected{"00:00:03", "00:00:02", "00 00 02", "00:00:01",
                                          "00 00 01", "00:00:00", "00 00 00", "00:00:00",
                                          "00 00 00", "00:00:00"};
  std::vector<std::string> got;
  for (const Reading& r : seen) got.push_back(r.text);
  EXPECT_EQ(quoted(got), quoted(expected)) << "times from F6:" << describe(seen, pressed_at);
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(describe(seen[i].dots), describe(running)) << "\"" << seen[i].text << "\"";
    if (i > 0) {
      EXPECT_NEAR(ms_between(pressed_at, seen[i].at), kTickMs * static_cast<double>(i), kTimingToleranceMs)
          << "tick " << i << ", \"" << seen[i].text << "\"";
    }
  }
  if (seen.size() > 5) RecordProperty("zero_ms", static_cast<int>(ms_between(pressed_at, seen[5].at)));

  // F6 stops the count at zero, shown with colons: it never went below.
  const std::vector<Reading> stopped = press(watch, XK_F6, 600ms);
  ASSERT_FALSE(stopped.empty()) << "F6 did not stop the count";
  EXPECT_EQ(stopped.back().text, "00:00:00") << describe(stopped, pressed_at);
  EXPECT_EQ(describe(stopped.back().dots), describe(with(kCountDownDots, running_dot, kBlack)));
}

TEST_F(DigitEditTest, WheelAndRightButtonEditWhileNotepadHasTheFocus) {
  start_and_settle();
  const DisplayWatch watch = move_counter_by(kAside);
  const WindowInfo notepad = start_focused_notepad();
  enter_count_down(watch);

  EXPECT_TRUE(edits_show(watch, {{{Gesture::wheel_away, on_cell(2)}, "01:00:00"},
                                 {{Gesture::wheel_toward, on_cell(8)}, "01:00:09"}}));
  EXPECT_EQ(x.input_focus(), notepad.id) << "Notepad lost the focus to the wheel";
  EXPECT_TRUE(edits_show(watch, {{{Gesture::right_click, on_cell(5)}, "01:09:09"}}));
  RecordProperty("notepad_focused_after_right_click", x.input_focus() == notepad.id ? 1 : 0);
}

}  // namespace
}  // namespace e2e
