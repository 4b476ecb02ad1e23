// The hot keys: registration, dispatch and the four counting states.
#include "assets/roles.h"
#include "counter/hotkeys.h"
#include "counter/time_value.h"
#include "tests/program_fixture.h"

namespace role = assets::role;
using rt::Property;

TEST_F(ProgramTest, SixKeysRegisteredInTableOrder) {
  start();
  const auto& regs = sim.hotkey_registrations();
  // Stops the test before the loop can index past a shorter list.
  ASSERT_EQ(regs.size(), 6u);
  const uint32_t keys[] = {0x78, 0x77, 0x76, 0x75, 0x73, 0xBB};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(regs[i].virtual_key, keys[i]);
    // The ids follow the table: F6 is entry 3 and so has id 33004, and the last entry has 33006.
    EXPECT_EQ(regs[i].id, 33001 + static_cast<int32_t>(i));
    EXPECT_EQ(regs[i].modifiers, 0u);
    EXPECT_EQ(regs[i].owner, form.window_handle(role::main_window));
    EXPECT_TRUE(regs[i].granted);
  }
}

// The key is taken before the program starts, so its registration is refused. F4 comes after F6 in
// the table and must still work, which shows that a refused key does not shift the ids behind it.
TEST_F(ProgramTest, KeyHeldElsewhereLeavesTheOthersWithTheirIds) {
  sim.hold_key_elsewhere(kF6);
  start_and_settle();
  EXPECT_FALSE(sim.hotkey_registrations()[3].granted);
  press(kF6);
  sim.advance_to(5000);
  EXPECT_EQ(display(), "F6 START");
  EXPECT_EQ(get(role::count_tick_unit, Property::interval), 0);
  press(kF4);
  EXPECT_EQ(display(), "MOD : D ");
  press(kF7);
  EXPECT_EQ(display(), "00:00:00");
}

TEST_F(ProgramTest, PlusKeyAndUnknownIdsDoNothing) {
  start_and_settle();
  press(kF6);
  sim.advance_to(3600);
  // A copy, to compare with after the ignored keys.
  const counter::Variables before = program.vars;
  // Drops the writes made so far, so that the count below covers the ignored keys alone. The clock
  // is not advanced in between, so no tick adds writes of its own.
  sim.take_property_writes();
  press(kPlus);
  // 33006 is the plus key's own id; 33000 and 33007 lie just outside the range of the table.
  counter::on_hotkey(program, 33006, 0);
  counter::on_hotkey(program, 0, 0);
  counter::on_hotkey(program, 33000, 0);
  counter::on_hotkey(program, 33007, 0);
  EXPECT_EQ(sim.take_property_writes().size(), 0u);
  EXPECT_EQ(program.vars.count_seconds, before.count_seconds);
  EXPECT_EQ(program.vars.colon_phase, before.colon_phase);
  EXPECT_EQ(program.vars.count_up_mode, before.count_up_mode);
}

