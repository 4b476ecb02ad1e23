// F8's nine screen placements and F9's staying on top, on the simulated
// screen and task bar.
#include "counter/placement.h"

#include <functional>
#include <string>
#include <vector>

#include "assets/roles.h"
#include "tests/program_fixture.h"

namespace role = assets::role;
using rt::Property;
using rt::sim::PropertyWrite;

namespace {

// What the placements ask of the system: the primary screen's size, the
// first display device's current height and the task bar's rectangle.
struct Screen {
  // Gives the horizontal places and half the height: the window's left is 0, (width - 200) / 2 or
  // width - 200.
  rt::Size size;
  // The task bar's height is worked out as this value minus the bar's top, for example 1080 - 1040
  // = 40.
  uint32_t display_height;
  // Of this rectangle the expected positions depend on the top alone. The bar's own height plays
  // no part, which is why a bar along another edge gives very different results.
  rt::Rect taskbar;
};

constexpr Screen kFullHd{{1920, 1080}, 1080, {0, 1040, 1920, 40}};
// Odd sizes make the halves fractional: (1365 - 200) / 2 = 582.5 lands at 582, and 383.5 - 40 =
// 343.5 lands at 343.
constexpr Screen kOdd{{1365, 767}, 767, {0, 727, 1365, 40}};

// Where one F8 puts the window: `left`, and `top` as written, twice in
// placements 4 and 8.
struct Landing {
  // The index after the press. It runs from 1 to 8 and then back to 0, the centre.
  int32_t placement;
  int32_t left;
  // Must hold at least one value, because the last one is taken as the window's final top.
  std::vector<int32_t> tops;
};

// Drives the program through its hot keys and reads back the log of property writes. The log shows
// steps that the final window frame hides, such as a top that is written and at once replaced.
class PlacementTest : public ProgramTest {
 protected:
  // Sets the three sources together so that they agree with each other. It may also be called in
  // the middle of a test, since the next F8 asks for them again.
  void use(const Screen& screen) {
    rt::sim::SimScreenService& s = sim.screen_service();
    s.set_screen_size(screen.size);
    // The fields are bits per pixel, width, height and refresh rate.
    s.set_display_mode({32, static_cast<uint32_t>(screen.size.width), screen.display_height, 60});
    s.set_taskbar(screen.taskbar);
  }

  // Presses the key and returns the property writes it made.
  std::vector<PropertyWrite> writes_of(uint32_t key) {
    // Throws away earlier writes, such as those of status ticks, so that the result belongs to
    // this key press alone.
    sim.take_property_writes();
    press(key);
    return sim.take_property_writes();
  }

  // Keeps the order and the repeats, so a property written twice gives two values.
  static std::vector<int32_t> window_values(const std::vector<PropertyWrite>& writes,
                                            Property property) {
    std::vector<int32_t> values;
    for (const PropertyWrite& w : writes)
      if (w.unit == role::main_window && w.property == property) values.push_back(w.value);
    return values;
  }

  // Presses F8 and checks where the window went.
  void expect_landing(const Landing& expected) {
    // This is the one press of F8 in the check, so each call moves the program on by one placement
    // and calls must follow the cycle's order.
    const std::vector<PropertyWrite> writes = writes_of(kF8);
    EXPECT_EQ(program.vars.placement_index, expected.placement);
    // Comparing whole lists also checks the number of writes: a second write of the left edge
    // would fail even with the same value.
    EXPECT_EQ(window_values(writes, Property::left), std::vector<int32_t>{expected.left})
        << "placement " << expected.placement;
    EXPECT_EQ(window_values(writes, Property::top), expected.tops)
        << "placement " << expected.placement;
    // The last top written is where the window stays. The size is fixed at 200 x 42 here, so this
    // check does not suit a window that was resized.
    EXPECT_EQ(sim.window_frame(), (rt::Rect{expected.left, expected.tops.back(), 200, 42}))
        << "placement " << expected.placement;
  }

