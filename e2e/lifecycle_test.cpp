// How the program ends and what it leaves: Esc with the window focused ends
// it with exit code 0, Esc with a modifier or while another window has the
// focus does nothing, a close by the system ends it as Esc does, and the hot
// keys are free again for a copy started later.
#include <X11/keysym.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e/counter_display.h"
#include "e2e/counter_fixture.h"

namespace e2e {
namespace {

// Far enough to the right that Notepad (1026x769 at the top left) covers
// none of the counter.
constexpr Point kAside{400, 0};

using LifecycleTest = CounterTest;

TEST_F(LifecycleTest, EscapeEndsTheProgramWithExitCodeZero) {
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

INSTANTIATE_TEST_SUITE_P(Held, EscapeWithModifier,
                         ::testing::Values(ModifierCase{"Ctrl", XK_Control_L},
                                           ModifierCase{"Shift", XK_Shift_L},
                                           ModifierCase{"Alt", XK_Alt_L}),
                         [](const ::testing::TestParamInfo<ModifierCase>& p) {
                           return std::string(p.param.name);
                         });

TEST_F(LifecycleTest, EscapeWhileNotepadHasTheFocusDoesNothing) {
  start_counter();
  move_counter_by(kAside);
  others.push_back(start_program("notepad"));
  const WindowInfo notepad =
      x.wait_for_window(program_window("notepad.exe"), 30s, "Notepad window");
  input.click({notepad.frame.x + 100, notepad.frame.y + 100});
  wait_for_focus(notepad.id);

  input.tap(XK_Escape);
  const std::optional<int> early = counter->wait_for_exit(1500ms);
  ASSERT_FALSE(early.has_value()) << "Esc given to Notepad ended the counter with exit code "
                                  << *early;
  EXPECT_TRUE(counter_window().viewable);
  EXPECT_EQ(x.input_focus(), notepad.id) << "Notepad lost the focus";

  // A click on the counter gives it the focus, and then Esc ends it.
  input.click(window_point(28, 20));
  wait_for_focus();
  input.tap(XK_Escape);
  const std::optional<int> code = counter->wait_for_exit(10s);
  ASSERT_TRUE(code.has_value()) << "still running 10 s after Esc with the focus back";
  EXPECT_EQ(*code, 0);
}

TEST_F(LifecycleTest, CloseBySystemEndsTheProgramWithExitCodeZero) {
  start_counter();
  close_by_system();
  const std::optional<int> code = counter->wait_for_exit(10s);
  ASSERT_TRUE(code.has_value()) << "still running 10 s after WM_CLOSE";
  EXPECT_EQ(*code, 0);
  const std::optional<WindowInfo> gone = x.window_info(window.id);
  EXPECT_FALSE(gone && gone->viewable) << "the window is still shown after the exit";
}

TEST_F(LifecycleTest, CopyStartedAfterTheFirstEndedGetsTheHotKeys) {
  start_counter();
  wait_for_focus();
  input.tap(XK_Escape);
  const std::optional<int> code = counter->wait_for_exit(10s);
  ASSERT_TRUE(code.has_value()) << "the first copy still runs 10 s after Esc";
  ASSERT_EQ(*code, 0);

  // F6 starts the new copy's count from 0: the dot turns green at once and
  // the first tick counts.
  const DisplayWatch watch = start_and_settle();
  const Dots counting = with(kStartDots, running_dot, kGreen);
  const std::vector<Reading> seen = press(watch, XK_F6, 1700ms);
  Timeline expected{{"F6 START", counting}};
  for (const Shown& s : running(count_displays(0, true, true, 4), counting)) expected.push_back(s);
  EXPECT_TRUE(starts_like(seen, expected, 3, pressed_at));
}

}  // namespace
}  // namespace e2e
