// Setting a count-down with the mouse on the digit cells.
#include <algorithm>
#include <string>
#include <vector>

#include "assets/handler_ids.h"
#include "assets/roles.h"
#include "assets/start_window.h"
#include "counter/digit_editor.h"
#include "tests/program_fixture.h"

namespace role = assets::role;
using rt::Property;

namespace {

// The middle of display cell n's picture, in window pixels.
rt::Point on_cell(int n) { return {8 + 24 * (n - 1) + 8, 20}; }

// One detent of a wheel, the unit Win32 calls WHEEL_DELTA; a positive delta means the wheel was
// turned away from the user.
constexpr int32_t kNotch = 120;

}  // namespace

// Steps go through simulated mouse input at a cell's picture, so each test covers the path from
// hit test through event binding to the edit, not just the digit arithmetic.
class DigitEditorTest : public ProgramTest {
 protected:
  // Count-down mode, stopped, the banner over: "00:00:00".
  void enter_count_down() {
    // The clock stands at 3000 ms after this. F4 then switches to count-down and puts up the mode
    // banner for 2000 ms, so 6000 ms is well past the banner tick at 5000 that writes the zeros.
    start_and_settle();
    press(kF4);
    sim.advance_to(6000);
    // A failed ASSERT here returns from this helper only; the calling test still runs on.
    ASSERT_EQ(display(), "00:00:00");
  }
  // Stepping up uses the wheel because a plain left click does not step while drag_anywhere is
  // set: that press goes to moving the window.
  void step_up(int n) { sim.wheel(on_cell(n), kNotch); }
  void step_down(int n) { sim.right_click(on_cell(n)); }
};

// The three strings run in parallel and need equal lengths: index i of `shown` pairs with index i
// of `up` and `down`. For cell 4, index 5 reads '5', which goes up to '0' and down to '4'; index 6
// reads '6', out of range there, and gives '0' both ways.
struct StepCase {
  int cell;
  const char* shown;  // what the cell shows, character by character
  const char* up;     // what an up-step turns each into
  const char* down;   // and a down-step
};

// The tens of minutes and of seconds (cells 4 and 7) hold 0 to 5; anything
// else, in any cell, becomes 0.
const StepCase kStepCases[] = {
    {1, "0123456789", "1234567890", "9012345678"},
    {2, "0123456789", "1234567890", "9012345678"},
    {5, "0123456789", "1234567890", "9012345678"},
    {8, "0123456789", "1234567890", "9012345678"},
    {4, "0123456789", "1234500000", "5012340000"},
    {7, "0123456789", "1234500000", "5012340000"},
    {1, "AZ :", "0000", "0000"},
    {4, "MD :", "0000", "0000"},
    {8, " :K", "000", "000"},
};

class StepTable : public DigitEditorTest, public ::testing::WithParamInterface<StepCase> {};

