// F8's nine screen placements and F9's staying on top as a user meets them:
// where the window is, read from the X server; whether it stays on top,
// from the system's own window order; the status dots, from the screen.
#include <X11/keysym.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "e2e/counter_fixture.h"
#include "e2e/counter_display.h"
#include "e2e/reference_images.h"

namespace e2e {
namespace {

// What Wine tells a Windows program about the screen, as window_probe.exe
// reports it.
struct ScreenFacts {
  int width = 0;
  int height = 0;
  int taskbar_top = 0;
  int display_height = 0;
};

std::string fact(const ProbeFacts& facts, const std::string& key) {
  const auto found = facts.find(key);
  if (found == facts.end()) throw std::runtime_error("the probe did not report " + key);
  return found->second;
}

ScreenFacts screen_facts(const ProbeFacts& facts) {
  ScreenFacts s;
  const std::string screen = fact(facts, "screen");
  if (std::sscanf(screen.c_str(), "%dx%d", &s.width, &s.height) != 2) {
    throw std::runtime_error("unreadable screen size " + screen);
  }
  s.taskbar_top = std::stoi(fact(facts, "taskbar_top"));
  s.display_height = std::stoi(fact(facts, "display_height"));
  return s;
}

std::string screen_text(const ScreenFacts& s) {
  return "screen " + std::to_string(s.width) + "x" + std::to_string(s.height) +
         ", task bar's top " + std::to_string(s.taskbar_top) + ", display height " +
         std::to_string(s.display_height);
}

// Where placement n puts the 200 x 42 window on that screen, worked out
// here from the rules on their own: reals, and their fractions cut toward 0.
Point placed(int n, const ScreenFacts& s) {
  const double sw = s.width, sh = s.height, w = kWindowWidth, h = kWindowHeight;
  const double tb = std::trunc(static_cast<double>(s.display_height) - s.taskbar_top);
  const auto trunc = [](double v) { return static_cast<int>(std::trunc(v)); };
  const int centre = trunc(sw / 2.0 - w / 2.0);
  const int right = trunc(sw - w);
  const int line = trunc(sh / 2.0 - tb);
  const int middle_on_line = trunc(line - h / 2.0);
  const std::array<Point, 9> at{{{centre, trunc(sh / 2.0 - h / 2.0)},
                                 {0, 0},
                                 {centre, 0},
                                 {right, 0},
                                 {right, middle_on_line},
                                 {right, line},
                                 {centre, line},
                                 {0, line},
                                 {0, middle_on_line}}};
  return at[static_cast<size_t>(n)];
}

// The placement dot's colour on the screen in each placement.
constexpr std::array<Pixel, 9> kPlacementDot{0x0000FF, kRed,   kBlack, 0xFFFF00, kBlack,
                                             0x9000FF, kBlack, kGreen, kBlack};
constexpr Pixel kOnTopViolet = 0x9000FF;
constexpr Pixel kNotOnTopYellow = 0xFFFF00;
// The dot follows the state at the next status tick, at most 250 ms after
// F9; Wine's timers and the capture loop get as much again.
constexpr double kDotFollowsMs = 250 + 250;

// Dragging from the frame between two cells: nothing there takes a click.
constexpr Point kOnFrame{28, 20};
constexpr Point kDragDistance{40, 30};

Rect window_at(Point p) { return {p.x, p.y, kWindowWidth, kWindowHeight}; }

struct ScreenSize {
  int width;
  int height;
};

void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class Placements : public CounterTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  Placements() : CounterTest(GetParam().width, GetParam().height) {}

