#include "runtime/held_hotkeys.h"

#include <gtest/gtest.h>

namespace {

// The keyboard as the filter sees it: one key that the test holds or lets go.
bool f6_down = false;
bool key_down(uint32_t virtual_key) { return virtual_key == 0x75 && f6_down; }

class HeldHotkeysTest : public testing::Test {
 protected:
  HeldHotkeysTest() : keys(key_down) {
    f6_down = false;
    keys.add(33004, 0x75);
  }
  rt::HeldHotkeys keys;
};

TEST_F(HeldHotkeysTest, AutoRepeatsOfAHeldKeyAreOnePress) {
  f6_down = true;
  EXPECT_TRUE(keys.take_press(33004));
  EXPECT_FALSE(keys.take_press(33004));
  EXPECT_TRUE(keys.poll());  // still held: go on polling
  EXPECT_FALSE(keys.take_press(33004));
  f6_down = false;
  EXPECT_FALSE(keys.poll());
  f6_down = true;
  EXPECT_TRUE(keys.take_press(33004));
}

TEST_F(HeldHotkeysTest, ARepeatTakenAfterTheReleaseButBeforeThePollIsNoPress) {
  f6_down = true;
  EXPECT_TRUE(keys.take_press(33004));
  f6_down = false;
  EXPECT_FALSE(keys.take_press(33004));
  EXPECT_FALSE(keys.poll());
  f6_down = true;
  EXPECT_TRUE(keys.take_press(33004));
}

TEST_F(HeldHotkeysTest, QuickTapsAreEachAPress) {
  // Each tap is over before its message is handled.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(keys.take_press(33004));
  EXPECT_FALSE(keys.poll());
}

TEST_F(HeldHotkeysTest, AnUnknownIdPassesThrough) {
  f6_down = true;
  EXPECT_TRUE(keys.take_press(33001));
  EXPECT_TRUE(keys.take_press(33001));
}

}  // namespace
