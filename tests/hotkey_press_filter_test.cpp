// Which hot-key messages are presses, told from the keys' down and up
// events. Each case is what the filter is told, in the order the window
// tells it: every key event that has arrived before each hot-key message.
// Held keys repeat their message 660 ms after the press and then every
// 40 ms, each repeat with a down event of its own at the same time, as
// Wine 8 delivers them.
#include "runtime/hotkey_press_filter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kF4 = 0x73;
constexpr uint32_t kF6 = 0x75;
constexpr uint32_t kF5 = 0x74;  // no hot key
constexpr int32_t kF4Id = 33005;
constexpr int32_t kF6Id = 33004;

struct Step {
  enum Kind { down, up, message } kind;
  uint32_t key_or_id;
  uint32_t time_ms;
  bool press;  // for a message: whether it is a new press
};

constexpr Step down(uint32_t key, uint32_t t) { return {Step::down, key, t, false}; }
constexpr Step up(uint32_t key, uint32_t t) { return {Step::up, key, t, false}; }
constexpr Step press(int32_t id, uint32_t t) {
  return {Step::message, static_cast<uint32_t>(id), t, true};
}
constexpr Step repeat(int32_t id, uint32_t t) {
  return {Step::message, static_cast<uint32_t>(id), t, false};
}