// The whole display is written afresh before each step, so no case depends on the one before, and
// comparing all eight characters also catches a change in a neighbouring cell. With cell 4 and '5'
// the text is "12:54:56"; up must give "12:04:56" and down "12:44:56".
TEST_P(StepTable, EachCellWrapsWithinItsDigitsAndTouchesNoOther) {
  const StepCase& c = GetParam();
  enter_count_down();
  const std::string shown = c.shown;
  for (size_t i = 0; i < shown.size(); ++i) {
    for (const bool up : {true, false}) {
      std::string text = "12:34:56";
      // Cells are numbered from 1, string positions from 0.
      text[static_cast<size_t>(c.cell - 1)] = shown[i];
      counter::show_text(program, text);
      up ? step_up(c.cell) : step_down(c.cell);
      std::string expected = text;
      expected[static_cast<size_t>(c.cell - 1)] = (up ? c.up : c.down)[i];
      EXPECT_EQ(display(), expected) << (up ? "up" : "down") << " from \"" << text << "\"";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DigitCells, StepTable, ::testing::ValuesIn(kStepCases));

// Each wrap happens beside a digit that ordinary time arithmetic would have changed: 9 to 0 in
// cell 5 leaves the 5 in cell 4 alone, and 0 to 9 leaves the 0 there.
TEST_F(DigitEditorTest, StepsDoNotCarryOrBorrow) {
  enter_count_down();
  counter::show_text(program, "00:59:00");
  step_up(5);
  EXPECT_EQ(display(), "00:50:00");
  step_up(4);
  EXPECT_EQ(display(), "00:00:00");
  step_down(5);
  EXPECT_EQ(display(), "00:09:00");
  // Cell 7 has six values, so six steps come back to 0; cell 2 below has ten and needs ten steps.
  // A carry along the way would show in the minutes or in the tens of hours.
  for (int i = 0; i < 6; ++i) step_up(7);
  EXPECT_EQ(display(), "00:09:00");
  for (int i = 0; i < 10; ++i) step_up(2);
  EXPECT_EQ(display(), "00:09:00");
}

TEST_F(DigitEditorTest, EditsOnlyInCountDownModeWhileStopped) {
  start_and_settle();
  // Count-up mode, stopped: nothing.
  step_down(8);
  step_up(8);
  EXPECT_EQ(display(), "F6 START");
  // Count-up mode, running: nothing.
  press(kF6);
  // Between the count ticks at 3500 and 4000, so any change of the display here could come only
  // from the steps.
  sim.advance_to(3600);
  const std::string running = display();
  step_down(8);
  step_up(7);
  EXPECT_EQ(display(), running);
  // Count-down mode, stopped: edits.
  press(kF4);
  // F4 came at 3600, so its banner gives way to zeros at 5600 and the step below starts from
  // "00:00:00".
  sim.advance_to(6000);
  step_down(8);
  EXPECT_EQ(display(), "00:00:09");
  // Count-down mode, running: nothing, and the count goes on from the set time.
  // (The last count-up tick left the colon phase at 1: the first tick blanks.)
  press(kF6);
  // Started at 6000, the count ticks at 6500 and 7000. The first only blanks the colons and the
  // second takes the 9 down to 8.
  sim.advance_to(7000);
  EXPECT_EQ(display(), "00:00:08");
  step_up(8);
  step_down(5);
  EXPECT_EQ(display(), "00:00:08");
  EXPECT_EQ(program.vars.count_seconds, 8);
}

// Switching to count-down allows edits at once, even while the cells still hold banner text. 'M'
// in cell 1 and ':' in cell 5 are not digits, so either direction turns them into 0.
TEST_F(DigitEditorTest, EditsTheWaitingBannerUntilItsTickReplacesIt) {
  start_and_settle();
  press(kF4);
  ASSERT_EQ(display(), "MOD : D ");
  step_down(1);
  EXPECT_EQ(display(), "0OD : D ");
  step_up(5);
  EXPECT_EQ(display(), "0OD 0 D ");
  sim.advance_to(3000 + 1999);
  EXPECT_EQ(display(), "0OD 0 D ");
  // The banner tick writes zeros whatever the cells hold, so edits made during the banner are
  // lost.
  sim.advance_to(3000 + 2000);
  EXPECT_EQ(display(), "00:00:00");
}

// The delta is divided by 120 with truncation toward zero, and only a positive result steps up.
// Thus 60 and -60 both give 0 and step down, while 240 gives 2 but still moves one step.
TEST_F(DigitEditorTest, WheelStepsOnceByTheSignOfItsWholeNotches) {
  enter_count_down();
  // The rows build on each other: the cell goes 0, 1, 2, 1, 0, 9, 8, so their order matters.
  const struct {
    int32_t delta;
    const char* after;
  } turns[] = {
      {120, "00:00:01"},   // one notch away from the user: up
      {240, "00:00:02"},   // two notches: still one step
      {-120, "00:00:01"},  // toward the user: down
      {60, "00:00:00"},    // less than a notch: 0 notches, down
      {-60, "00:00:09"},   // likewise
      {-360, "00:00:08"},
  };
  for (const auto& t : turns) {
    sim.wheel(on_cell(8), t.delta);
    EXPECT_EQ(display(), t.after) << t.delta;
  }
}

TEST_F(DigitEditorTest, LeftButtonMovesTheWindowInPlacementZeroButADoubleClickStepsOnce) {
  enter_count_down();
  const rt::Rect start = sim.window_frame();
  // While dragging is on, the press starts a window move and the release that ends the move is not
  // passed on as a click, even if the mouse never moved.
  sim.left_click(on_cell(8));
  EXPECT_EQ(display(), "00:00:00");
  sim.left_drag(on_cell(8), {on_cell(8).x + 25, on_cell(8).y + 3});
  EXPECT_EQ(display(), "00:00:00");
  EXPECT_EQ(sim.window_frame(), (rt::Rect{start.left + 25, start.top + 3, 200, 42}));
  // The first press and release belong to a window move. The second press arrives as a double
  // press, which starts no move, so its release reaches the cell: one step in total.
  sim.left_double_click(on_cell(8));
  EXPECT_EQ(display(), "00:00:01");
  sim.right_click(on_cell(7));
  EXPECT_EQ(display(), "00:00:51");

  // Without dragging, every left release steps: a double click twice.
  form.set(role::main_window, Property::drag_anywhere, 0);
  // With dragging off, one click takes cell 5 from 0 to 1, and the two releases of the double
  // click take it on to 3.
  sim.left_click(on_cell(5));
  EXPECT_EQ(display(), "00:01:51");
  sim.left_double_click(on_cell(5));
  EXPECT_EQ(display(), "00:03:51");
  EXPECT_EQ(sim.window_frame(), (rt::Rect{start.left + 25, start.top + 3, 200, 42}));
}

// The drag must use up only its own release. If the moving state outlived it, the lone release
// that follows would be swallowed and cell 2 would stay 0.
TEST_F(DigitEditorTest, ALeftReleaseFromAPressElsewhereStepsEvenAfterADrag) {
  enter_count_down();
  sim.left_drag(on_cell(2), {on_cell(2).x + 40, on_cell(2).y});
  sim.left_release_only(on_cell(2));
  EXPECT_EQ(display(), "01:00:00");
}

TEST_F(DigitEditorTest, ColonCellsAndTheFrameAroundThePicturesEditNothing) {
  enter_count_down();
  // With dragging on, the left clicks below would be taken as window moves and prove nothing about
  // the hit test.
  form.set(role::main_window, Property::drag_anywhere, 0);
  // Pictures cover rows 7 to 34, so rows 5 and 6 lie just above them and 35 and 36 just below.
  // Column 28 falls in the gap between cell 1 (8 to 23) and cell 2 (32 to 47).
  for (const rt::Point p : {on_cell(3), on_cell(6), rt::Point{8 + 8, 5}, rt::Point{8 + 8, 6},
                            rt::Point{104 + 8, 35}, rt::Point{176 + 8, 36}, rt::Point{28, 20}}) {
    sim.right_click(p);
    sim.left_click(p);
    sim.wheel(p, kNotch);
    EXPECT_EQ(display(), "00:00:00") << p.x << "," << p.y;
  }
  // The picture's first and last rows do edit.
  sim.right_click({8 + 8, 7});
  // The two clicks take cell 1 from 0 to 9 and then to 8, so both edge rows must have counted.
  sim.right_click({8 + 8, 34});
  EXPECT_EQ(display(), "80:00:00");
}

TEST_F(DigitEditorTest, LargestTimeCountsDownFrom359999) {
  enter_count_down();
  // One step down from 0 wraps each digit to its highest value, 5 in cells 4 and 7 and 9
  // elsewhere: 99 * 3600 + 59 * 60 + 59 = 359999.
  for (int n : {1, 2, 4, 5, 7, 8}) step_down(n);
  EXPECT_EQ(display(), "99:59:59");
  press(kF6);
  EXPECT_EQ(program.vars.count_seconds, 359999);
  // No count has run yet in this test, so the first tick, 500 ms after F6, already counts; the
  // second blanks the colons.
  sim.advance_to(6500);
  EXPECT_EQ(display(), "99:59:58");
  sim.advance_to(7000);
  EXPECT_EQ(display(), "99 59 58");
}

TEST_F(DigitEditorTest, EachCellPictureEditsItsOwnCell) {
  enter_count_down();
  for (int n : {1, 2, 4, 5, 7, 8}) {
    counter::show_text(program, "00:00:00");
    std::string expected = "00:00:00";
    step_down(n);
    expected[static_cast<size_t>(n - 1)] = n == 4 || n == 7 ? '5' : '9';
    EXPECT_EQ(display(), expected) << "right click on cell " << n;
    // The first step wraps the 9 or 5 back to 0 and the second makes it 1.
    step_up(n);
    step_up(n);
    expected[static_cast<size_t>(n - 1)] = '1';
    EXPECT_EQ(display(), expected) << "wheel on cell " << n;
    form.set(role::main_window, Property::drag_anywhere, 0);
    sim.left_click(on_cell(n));
    expected[static_cast<size_t>(n - 1)] = '2';
    EXPECT_EQ(display(), expected) << "left click on cell " << n;
    // Dragging goes back on so that each cell starts from the same state.
    form.set(role::main_window, Property::drag_anywhere, 1);
  }
}

// Checks the window description itself, without running the program.
TEST(DigitCellBindings, EachCellPictureBindsItsThreeHandlers) {
  namespace ev = rt::event;
  struct Binding {
    rt::UnitId picture;
    int32_t event;
    int32_t handler;
  };
  const Binding expected[] = {
      {role::pic_hour_tens, ev::left_button_up, assets::on_hour_tens_left_click},
      {role::pic_hour_tens, ev::right_button_up, assets::on_hour_tens_right_click},
      {role::pic_hour_tens, ev::mouse_wheel, assets::on_hour_tens_wheel},
      {role::pic_hour_ones, ev::left_button_up, assets::on_hour_ones_left_click},
      {role::pic_hour_ones, ev::right_button_up, assets::on_hour_ones_right_click},
      {role::pic_hour_ones, ev::mouse_wheel, assets::on_hour_ones_wheel},
      {role::pic_minute_tens, ev::left_button_up, assets::on_minute_tens_left_click},
      {role::pic_minute_tens, ev::right_button_up, assets::on_minute_tens_right_click},
      {role::pic_minute_tens, ev::mouse_wheel, assets::on_minute_tens_wheel},
      {role::pic_minute_ones, ev::left_button_up, assets::on_minute_ones_left_click},
      {role::pic_minute_ones, ev::right_button_up, assets::on_minute_ones_right_click},
      {role::pic_minute_ones, ev::mouse_wheel, assets::on_minute_ones_wheel},
      {role::pic_second_tens, ev::left_button_up, assets::on_second_tens_left_click},
      {role::pic_second_tens, ev::right_button_up, assets::on_second_tens_right_click},
      {role::pic_second_tens, ev::mouse_wheel, assets::on_second_tens_wheel},
      {role::pic_second_ones, ev::left_button_up, assets::on_second_ones_left_click},
      {role::pic_second_ones, ev::right_button_up, assets::on_second_ones_right_click},
      {role::pic_second_ones, ev::mouse_wheel, assets::on_second_ones_wheel},
  };
  const rt::WindowDescription& d = assets::start_window();
  for (const Binding& b : expected) {
    // Unit ids start at 1 and follow the order of the description's units, hence the minus one.
    const rt::UnitDescription& unit = d.units[static_cast<size_t>(b.picture - 1)];
    // Stays -1 when the picture has no binding for the event, which matches no expected handler.
    int32_t found = -1;
    for (const rt::EventBinding& e : unit.events)
      if (e.event == b.event) found = e.handler;
    EXPECT_EQ(found, b.handler) << unit.name << " event " << b.event;
    // Together with the three matches for this picture, a size of 3 rules out any extra binding.
    EXPECT_EQ(unit.events.size(), 3u) << unit.name;
  }
  // The 18 handlers are distinct and follow the six others.
  std::vector<int32_t> handlers;
  for (const Binding& b : expected) handlers.push_back(b.handler);
  std::sort(handlers.begin(), handlers.end());
  // Sorted ids must read 6, 7, up to 23; a duplicate or a gap would shift an entry off its
  // expected value.
  for (size_t i = 0; i < handlers.size(); ++i) EXPECT_EQ(handlers[i], 6 + static_cast<int32_t>(i));
}
