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


class LifecycleTest : public CounterTest {
 protected:
  // Whether the counter ends with exit code 0 within 10 s of `what`, its
  // window gone.
  ::testing::AssertionResult ends_with_exit_code_zero(const std::string& what) {
    const std::optional<int> code = counter->wait_for_exit(10s);
    if (!code) return ::testing::AssertionFailure() << "still running 10 s after " << what;
    if (*code != 0) {
      return ::testing::AssertionFailure() << "exit code " << *code << " after " << what;
    }
    const std::optional<WindowInfo> gone = x.window_info(window.id);
    if (gone && gone->viewable) {
      return ::testing::AssertionFailure() << "the window is still shown after the exit";
    }
    return ::testing::AssertionSuccess();
  }

  // Whether the counter still runs 1.5 s after `what`, its window shown.
  ::testing::AssertionResult keeps_running(const std::string& what) {
    const std::optional<int> early = counter->wait_for_exit(1500ms);
    if (early) {
      return ::testing::AssertionFailure()
             << what << " ended the program with exit code " << *early;
    }
    if (!counter_window().viewable) {
      return ::testing::AssertionFailure() << "the window is hidden after " << what;
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(LifecycleTest, EscapeEndsTheProgramWithExitCodeZero) {
  start_counter();
  wait_for_focus();
  input.tap(XK_Escape);
  EXPECT_TRUE(ends_with_exit_code_zero("Esc"));
}

struct ModifierCase {
  const char* name;
  KeySymbol key;
};

void PrintTo(const ModifierCase& c, std::ostream* os) { *os << c.name; }

class EscapeWithModifier : public LifecycleTest,
                           public ::testing::WithParamInterface<ModifierCase> {};

TEST_P(EscapeWithModifier, DoesNotEndTheProgramButPlainEscapeThenDoes) {
  start_counter();
  wait_for_focus();
  input.tap(XK_Escape, {GetParam().key});
  ASSERT_TRUE(keeps_running(std::string(GetParam().name) + "+Esc"));

  input.tap(XK_Escape);
  EXPECT_TRUE(ends_with_exit_code_zero(std::string("a plain Esc that followed ") + GetParam().name +
                                       "+Esc"));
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
  const WindowInfo notepad = start_focused_notepad();

  input.tap(XK_Escape);
  ASSERT_TRUE(keeps_running("Esc given to Notepad"));
  EXPECT_EQ(x.input_focus(), notepad.id) << "Notepad lost the focus";

  // A click on the counter gives it the focus, and then Esc ends it.
  input.click(window_point(28, 20));
  wait_for_focus();
  input.tap(XK_Escape);
  EXPECT_TRUE(ends_with_exit_code_zero("Esc with the focus back"));
}

TEST_F(LifecycleTest, CloseBySystemEndsTheProgramWithExitCodeZero) {
  start_counter();
  close_by_system();
  EXPECT_TRUE(ends_with_exit_code_zero("WM_CLOSE"));
}

TEST_F(LifecycleTest, CopyStartedAfterTheFirstEndedGetsTheHotKeys) {
  start_counter();
  wait_for_focus();
  input.tap(XK_Escape);
  ASSERT_TRUE(ends_with_exit_code_zero("Esc to the first copy"));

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