struct Case {
  const char* name;
  std::vector<Step> steps;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// A key held from 0 for `until` ms: its down events and, after each, its
// message, handled at once.
std::vector<Step> held_f4(uint32_t until) {
  std::vector<Step> steps{down(kF4, 0), press(kF4Id, 0)};
  for (uint32_t t = 660; t < until; t += 40) {
    steps.push_back(down(kF4, t));
    steps.push_back(repeat(kF4Id, t));
  }
  steps.push_back(up(kF4, until));
  return steps;
}

// The same, with every message after the first handled only after the
// release: all the downs and the up first, then the repeats.
std::vector<Step> held_f4_while_busy(uint32_t until) {
  std::vector<Step> steps{down(kF4, 0), press(kF4Id, 0)};
  std::vector<Step> repeats;
  for (uint32_t t = 660; t < until; t += 40) {
    steps.push_back(down(kF4, t));
    repeats.push_back(repeat(kF4Id, t));
  }
  steps.push_back(up(kF4, until));
  steps.insert(steps.end(), repeats.begin(), repeats.end());
  return steps;
}

std::vector<Step> then(std::vector<Step> steps, const std::vector<Step>& more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

const std::vector<Case> kCases{
    {"HeldKeyIsOnePress", then(held_f4(1500), {down(kF4, 2000), press(kF4Id, 2000)})},
    {"HeldKeyWhileBusyIsOnePress",
     then(held_f4_while_busy(1500), {down(kF4, 2000), press(kF4Id, 2000)})},
    // Held for longer than the filter keeps events while its messages wait.
    {"LongHoldWhileBusyIsOnePress",
     then(held_f4_while_busy(6000), {down(kF4, 6500), press(kF4Id, 6500)})},
    {"TapsHandledAtOnce",
     {down(kF4, 0), press(kF4Id, 0), up(kF4, 15), down(kF4, 60), press(kF4Id, 60), up(kF4, 75)}},
    // The first message's handler runs 300 ms: the second tap's message is
    // handled after both taps are over.
    {"TwoTapsWhileBusy",
     {down(kF4, 0), press(kF4Id, 0), up(kF4, 15), down(kF4, 60), up(kF4, 75), press(kF4Id, 60)}},
    {"FiveTapsWhileBusy",
     {down(kF4, 0), press(kF4Id, 0), up(kF4, 15), down(kF4, 30), up(kF4, 45), down(kF4, 60),
      up(kF4, 75), down(kF4, 90), up(kF4, 105), down(kF4, 120), up(kF4, 135), press(kF4Id, 30),
      press(kF4Id, 60), press(kF4Id, 90), press(kF4Id, 120)}},
    // A repeat taken from the queue after the key was let go is no press;
    // the next press after the release is one.
    {"RepeatHandledAfterTheRelease",
     {down(kF4, 0), press(kF4Id, 0), down(kF4, 660), up(kF4, 680), repeat(kF4Id, 660),
      down(kF4, 700), press(kF4Id, 700)}},
    {"PressAgainAfterARelease",
     {down(kF4, 0), press(kF4Id, 0), up(kF4, 100), down(kF4, 200), press(kF4Id, 200),
      down(kF4, 860), repeat(kF4Id, 860), up(kF4, 900), down(kF4, 1000), press(kF4Id, 1000)}},
    // Three taps whose events share milliseconds, the last one held: the
    // order of the events decides.
    {"TapsInTheSameMillisecond",
     {down(kF4, 294), up(kF4, 295), down(kF4, 295), up(kF4, 295), down(kF4, 295), press(kF4Id, 294),
      press(kF4Id, 295), press(kF4Id, 295), down(kF4, 956), repeat(kF4Id, 956), up(kF4, 995)}},
    {"RepeatAndReleaseInTheSameMillisecond",
     {down(kF4, 0), press(kF4Id, 0), down(kF4, 700), up(kF4, 700), repeat(kF4Id, 700),
      down(kF4, 800), press(kF4Id, 800)}},
    {"PressInTheMillisecondOfTheRelease",
     {down(kF4, 0), press(kF4Id, 0), up(kF4, 10), down(kF4, 10), press(kF4Id, 10), down(kF4, 670),
      repeat(kF4Id, 670)}},
    // Ctrl+F4 gives no message but its events still come.
    {"KeyUsedWithoutItsHotKey",
     {down(kF4, 0), up(kF4, 100), down(kF4, 5000), press(kF4Id, 5000), down(kF4, 5660),
      repeat(kF4Id, 5660), up(kF4, 5700)}},
    // A message whose down event has not come before it: the ups before its
    // time decide.
    {"MessageBeforeItsDownEvent",
     {down(kF4, 0), press(kF4Id, 0), up(kF4, 15), press(kF4Id, 60), down(kF4, 60), up(kF4, 75),
      down(kF4, 100), press(kF4Id, 100), down(kF4, 760), repeat(kF4Id, 760)}},
    {"OtherKeysDoNotCount",
     {down(kF4, 0), press(kF4Id, 0), down(kF5, 100), up(kF5, 120), down(kF4, 660),
      repeat(kF4Id, 660)}},
    {"TwoKeysEachByItsOwnEvents",
     {down(kF4, 0), press(kF4Id, 0), down(kF6, 100), press(kF6Id, 100), up(kF6, 115),
      down(kF4, 660), repeat(kF4Id, 660), down(kF6, 700), press(kF6Id, 700), down(kF4, 700),
      repeat(kF4Id, 700), up(kF4, 720), up(kF6, 730)}},
    // The message clock wraps around from 4294967295 to 0.
    {"AcrossTheClockWrap",
     {down(kF4, 4294967200u), press(kF4Id, 4294967200u), up(kF4, 4294967215u), down(kF4, 20),
      up(kF4, 35), press(kF4Id, 20), down(kF4, 100), press(kF4Id, 100), down(kF4, 760),
      repeat(kF4Id, 760)}},
    // A key pressed before the filter heard of it is held: its first
    // message is a press.
    {"FirstMessageWithoutEvents", {press(kF4Id, 0), up(kF4, 50), down(kF4, 80), press(kF4Id, 80)}},
    {"UnknownIdAlwaysPasses", {down(kF4, 0), press(33001, 0), press(33001, 660), press(0, 700)}},
};

class HotkeyPressFilterTest : public testing::TestWithParam<Case> {};

TEST_P(HotkeyPressFilterTest, TellsPressesFromRepeats) {
  rt::HotkeyPressFilter filter;
  filter.add(kF4Id, kF4);
  filter.add(kF6Id, kF6);
  const std::vector<Step>& steps = GetParam().steps;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    if (s.kind == Step::message) {
      EXPECT_EQ(filter.take_press(static_cast<int32_t>(s.key_or_id), s.time_ms), s.press)
          << "step " << i << ": message of id " << s.key_or_id << " at " << s.time_ms << " ms";
    } else {
      filter.key_event(s.key_or_id, s.kind == Step::down, s.time_ms);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(KeyEvents, HotkeyPressFilterTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