  rt::Colour colour_of(rt::UnitId dot) {
    return static_cast<rt::Colour>(get(dot, Property::back_colour));
  }
};

struct WorkedExample {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  Screen screen;
  std::vector<Landing> landings;  // from the first F8 to the ninth
};

// GoogleTest finds this overload by argument lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const WorkedExample& c, std::ostream* os) { *os << c.name; }

// On the first screen the centre is (1920 - 200) / 2 = 860 by 540 - 21 = 519, and the right edge
// is 1920 - 200 = 1720. The line is at 540 - 40 = 500, and the middle placements end 21 higher,
// half the window's height, at 479.
const WorkedExample kWorkedExamples[] = {
    {"Screen1920x1080TaskBar40",
     kFullHd,
     {{1, 0, {0}},
      {2, 860, {0}},
      {3, 1720, {0}},
      {4, 1720, {500, 479}},
      {5, 1720, {500}},
      {6, 860, {500}},
      {7, 0, {500}},
      {8, 0, {500, 479}},
      {0, 860, {519}}}},
    {"Screen1365x767TaskBarTopAt727",
     kOdd,
     {{1, 0, {0}},
      {2, 582, {0}},
      {3, 1165, {0}},
      {4, 1165, {343, 322}},
      {5, 1165, {343}},
      {6, 582, {343}},
      {7, 0, {343}},
      {8, 0, {343, 322}},
      {0, 582, {362}}}},
};

class WorkedExampleTest : public PlacementTest,
                          public ::testing::WithParamInterface<WorkedExample> {};

TEST_P(WorkedExampleTest, NineF8PressesVisitEachPlacementAndReturnToTheCentre) {
  use(GetParam().screen);
  start_and_settle();
  // All nine landings run on one program without a restart, so each one starts from the place the
  // one before it left.
  for (const Landing& landing : GetParam().landings) expect_landing(landing);
  EXPECT_EQ(get(role::main_window, Property::drag_anywhere), 1);
}

INSTANTIATE_TEST_SUITE_P(Placements, WorkedExampleTest, ::testing::ValuesIn(kWorkedExamples),
                         [](const ::testing::TestParamInfo<WorkedExample>& p) {
                           return std::string(p.param.name);
                         });

// The task bar elsewhere than along the bottom, or a query that fails: on
// 1920 x 1080, the top of placements 5 to 7 and the two tops of 4 and 8.
struct LineCase {
  const char* name;
  // Runs on top of the 1920 x 1080 screen and changes just what the case is about.
  std::function<void(rt::sim::SimScreenService&)> setup;
  // Half the screen height minus the computed task bar height, with the fraction dropped toward
  // zero after the subtraction.
  int32_t top_on_line;
  // The same sum less 21, half the window's height, before the fraction is dropped.
  int32_t top_of_middle;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// A bar whose top is 0 counts as 1080 high, so the line is 540 - 1080 = -540. A failed task bar
// query acts like a top of 0. A failed display query acts like a height of 0: 0 - 1040 = -1040,
// and 540 + 1040 = 1580.
const LineCase kLineCases[] = {
    {"TaskBarAtTheTop",
     [](rt::sim::SimScreenService& s) {
       s.set_taskbar({0, 0, 1920, 40});
     },
     -540, -561},
    {"TaskBarAtTheLeft",
     [](rt::sim::SimScreenService& s) {
       s.set_taskbar({0, 0, 60, 1080});
     },
     -540, -561},
    {"TaskBarAtTheRight",
     [](rt::sim::SimScreenService& s) {
       s.set_taskbar({1860, 0, 60, 1080});
     },
     -540, -561},
    {"TaskBarQueryFails", [](rt::sim::SimScreenService& s) { s.fail_taskbar_query(); }, -540, -561},
    // 540.5 - 1081 = -540.5: the fraction goes toward zero.
    {"TaskBarQueryFailsOn1081Lines",
     [](rt::sim::SimScreenService& s) {
       s.set_screen_size({1920, 1081});
       // The display height changes along with the screen size, because it is what the task bar's
       // height is computed from. The second top is -540.5 - 21 = -561.5, which becomes -561.
       s.set_display_mode({32, 1920, 1081, 60});
       s.fail_taskbar_query();
     },
     -540, -561},
    {"DisplayDeviceQueryFails", [](rt::sim::SimScreenService& s) { s.fail_display_devices(); },
     1580, 1559},
    {"DisplaySettingsQueryFails", [](rt::sim::SimScreenService& s) { s.fail_display_settings(); },
     1580, 1559},
};

class LineTest : public PlacementTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, MovesPlacementsFourToEightOnly) {
  use(kFullHd);
  // Must come after the full screen is set, which would otherwise overwrite the task bar and the
  // display mode chosen by the case.
  GetParam().setup(sim.screen_service());
  start_and_settle();
  const int32_t line = GetParam().top_on_line;
  const int32_t middle = GetParam().top_of_middle;
  // Placements 1, 2, 3 and 0 keep their usual positions in every case, even when a query fails,
  // because they do not use the task bar's height.
  const Landing landings[] = {
      {1, 0, {0}},       {2, 860, {0}},    {3, 1720, {0}}, {4, 1720, {line, middle}},
      {5, 1720, {line}}, {6, 860, {line}}, {7, 0, {line}}, {8, 0, {line, middle}},
      {0, 860, {519}},
  };
  for (const Landing& landing : landings) expect_landing(landing);
}

INSTANTIATE_TEST_SUITE_P(Placements, LineTest, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace

TEST_F(PlacementTest, WriteOrderAwayFromAndBackToTheCentre) {
  start_and_settle();
  using P = Property;
  constexpr rt::UnitId window = role::main_window, dot = role::dot_placement;
  // Dragging off before the move, the dot last.
  EXPECT_EQ(writes_of(kF8), (std::vector<PropertyWrite>{{window, P::drag_anywhere, 0},
                                                        {window, P::left, 0},
                                                        {window, P::top, 0},
                                                        {dot, P::back_colour, 0x000000FF}}));
  // Passes placements 2 and 3, so that the press checked next reaches placement 4.
  press(kF8);
  press(kF8);
  // Dragging is written as 0 again although it is off already. The top goes to the line first and
  // is then raised by 21, so both writes show in the log.
  EXPECT_EQ(writes_of(kF8), (std::vector<PropertyWrite>{{window, P::drag_anywhere, 0},
                                                        {window, P::left, 1720},
                                                        {window, P::top, 500},
                                                        {window, P::top, 479},
                                                        {dot, P::back_colour, 0x00000000}}));
  // Goes through placements 5 to 8, which leaves the return to the centre for the next press.
  for (int i = 0; i < 4; ++i) press(kF8);
  // Back in the centre: the dot first, dragging on last.
  EXPECT_EQ(writes_of(kF8), (std::vector<PropertyWrite>{{dot, P::back_colour, 0x00FF0000},
                                                        {window, P::left, 860},
                                                        {window, P::top, 519},
                                                        {window, P::drag_anywhere, 1}}));
}

TEST_F(PlacementTest, TaskBarAndDisplayAskedOnceInPlacementsFourToEight) {
  start_and_settle();
  // Drops the calls made while starting, which would otherwise be counted for the first press.
  sim.screen_service().take_calls();
  // The list is compared in order, so it also fixes that the task bar is asked before the display.
  const std::vector<std::string> taskbar_height_calls{
      "SHAppBarMessage(5)", "EnumDisplayDevicesA(null, 0, 1)",
      "EnumDisplaySettingsA(\\\\.\\DISPLAY1, 4294967295)"};
  for (int32_t placement : {1, 2, 3, 4, 5, 6, 7, 8, 0}) {
    press(kF8);
    // Placements 4 and 8 write the top twice, yet they make each query once: the height is used
    // again for the second write. The centre is 0 and so falls outside this test, as it should.
    const bool on_line = placement >= 4;
    EXPECT_EQ(sim.screen_service().take_calls(),
              on_line ? taskbar_height_calls : std::vector<std::string>{})
        << "placement " << placement;
  }
}

TEST_F(PlacementTest, EachPressAsksTheScreenAndTheWindowAnew) {
  use(kFullHd);
  start_and_settle();
  for (int i = 0; i < 3; ++i) press(kF8);
  expect_landing({4, 1720, {500, 479}});
  // The screen changes in the middle of the cycle and the program is not told. The next press
  // still lands by the new size, so no size is kept from an earlier press.
  use(kOdd);
  expect_landing({5, 1165, {343}});
  expect_landing({6, 582, {343}});
  expect_landing({7, 0, {343}});
  expect_landing({8, 0, {343, 322}});
  expect_landing({0, 582, {362}});
  // The system resizes the window: the centre moves by half the change.
  use(kFullHd);
  sim.resize_window({300, 60});
  // The cycle stands at the centre here, so eight presses reach placement 8 and the ninth below
  // comes back to the centre.
  for (int i = 0; i < 8; ++i) press(kF8);
  sim.take_property_writes();
  press(kF8);
  // The window's own size enters the sum: (1920 - 300) / 2 = 810 and 540 - 30 = 510.
  EXPECT_EQ(sim.window_frame(), (rt::Rect{810, 510, 300, 60}));
}

TEST_F(PlacementTest, DisplayModeGivesTheLow16BitsOfEachField) {
  start();
  struct Case {
    const char* name;
    rt::sim::DisplayMode mode;
    int32_t device_index;
    int32_t bits, width, height, refresh;
  };
  // In the wide case 0x10018 keeps 0x18 = 24, 0x12345678 keeps 0x5678 = 22136, 70000 keeps 70000 -
  // 65536 = 4464, and 0xFFFF003C keeps 0x3C = 60.
  const Case cases[] = {
      {"first device", {32, 1920, 1080, 60}, 0, 32, 1920, 1080, 60},
      {"wide fields", {0x10018, 0x12345678, 70000, 0xFFFF003C}, 0, 24, 22136, 4464, 60},
      {"no second device", {32, 1920, 1080, 60}, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    sim.screen_service().set_display_mode(c.mode);
    // Starting from -1 tells a written zero from a result left alone: for the missing device all
    // four must come back as 0.
    int32_t bits = -1, width = -1, height = -1, refresh = -1;
    counter::query_display_mode(program, {.device_index = c.device_index,
                                          .bits = &bits,
                                          .width = &width,
                                          .height = &height,
                                          .refresh = &refresh});
    EXPECT_EQ(bits, c.bits) << c.name;
    EXPECT_EQ(width, c.width) << c.name;
    EXPECT_EQ(height, c.height) << c.name;
    EXPECT_EQ(refresh, c.refresh) << c.name;
  }
  // The task bar's height takes the display height's low 16 bits too.
  sim.screen_service().set_display_mode({32, 1920, 0x10000 + 1080, 60});
  // 0x10000 + 1080 is cut to 1080, and 1080 - 1040 = 40. Without the cut the result would be
  // 65576.
  EXPECT_EQ(counter::taskbar_height(program), 40);
}

TEST_F(PlacementTest, DotShowsEachPlacementsColour) {
  start_and_settle();
  struct Shown {
    int32_t placement;
    // Red and blue change places between this value and the pixel below: 0x00FF0090 has blue FF
    // and red 90, which is 0x9000FF on the screen.
    rt::Colour colour;  // 0x00BBGGRR
    rt::Pixel pixel;    // 0x00RRGGBB on the screen
  };
  const Shown shown[] = {
      {1, 0x000000FF, 0xFF0000},  // red
      {2, 0x00000000, 0x000000},  // black
      {3, 0x0000FFFF, 0xFFFF00},  // yellow
      {4, 0x00000000, 0x000000},  // black
      {5, 0x00FF0090, 0x9000FF},  // violet
      {6, 0x00000000, 0x000000},  // black
      {7, 0x0000FF00, 0x00FF00},  // green
      {8, 0x00000000, 0x000000},  // black
      {0, 0x00FF0000, 0x0000FF},  // blue
  };
  for (const Shown& s : shown) {
    press(kF8);
    EXPECT_EQ(colour_of(role::dot_placement), s.colour) << "placement " << s.placement;
    // The dot covers window pixels 2..5 x 1..4.
    EXPECT_EQ(sim.screen().at(2, 1), s.pixel) << "placement " << s.placement;
    // With the check above this tests two opposite corners of the dot, so a dot drawn too small or
    // shifted would be noticed.
    EXPECT_EQ(sim.screen().at(5, 4), s.pixel) << "placement " << s.placement;
  }
}

TEST_F(PlacementTest, DraggingOnlyInTheCentredPlacement) {
  start_and_settle();
  // Cells are 16 wide and start every 24 pixels from x = 8. The first ends at 23 and the second
  // starts at 32, so x = 28 lies on neither.
  constexpr rt::Point kOnFrame{28, 20};  // between two cells
  const rt::Point to{kOnFrame.x + 30, kOnFrame.y + 20};
  // In the centre a drag moves the window and leaves the placement as it was.
  sim.left_drag(kOnFrame, to);
  EXPECT_EQ(sim.window_frame(), (rt::Rect{890, 539, 200, 42}));
  EXPECT_EQ(program.vars.placement_index, 0);
  for (int32_t placement = 1; placement <= 8; ++placement) {
    press(kF8);
    // Taken after F8 and before the drag, so the comparison does not depend on where each
    // placement lies.
    const rt::Rect placed = sim.window_frame();
    EXPECT_EQ(get(role::main_window, Property::drag_anywhere), 0) << "placement " << placement;
    sim.left_drag(kOnFrame, to);
    EXPECT_EQ(sim.window_frame(), placed) << "placement " << placement;
    EXPECT_EQ(program.vars.placement_index, placement);
  }
  press(kF8);
  EXPECT_EQ(get(role::main_window, Property::drag_anywhere), 1);
  sim.left_drag(kOnFrame, to);
  // The same result as after the first drag shows that F8 put the window back at (860, 519) in
  // between, without keeping the earlier offset.
  EXPECT_EQ(sim.window_frame(), (rt::Rect{890, 539, 200, 42}));
  // The next F8 goes on to placement 1 from wherever the drag left it.
  press(kF8);
  EXPECT_EQ(program.vars.placement_index, 1);
  EXPECT_EQ(sim.window_frame(), (rt::Rect{0, 0, 200, 42}));
}

TEST_F(PlacementTest, F9SwitchesStayingOnTopAndTheDotFollowsAtTheNextStatusTick) {
  start_and_settle();  // the status tick unit ticks at every 250 ms since start
  // Lies between the ticks at 3000 and 3250, so the key's own write can be told from the dot's
  // later change.
  sim.advance_to(3100);
  // The key writes the window's property and nothing else. The dot's colour is left to the status
  // tick.
  EXPECT_EQ(writes_of(kF9),
            (std::vector<PropertyWrite>{{role::main_window, Property::always_on_top, 0}}));
  EXPECT_FALSE(sim.topmost());
  EXPECT_EQ(sim.window_frame(), (rt::Rect{860, 519, 200, 42}));
  sim.advance_to(3249);
  EXPECT_EQ(colour_of(role::dot_topmost), 0x00FF0090u);  // violet until the tick
  sim.advance_to(3250);
  EXPECT_EQ(colour_of(role::dot_topmost), 0x0000FFFFu);  // yellow
  EXPECT_EQ(sim.screen().at(17, 1), 0xFFFF00u);

  EXPECT_EQ(writes_of(kF9),
            (std::vector<PropertyWrite>{{role::main_window, Property::always_on_top, 1}}));
  EXPECT_TRUE(sim.topmost());
  sim.advance_to(3500);
  EXPECT_EQ(colour_of(role::dot_topmost), 0x00FF0090u);
  EXPECT_EQ(sim.screen().at(20, 4), 0x9000FFu);
  // The dot is written at every tick, changed or not.
  sim.take_property_writes();
  sim.advance_to(3750);
  EXPECT_EQ(sim.take_property_writes(),
            (std::vector<PropertyWrite>{{role::dot_topmost, Property::back_colour, 0x00FF0090}}));
}

TEST_F(PlacementTest, TwoF9WithinOneStatusTickLeaveTheDotAsItWas) {
  start_and_settle();
  sim.advance_to(3050);
  press(kF9);
  sim.advance_to(3200);
  // Both presses fall between the ticks at 3000 and 3250, so the tick sees staying on top switched
  // on again and writes violet, the colour the dot already had.
  press(kF9);
  sim.take_property_writes();
  sim.advance_to(3250);
  EXPECT_EQ(sim.take_property_writes(),
            (std::vector<PropertyWrite>{{role::dot_topmost, Property::back_colour, 0x00FF0090}}));
  EXPECT_TRUE(sim.topmost());
}

TEST_F(PlacementTest, F8AndF9LeaveTheDisplayTheCountAndTheModeAlone) {
  start_and_settle();
  // Counting down from a time set on the cells, the banner done.
  press(kF4);
  // The mode banner lasts 2000 ms and ends by writing zeros to the cells. Waiting it out keeps it
  // from wiping the time set next.
  sim.advance_to(5500);
  counter::show_text(program, "00:01:05");
  // Reads 00:01:05 from the cells as 65 seconds, so the time must be shown before this press.
  press(kF6);
  // The first count comes 500 ms after F6, at 6000, and the colons blank at 6500. Halfway between,
  // the display reads 00:01:04 with its colons.
  sim.advance_to(6250);  // one count in
  struct State {
    std::string display;
    // A copy, so that later changes in the program do not alter the snapshot it is compared with.
    counter::Variables vars;
    int32_t count_interval, banner_interval;
    rt::Colour running_dot, mode_dot;
    int32_t on_top;
  };
  const auto state = [&] {
    return State{display(),
                 program.vars,
                 get(role::count_tick_unit, Property::interval),
                 get(role::mode_banner_tick_unit, Property::interval),
                 colour_of(role::dot_running),
                 colour_of(role::dot_mode),
                 get(role::main_window, Property::always_on_top)};
  };
  const State before = state();
  // Stops the test if counting is not under way, since the comparisons below would then prove
  // little.
  ASSERT_EQ(before.display, "00:01:04");
  ASSERT_EQ(before.count_interval, 500);

  // The clock stands still from here to the second snapshot, so no tick can change the state and a
  // difference would come from the keys.
  for (int i = 0; i < 4; ++i) press(kF8);
  const rt::Rect placed = sim.window_frame();
  press(kF9);
  const State after = state();
  EXPECT_EQ(after.display, before.display);
  EXPECT_EQ(after.vars.count_seconds, before.vars.count_seconds);
  EXPECT_EQ(after.vars.colon_phase, before.vars.colon_phase);
  EXPECT_EQ(after.vars.count_up_mode, before.vars.count_up_mode);
  EXPECT_EQ(after.vars.intro_tick, before.vars.intro_tick);
  EXPECT_EQ(after.count_interval, before.count_interval);
  EXPECT_EQ(after.banner_interval, before.banner_interval);
  EXPECT_EQ(after.running_dot, before.running_dot);
  EXPECT_EQ(after.mode_dot, before.mode_dot);
  EXPECT_EQ(after.vars.placement_index, 4);
  // F8 leaves staying on top alone, F9 the position.
  EXPECT_EQ(after.on_top, 0);
  // The frame was taken before F9, so this checks that F9 did not move the window.
  EXPECT_EQ(sim.window_frame(), placed);

  // Counting goes on as before: the blink, then the next count.
  EXPECT_EQ(display_at(6500), "00 01 04");
  // The ticks keep the times set by F6 at 5500: the blink at 6500 leaves the value at 64, and the
  // count at 7000 takes it to 63.
  EXPECT_EQ(display_at(7000), "00:01:03");
}
