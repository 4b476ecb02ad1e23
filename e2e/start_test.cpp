// The start: where the window appears, what it shows from its first frame,
// that it stays on top, and that it can be dragged.
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "e2e/counter_display.h"
#include "e2e/counter_fixture.h"
#include "e2e/reference_images.h"

namespace e2e {
namespace {

constexpr Rect kCentred{860, 519, kWindowWidth, kWindowHeight};  // on 1920x1080
// The intro is over by then and the display rests on "F6 START".
constexpr uint64_t kIntroOverMs = 3000;

bool intersect(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The title of Notepad's window with its empty document.
constexpr const char* kNotepadTitle = "Untitled - Notepad";

std::string fact(const ProbeFacts& facts, const std::string& key) {
  const auto found = facts.find(key);
  return found == facts.end() ? "(not reported)" : found->second;
}

int frame_index(const std::vector<Image>& frames, const Image& image) {
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i] == image) return static_cast<int>(i);
  return -1;
}

using StartTest = CounterTest;

TEST_F(StartTest, WindowIsCentredAndShowsTheCreditLineFromItsFirstFrame) {
  const std::vector<Image> timeline = start_timeline(kIntroOverMs);
  const Image& start = timeline.front();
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
      EXPECT_EQ(display_reader.read_text(seen.image), "BY QUELT")
          << "the first painted frame, " << seen.ms << " ms after mapping";
      EXPECT_EQ(describe(display_reader.read_dots(seen.image)), describe(kStartDots));
      painted = true;
    }
    if (seen.image == start) continue;
    if (frame_index(timeline, seen.image) > 0 && i > 0 && changes[i - 1].image == start) break;
    ADD_FAILURE() << "capture " << i << ", " << seen.ms << " ms after mapping, is neither the "
                  << "empty screen nor the start picture (display reads \""
                  << display_reader.read_text(seen.image) << "\")\n"
                  << same_image(seen.image, start, "capture_" + std::to_string(i)).message();
    break;
  }
  EXPECT_TRUE(painted) << "the window was never painted within 400 ms after mapping";
}

TEST_F(StartTest, ShowsAboveAWindowStartedBeforeIt) {
  const Image settled = start_timeline(kIntroOverMs).back();
  others.push_back(start_program("notepad"));
  const WindowInfo notepad =
      x.wait_for_window(program_window("notepad.exe"), 30s, "Notepad window");
  start_counter();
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
  EXPECT_TRUE(same_image(wait_for_picture(settled, 8s), settled, "above_notepad"));
}

TEST_F(StartTest, IsAnUntitledTopmostToolWindowWithoutFrame) {
  start_counter();
  const ProbeFacts facts = probe_window();
  const std::pair<const char*, const char*> expected[] = {
      {"topmost", "1"},
      // A tool window that does not ask for one gets no taskbar button.
      {"toolwindow", "1"},
      {"appwindow", "0"},
      // No caption bar, frame, system menu or edge: all of it is client area.
      {"caption", "0"},
      {"border", "0"},
      {"thickframe", "0"},
      {"sysmenu", "0"},
      {"edges", "0"},
      {"size", "200x42"},
      {"client", "200x42"},
      {"title", ""},
  };
  for (const auto& [key, value] : expected)
    EXPECT_EQ(fact(facts, key), value) << "the window's " << key;
}

// Once another window is activated, Wine without a window manager raises that
// window's X window above the counter's: it keeps its own window order right
// but does not restack the X windows of topmost ones. So these cases ask the
// system's window order, through the probe, and not the X server.
struct ActivationCase {
  const char* name;
  bool notepad_first;  // else Notepad is started after the counter
};

void PrintTo(const ActivationCase& c, std::ostream* os) { *os << c.name; }

class StaysOnTopOfAnActivatedWindow : public CounterTest,
                                      public ::testing::WithParamInterface<ActivationCase> {
 protected:
  WindowInfo start_notepad() {
    others.push_back(start_program("notepad"));
    return x.wait_for_window(program_window("notepad.exe"), 30s, "Notepad window");
  }

  void wait_until_notepad_is_active() const {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (fact(probe_window(kNotepadTitle), "other_foreground") != "1") {
      if (std::chrono::steady_clock::now() >= deadline) {
        throw std::runtime_error("Notepad did not become the active window");
      }
      std::this_thread::sleep_for(50ms);
    }
  }
};

TEST_P(StaysOnTopOfAnActivatedWindow, InTheSystemsWindowOrder) {
  if (GetParam().notepad_first) {
    const WindowInfo notepad = start_notepad();
    start_counter();
    wait_for_focus();
    EXPECT_EQ(fact(probe_window(kNotepadTitle), "above_other"), "1") << "before the click";
    // A click on Notepad, away from the counter, activates Notepad.
    input.click({notepad.frame.x + 100, notepad.frame.y + 100});
  } else {
    start_counter();
    start_notepad();
  }
  wait_until_notepad_is_active();
  // The activation puts Notepad at the top of the windows that are not on
  // top; give it time to do that before looking at the order.
  std::this_thread::sleep_for(500ms);
  const ProbeFacts facts = probe_window(kNotepadTitle);
  EXPECT_EQ(fact(facts, "other_foreground"), "1");
  EXPECT_EQ(fact(facts, "topmost"), "1");
  EXPECT_EQ(fact(facts, "other_topmost"), "0");
  EXPECT_EQ(fact(facts, "above_other"), "1")
      << "the counter is at " << fact(facts, "z") << " in the window order, Notepad at "
      << fact(facts, "other_z");
}

INSTANTIATE_TEST_SUITE_P(Notepad, StaysOnTopOfAnActivatedWindow,
                         ::testing::Values(ActivationCase{"StartedAfterTheCounter", false},
                                           ActivationCase{"StartedBeforeAndClicked", true}),
                         [](const ::testing::TestParamInfo<ActivationCase>& p) {
                           return std::string(p.param.name);
                         });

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

  const Rect moved{kCentred.x + kDistance.x, kCentred.y + kDistance.y, kWindowWidth, kWindowHeight};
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

INSTANTIATE_TEST_SUITE_P(PressOn, LeftDrag,
                         ::testing::Values(DragCase{"DigitCell", {110, 20}},
                                           DragCase{"StatusDot", {3, 2}},
                                           DragCase{"FrameBetweenCells", {28, 20}}),
                         [](const ::testing::TestParamInfo<DragCase>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
}  // namespace e2e
