// Time text and the time read back from the display.
#include "counter/time_value.h"

#include <cstdio>

#include "tests/program_fixture.h"

using counter::displayed_seconds;
using counter::show_text;
using counter::time_text;

// Hours do not wrap at a day: 86400 gives 24:00:00, and 359999, which is 99 * 3600 + 59 * 60 + 59,
// still fits two digits.
TEST(TimeText, TwoDigitFields) {
  struct Case {
    int32_t seconds;
    const char* separator;
    const char* text;
  };
  const Case cases[] = {
      {0, ":", "00:00:00"},      {59, ":", "00:00:59"},    {60, " ", "00 01 00"},
      {3599, ":", "00:59:59"},   {3600, ":", "01:00:00"},  {45296, ":", "12:34:56"},
      {45296, " ", "12 34 56"},  {86400, ":", "24:00:00"}, {359999, ":", "99:59:59"},
      {359999, " ", "99 59 59"},
  };
  for (const Case& c : cases) EXPECT_EQ(time_text(c.seconds, c.separator), c.text) << c.seconds;
}

TEST_F(ProgramTest, DisplayedSecondsReadsTheDigitPairs) {
  start();
  // Each pair counts up to its first non-digit, after leading spaces: "1A:2B:3C" gives 3600 + 120
  // + 3 = 3723, while "A1" counts as 0. Missing pairs add nothing, so "12" alone is 12 hours,
  // 43200.
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"12:34:56", 45296}, {"12 34 56", 45296}, {"99:59:59", 359999}, {"00:00:00", 0},
      {"MOD : D ", 0},     {"MOD : P ", 0},     {"F6 START", 0},      {"BY QUELT", 0},
      {"INIT :OK", 0},     {"1OD : D ", 3600},  {" 1: 2: 3", 3723},   {"1A:2B:3C", 3723},
      {"A1:B2:C3", 0},     {"  :  :  ", 0},     {"12", 43200}};
  for (const auto& [text, seconds] : cases) {
    show_text(program, text);
    EXPECT_EQ(displayed_seconds(program), seconds) << text;
  }
}

TEST_F(ProgramTest, EveryTimeReadsBackInBothForms) {
  start();
  // Every second is tried near both ends, the first hour's rollover at 3600 included. Between them
  // the step of 97 shares no factor with 60, so the samples still pass through every seconds
  // value.
  for (int32_t s = 0; s <= counter::kMaxSeconds; s += (s < 4000 || s > 356000) ? 1 : 97) {
    char expected[16];
    std::snprintf(expected, sizeof expected, "%02d:%02d:%02d", s / 3600, s % 3600 / 60, s % 60);
    const rt::Text text = time_text(s, ":");
    // ASSERT ends the test at the first wrong value instead of reporting thousands.
    ASSERT_EQ(text, expected);
    show_text(program, text);
    ASSERT_EQ(displayed_seconds(program), s);
    show_text(program, time_text(s, " "));
    ASSERT_EQ(displayed_seconds(program), s);
  }
}
