// The start: where the window appears, what it shows from its first frame,
// that it stays on top, that it can be dragged, and how Esc ends it.
#include <X11/keysym.h>

#include <array>
#include <sstream>
#include <thread>

#include "e2e/counter_fixture.h"
#include "e2e/reference_images.h"

namespace e2e {
namespace {

constexpr Rect kCentred{860, 519, kWindowWidth, kWindowHeight};  // on 1920x1080
// The dots at start, left to right: placement blue, mode green, running
// red, on-top violet (as 0xRRGGBB).
using Dots = std::array<std::optional<Pixel>, 4>;
constexpr Dots kStartDots{{0x0000FF, 0x00FF00, 0xFF0000, 0x9000FF}};
// The intro is over by then and the display rests on "F6 START".
constexpr uint64_t kIntroOverMs = 3000;

bool intersect(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
         b.y < a.y + a.height;
}

int frame_index(const std::vector<Image>& frames, const Image& image) {
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i] == image) return static_cast<int>(i);
  return -1;
}

std::string describe_dots(const Dots& dots) {
  std::ostringstream text;
  for (const std::optional<Pixel>& d : dots) text << (d ? to_string(*d) : "mixed") << " ";
  return text.str();
}

using StartTest = CounterTest;

TEST_F(StartTest, WindowIsCentredAndShowsTheCreditLineFromItsFirstFrame) {
  const std::vector<Image> timeline = start_timeline(kIntroOverMs);
  const Image& start = timeline.front();
  const DisplayReader reader(reference_cells());
  const Image empty_screen = x.capture(kCentred);

  start_counter();
  EXPECT_EQ(to_string(window.frame), to_string(kCentred));

  // Until Wine has put the first painted frame on the screen, the mapped
  // window shows the empty screen beneath it; from then on it must be the
  // start picture, until the animation begins about 600 ms after start.
  struct Seen {
    Image image;
    double ms;
  };
  std::vector<Seen> changes;
  const auto mapped = std::chrono::steady_clock::now();
  const auto since_mapped = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mapped)
        .count();
  };
  while (since_mapped() < 400) {
    Image now = x.capture(window.frame);
    if (changes.empty() || !(now == changes.back().image)) {
      const bool animation = frame_index(timeline, now) > 0;
      changes.push_back({std::move(now), since_mapped()});
      if (animation) break;
    }
  }

  bool painted = false;
  for (size_t i = 0; i < changes.size(); ++i) {
    const Seen& seen = changes[i];
    if (!painted && seen.image == empty_screen) continue;
    if (!painted) {
      RecordProperty("unpainted_ms_after_map", static_cast<int>(seen.ms));
      EXPECT_EQ(reader.read_text(seen.image), "BY QUELT")
          << "the first painted frame, " << seen.ms << " ms after mapping";
      EXPECT_EQ(describe_dots(reader.read_dots(seen.image)), describe_dots(kStartDots));
      painted = true;
    }
    if (seen.image == start) continue;
    if (frame_index(timeline, seen.image) > 0 && i > 0 && changes[i - 1].image == start) break;
    ADD_FAILURE() << "capture " << i << ", " << seen.ms << " ms after mapping, is neither the "
                  << "empty screen nor the start picture (display reads \""
                  << reader.read_text(seen.image) << "\")\n"
                  << same_image(seen.image, start, "capture_" + std::to_string(i)).message();
    break;
  }
  EXPECT_TRUE(painted) << "the window was never painted within 400 ms after mapping";
}

TEST_F(StartTest, DISABLED_StaysOnTopOfAWindowStartedAfterIt) {
  const Image settled = start_timeline(kIntroOverMs).back();
  start_counter();
  others.push_back(start_program("notepad"));
  const WindowInfo notepad = x.wait_for_window(program_window("notepad.exe"), 30s, "Notepad window");
  ASSERT_TRUE(intersect(notepad.frame, window.frame))
      << "Notepad at " << to_string(notepad.frame) << " does not cover any of the counter";

  x.wait_for(
      window.id,
      [&](const std::optional<WindowInfo>& w) {
        return w && w->viewable && x.stacking_index(w->id) > x.stacking_index(notepad.id);
      },
      3s, "the counter stacked above Notepad");
  // And the user sees all of it: once the intro is over, the window shows
  // exactly the program's picture, with no Notepad pixel in it.
  EXPECT_TRUE(same_image(wait_for_picture(settled, 8s), settled, "on_top"));
}