namespace {

// The order matters: PrintTo uses the value as an index into its names.
enum class State { up_stopped, up_running, down_stopped, down_running };

// What the program must show right after the key. interval belongs to the counting timer, 500
// while it runs and 0 when stopped; banner_interval is that of the mode banner's timer.
struct After {
  int32_t count_up_mode;
  int32_t interval;
  int32_t seconds;
  const char* display;
  rt::Colour running_dot;
  rt::Colour mode_dot;
  int32_t banner_interval;
};

struct StateCase {
  State state;
  uint32_t key;
  After after;
};

void PrintTo(const StateCase& c, std::ostream* os) {
  static const char* const states[] = {"count-up stopped", "count-up running", "count-down stopped",
                                       "count-down running"};
  *os << states[static_cast<int>(c.state)] << " + "
      << (c.key == kF6   ? "F6"
          : c.key == kF7 ? "F7"
                         : "F4");
}

constexpr rt::Colour kRed = counter::kRunningRed, kGreen = counter::kRunningGreen,
                     kBlack = counter::kRunningBlack, kPink = counter::kCountDownPink;

// Count-up stopped holds 1 second ("00:00:01"); count-down stopped has
// 00:01:05 set on its cells.
const StateCase kStateTable[] = {
    {State::up_stopped, kF6, {1, 500, 1, "00:00:01", kGreen, kGreen, 0}},
    {State::up_stopped, kF7, {1, 0, 0, "00:00:00", kRed, kGreen, 0}},
    {State::up_stopped, kF4, {0, 0, 0, "MOD : D ", kBlack, kPink, 2000}},
    {State::up_running, kF6, {1, 0, 1, "00:00:01", kBlack, kGreen, 0}},
    {State::up_running, kF7, {1, 0, 0, "00:00:00", kRed, kGreen, 0}},
    {State::up_running, kF4, {0, 0, 0, "MOD : D ", kGreen, kPink, 2000}},
    {State::down_stopped, kF6, {0, 500, 65, "00:01:05", kGreen, kPink, 0}},
    {State::down_stopped, kF7, {0, 0, 0, "00:00:00", kRed, kPink, 0}},
    {State::down_stopped, kF4, {1, 0, 0, "MOD : P ", kBlack, kGreen, 2000}},
    {State::down_running, kF6, {0, 0, 65, "00:01:05", kBlack, kPink, 0}},
    {State::down_running, kF7, {0, 0, 0, "00:00:00", kRed, kPink, 0}},
    {State::down_running, kF4, {1, 0, 0, "MOD : P ", kGreen, kGreen, 2000}},
};

}  // namespace

// ProgramTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StateTableTest : public ProgramTest, public ::testing::WithParamInterface<StateCase> {
 protected:
  // Reaches the state through key presses, as a user would, apart from the count-down time, which
  // is written to the cells directly.
  void enter(State state) {
    start_and_settle();
    if (state == State::up_stopped || state == State::up_running) {
      press(kF6);
      sim.advance_to(4200);  // one count
      press(kF6);
      // A third F6 resumes the count. No time passes after it, so the count is still 1 when the
      // tested key arrives.
      if (state == State::up_running) press(kF6);
      return;
    }
    press(kF4);
    // Leaves time for the banner started by F4 to end. F7 does not stop that banner, so the rows
    // that expect a banner interval of 0 depend on this wait.
    sim.advance_to(6000);
    press(kF6);  // a stop in count-down mode turns the running dot black
    press(kF6);
    // Set after the last stop, so that the next F6 starts from these cells: 1 * 60 + 5 = 65
    // seconds, the value in the table.
    counter::show_text(program, "00:01:05");
    if (state == State::down_running) press(kF6);
  }
};

TEST_P(StateTableTest, KeyLeadsToItsState) {
  const StateCase& c = GetParam();
  enter(c.state);
  // The checks follow without advancing the clock, so they see what the key itself did and no
  // later tick.
  press(c.key);
  const After& a = c.after;
  EXPECT_EQ(program.vars.count_up_mode, a.count_up_mode);
  EXPECT_EQ(get(role::count_tick_unit, Property::interval), a.interval);
  EXPECT_EQ(program.vars.count_seconds, a.seconds);
  EXPECT_EQ(display(), a.display);
  EXPECT_EQ(static_cast<rt::Colour>(get(role::dot_running, Property::back_colour)), a.running_dot);
  EXPECT_EQ(static_cast<rt::Colour>(get(role::dot_mode, Property::back_colour)), a.mode_dot);
  EXPECT_EQ(get(role::mode_banner_tick_unit, Property::interval), a.banner_interval);
}

INSTANTIATE_TEST_SUITE_P(FourStatesThreeKeys, StateTableTest, ::testing::ValuesIn(kStateTable));

// F4 switches to count-down and starts the 2000 ms banner. F7 then resets the count, but leaves
// both the mode and the running banner as they are.
TEST_F(ProgramTest, ResetSetsTheColonPhaseAndKeepsTheMode) {
  start_and_settle();
  press(kF4);
  press(kF7);
  EXPECT_EQ(program.vars.colon_phase, 1);
  EXPECT_EQ(program.vars.count_up_mode, 0);
  EXPECT_EQ(get(role::mode_banner_tick_unit, Property::interval), 2000);
}