  // Waits until the X server shows the window at `expected`; false with the
  // place it is at when it does not within the timeout.
  ::testing::AssertionResult window_reaches(Rect expected, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    Rect now = counter_window().frame;
    while (!(now == expected) && Clock::now() < deadline) {
      std::this_thread::sleep_for(10ms);
      now = counter_window().frame;
    }
    if (now == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the window is at " << to_string(now) << ", expected " << to_string(expected);
  }

  // Drags the window from the frame and says whether it moved by the drag.
  bool drag_moves_it() {
    const Rect before = counter_window().frame;
    const Point from = window_point(kOnFrame.x, kOnFrame.y);
    input.drag(from, {from.x + kDragDistance.x, from.y + kDragDistance.y});
    const Rect moved{before.x + kDragDistance.x, before.y + kDragDistance.y, kWindowWidth,
                     kWindowHeight};
    // A move follows the pointer during the drag; give a late one time.
    const bool result = window_reaches(moved, 500ms);
    EXPECT_TRUE(result || counter_window().frame == before)
        << "the drag left the window at " << to_string(counter_window().frame) << ", from "
        << to_string(before);
    return result;
  }

};

TEST_P(Placements, NineF8PressesAgainstTheScreenWineReportsDraggingOnlyInTheCentre) {
  start_counter();
  const ScreenFacts screen = screen_facts(probe_window());
  std::cout << "Wine reports " << screen_text(screen) << "\n";
  RecordProperty("screen", screen_text(screen));
  ASSERT_EQ(screen.width, GetParam().width);
  ASSERT_EQ(screen.height, GetParam().height);
  EXPECT_TRUE(window_reaches(window_at(placed(0, screen)), 1s)) << "at start";
  EXPECT_TRUE(drag_moves_it()) << "placement 0, at start";

  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 0}) {
    input.tap(XK_F8);
    const Rect expected = window_at(placed(n, screen));
    EXPECT_TRUE(window_reaches(expected, 3s)) << "placement " << n << ", " << screen_text(screen);
    const Rect frame = counter_window().frame;
    std::cout << "placement " << n << ": " << to_string(frame) << "\n";
    RecordProperty("placement_" + std::to_string(n), to_string(frame));
    const DisplayWatch watch(x, frame, display_reader);
    const std::optional<Reading> dot = watch.wait_until(
        [&](const Reading& r) { return r.dots[placement_dot] == kPlacementDot[n]; }, 1s);
    EXPECT_TRUE(dot.has_value()) << "placement " << n << ": the placement dot shows "
                                 << describe(watch.read().dots) << ", expected "
                                 << to_string(kPlacementDot[n]);
    EXPECT_EQ(drag_moves_it(), n == 0) << "placement " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Screen, Placements,
                         ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{1365, 767}),
                         [](const ::testing::TestParamInfo<ScreenSize>& p) {
                           return std::to_string(p.param.width) + "x" +
                                  std::to_string(p.param.height);
                         });

using StayingOnTop = CounterTest;

TEST_F(StayingOnTop, F9SwitchesItOffAndOnWithoutMovingOrActivatingTheWindow) {
  start_counter();
  // Out of Notepad's way (1026x769 at the top left): the top-right corner.
  // A pause between the presses, as a user's fingers take.
  const Rect corner{1920 - kWindowWidth, 0, kWindowWidth, kWindowHeight};
  for (const Rect& placement : {window_at({0, 0}), window_at({860, 0}), corner}) {
    input.tap(XK_F8);
    x.wait_for(
        window.id, [&](const std::optional<WindowInfo>& w) { return w && w->frame == placement; },
        3s, "the counter at " + to_string(placement));
    std::this_thread::sleep_for(100ms);
  }
  others.push_back(start_program("notepad"));
  const WindowInfo notepad =
      x.wait_for_window(program_window("notepad.exe"), 30s, "Notepad window");
  input.click({notepad.frame.x + 100, notepad.frame.y + 100});
  const char* const kNotepadTitle = "Untitled - Notepad";
  const auto deadline = Clock::now() + 5s;
  while (fact(probe_window(kNotepadTitle), "other_foreground") != "1") {
    if (Clock::now() >= deadline) throw std::runtime_error("Notepad did not become active");
    std::this_thread::sleep_for(50ms);
  }
  const DisplayWatch watch(x, corner, display_reader);

  struct Step {
    const char* topmost;
    Pixel dot;
  };
  for (const Step& step : {Step{"0", kNotOnTopYellow}, Step{"1", kOnTopViolet}}) {
    const Clock::time_point key = Clock::now();
    input.tap(XK_F9);
    const std::optional<Reading> shown =
        watch.wait_until([&](const Reading& r) { return r.dots[on_top_dot] == step.dot; }, 2s);
    ASSERT_TRUE(shown.has_value())
        << "after F9 the on-top dot shows " << describe(watch.read().dots) << ", expected "
        << to_string(step.dot);
    const double ms = ms_between(key, shown->at);
    EXPECT_LE(ms, kDotFollowsMs) << "the on-top dot turned " << to_string(step.dot);
    RecordProperty(std::string("on_top_dot_ms_topmost_") + step.topmost, static_cast<int>(ms));
    const ProbeFacts facts = probe_window(kNotepadTitle);
    EXPECT_EQ(fact(facts, "topmost"), step.topmost);
    EXPECT_EQ(fact(facts, "size"), "200x42");
    EXPECT_EQ(fact(facts, "other_foreground"), "1") << "F9 activated the counter";
    EXPECT_EQ(to_string(counter_window().frame), to_string(corner)) << "F9 moved the window";
  }
}

}  // namespace
}  // namespace e2e