TEST_F(StartTest, DISABLED_StaysOnTopOfAWindowStartedBeforeItAndActivatedAfter) {
  const Image settled = start_timeline(kIntroOverMs).back();
  others.push_back(start_program("notepad"));
  const WindowInfo notepad = x.wait_for_window(program_window("notepad.exe"), 30s, "Notepad window");
  start_counter();
  ASSERT_TRUE(intersect(notepad.frame, window.frame))
      << "Notepad at " << to_string(notepad.frame) << " does not cover any of the counter";
  ASSERT_GT(x.stacking_index(window.id), x.stacking_index(notepad.id));

  // A click on Notepad, away from the counter, activates Notepad.
  wait_for_focus();
  input.click({notepad.frame.x + 100, notepad.frame.y + 100});
  x.wait_for(
      notepad.id, [&](const std::optional<WindowInfo>&) { return x.input_focus() != window.id; },
      3s, "the click taking the keyboard focus from the counter");
  std::this_thread::sleep_for(300ms);
  ASSERT_GT(x.stacking_index(window.id), x.stacking_index(notepad.id))
      << "the counter went below the activated Notepad";
  EXPECT_TRUE(same_image(wait_for_picture(settled, 8s), settled, "on_top"));
}

struct DragCase {
  const char* name;
  Point press;  // in the window
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class LeftDrag : public CounterTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(LeftDrag, MovesTheWindowByTheDragDistance) {
  const std::vector<Image> timeline = start_timeline(kIntroOverMs);
  start_counter();
  const Point from = window_point(GetParam().press.x, GetParam().press.y);
  constexpr Point kDistance{150, 100};
  input.drag(from, {from.x + kDistance.x, from.y + kDistance.y});

  const Rect moved{kCentred.x + kDistance.x, kCentred.y + kDistance.y, kWindowWidth,
                   kWindowHeight};
  x.wait_for(
      window.id, [&](const std::optional<WindowInfo>& w) { return w && w->frame == moved; }, 3s,
      "the window moved to " + to_string(moved));
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(to_string(counter_window().frame), to_string(moved)) << "after the release";
  // The press edited nothing: the display shows the start timeline.
  const Image seen = capture_window();
  EXPECT_GE(frame_index(timeline, seen), 0)
      << same_image(seen, timeline.back(), "after_drag").message();
}

INSTANTIATE_TEST_SUITE_P(
    PressOn, LeftDrag,
    ::testing::Values(DragCase{"DigitCell", {110, 20}}, DragCase{"StatusDot", {3, 2}},
                      DragCase{"FrameBetweenCells", {28, 20}}),
    [](const ::testing::TestParamInfo<DragCase>& p) { return std::string(p.param.name); });

TEST_F(StartTest, EscapeEndsTheProgramWithExitCodeZero) {
  start_counter();
  wait_for_focus();
  input.tap(XK_Escape);
  const std::optional<int> code = counter->wait_for_exit(10s);
  ASSERT_TRUE(code.has_value()) << "still running 10 s after Esc";
  EXPECT_EQ(*code, 0);
  const std::optional<WindowInfo> gone = x.window_info(window.id);
  EXPECT_FALSE(gone && gone->viewable) << "the window is still shown after the exit";
}

struct ModifierCase {
  const char* name;
  KeySymbol key;
};

void PrintTo(const ModifierCase& c, std::ostream* os) { *os << c.name; }

class EscapeWithModifier : public CounterTest,
                           public ::testing::WithParamInterface<ModifierCase> {};

TEST_P(EscapeWithModifier, DoesNotEndTheProgramButPlainEscapeThenDoes) {
  start_counter();
  wait_for_focus();
  input.tap(XK_Escape, {GetParam().key});
  const std::optional<int> early = counter->wait_for_exit(1500ms);
  ASSERT_FALSE(early.has_value()) << GetParam().name << "+Esc ended the program with exit code "
                                  << *early;
  EXPECT_TRUE(counter_window().viewable);

  input.tap(XK_Escape);
  const std::optional<int> code = counter->wait_for_exit(10s);
  ASSERT_TRUE(code.has_value()) << "still running 10 s after a plain Esc that followed "
                                << GetParam().name << "+Esc";
  EXPECT_EQ(*code, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Held, EscapeWithModifier,
    ::testing::Values(ModifierCase{"Ctrl", XK_Control_L}, ModifierCase{"Shift", XK_Shift_L},
                      ModifierCase{"Alt", XK_Alt_L}),
    [](const ::testing::TestParamInfo<ModifierCase>& p) {
      return std::string(p.param.name);
    });

}  // namespace
}  // namespace e2e
