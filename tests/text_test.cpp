/*
 * Pins down the text functions of the runtime: searching, cutting, and converting between text and
 * numbers. Nearly every test walks a table of inputs and expected results, with the edge cases
 * beside the plain ones. Positions are counted in bytes from 1, yet searching and number reading
 * respect two-byte characters of code page 936, while cutting does not. Conversions to integers
 * saturate at the 32-bit limits instead of wrapping.
 */
#include "runtime/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;

constexpr int32_t int32_max = std::numeric_limits<int32_t>::max();
constexpr int32_t int32_min = std::numeric_limits<int32_t>::min();
const double nan_value = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

// Code page 936 two-byte characters. The second byte of `trail_upper_a` has
// the value of 'A', that of `trail_lower_a` the value of 'a'.
const std::string hanzi = "\xB0\xA1";
// Bytes 0x41 and 0x61 differ just as 'A' and 'a' do, so a search that folds case byte by byte
// would wrongly take these two characters for equal.
const std::string trail_upper_a = "\xB0\x41";
const std::string trail_lower_a = "\xB0\x61";

// One search: `start` and `expected` are byte positions from 1, and an `expected` of -1 means not
// found. `name` becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
struct FindCase {
  std::string name;
  std::string text;
  std::string sought;
  int32_t start;
  bool ignore_case;
  int32_t expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindText : public testing::TestWithParam<FindCase> {};

TEST_P(FindText, GivesFirstPositionAtOrAfterStart) {
  const FindCase& c = GetParam();
  EXPECT_EQ(rt::find_text(c.text, c.sought, c.start, c.ignore_case), c.expected);
}

// A start below 1 counts as 1. An empty sought text gives 1 even from start 3, but -1 once the
// start lies beyond the end, which in an empty text it does at once. Matches begin only at whole
// characters: in the bytes B0 41 41 41 a start of 2 falls on a trail byte, so the search moves on
// and gives 3. Folding covers letters alone, although '[' and '{' also differ by 0x20.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindText,
    testing::Values(
        FindCase{"first_of_several", "12:34:56", ":", 1, false, 3},
        FindCase{"from_start", "12:34:56", ":", 4, false, 6},
        FindCase{"start_on_the_match", "12:34:56", ":", 6, false, 6},
        FindCase{"start_below_one_is_first_byte", ":1", ":", -5, false, 1},
        FindCase{"start_zero_is_first_byte", ":1", ":", 0, false, 1},
        FindCase{"start_at_last_byte", "ab", "b", 2, false, 2},
        FindCase{"start_beyond_end", "ab", "b", 3, false, -1},
        FindCase{"not_found", "12:34", "5", 1, false, -1},
        FindCase{"sought_longer_than_rest", "abc", "bcd", 1, false, -1},
        FindCase{"several_bytes", "xxabab", "ab", 1, false, 3},
        FindCase{"case_matters_by_default", "abc", "B", 1, false, -1},
        FindCase{"ignore_case_upper_to_lower", "abc", "B", 1, true, 2},
        FindCase{"ignore_case_lower_to_upper", "ABC", "bc", 1, true, 2},
        FindCase{"ignore_case_only_letters", "[@`", "{", 1, true, -1},
        FindCase{"empty_sought", "abc", "", 1, false, 1},
        FindCase{"empty_sought_later_start", "abc", "", 3, false, 1},
        FindCase{"empty_sought_start_beyond_end", "abc", "", 4, false, -1},
        FindCase{"empty_text", "", "a", 1, false, -1},
        FindCase{"empty_text_and_sought", "", "", 1, false, -1},
        FindCase{"trail_byte_is_not_a_match_start", trail_upper_a, "A", 1, false, -1},
        FindCase{"trail_byte_skipped_then_match", trail_upper_a + "A", "A", 1, false, 3},
        FindCase{"trail_byte_in_sought_not_folded", trail_upper_a, trail_lower_a, 1, true, -1},
        FindCase{"two_byte_character_found", "1" + hanzi + "2", hanzi, 1, false, 2},
        FindCase{"match_right_after_two_byte_char", hanzi + ":", ":", 1, false, 3},
        FindCase{"letter_after_two_byte_char_folded", hanzi + "aB", "Ab", 1, true, 3},
        FindCase{"lead_byte_alone_may_match_a_lead", hanzi, "\xB0", 1, false, 1},
        FindCase{"lone_lead_byte_at_end", "a\xB0", "\xB0", 1, false, 2},
        FindCase{"start_on_trail_byte_goes_to_next_char", trail_upper_a + "AA", "A", 2, false, 3}),
    [](const testing::TestParamInfo<FindCase>& param_info) { return param_info.param.name; });

// Ignoring case by default would give 1 here, so the 2 proves that case counts.
TEST(FindTextDefaults, StartsAtFirstByteWithCase) { EXPECT_EQ(rt::find_text("aA", "A"), 2); }

struct CutCase {
  std::string text;
  int32_t n;
  std::string left;
  std::string right;
};

TEST(TextLeftRight, CountBytes) {
  // A count of zero or less gives empty text, and one past the end gives the whole text. The last
  // case cuts a two-byte character in half: the left function returns its lead byte alone.
  const CutCase cases[] = {
      {"12:34:56", 2, "12", "56"},
      {"12:34:56", 1, "1", "6"},
      {"12:34:56", 8, "12:34:56", "12:34:56"},
      {"12:34:56", 9, "12:34:56", "12:34:56"},
      {"12:34:56", int32_max, "12:34:56", "12:34:56"},
      {"12:34:56", 0, "", ""},
      {"12:34:56", -1, "", ""},
      {"12:34:56", int32_min, "", ""},
      {"", 3, "", ""},
      {hanzi + "x", 1, "\xB0", "x"},
  };
  for (const CutCase& c : cases) {
    // The trace names the failing row, since the expectations are the same lines for each case.
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" n=" << c.n);
    EXPECT_EQ(rt::text_left(c.text, c.n), c.left);
    EXPECT_EQ(rt::text_right(c.text, c.n), c.right);
  }
}

TEST(TextMiddle, CutsShortAndGivesEmptyOutsideText) {
  struct Case {
    std::string text;
    int32_t start;
    int32_t n;
    std::string expected;
  };
  // Unlike the search, a start of 0 or below is not raised to 1 but gives empty text. The length
  // int32_max guards the end calculation: start + n would overflow 32 bits, so the rest of the
  // text has to be the limit.
  const Case cases[] = {
      {"12:34:56", 4, 2, "34"},
      {"12:34:56", 1, 1, "1"},
      {"12:34:56", 8, 1, "6"},
      {"12:34:56", 7, 5, "56"},
      {"12:34:56", 1, int32_max, "12:34:56"},
      {"12:34:56", 9, 1, ""},
      {"12:34:56", int32_max, 1, ""},
      {"12:34:56", 0, 3, ""},
      {"12:34:56", -1, 3, ""},
      {"12:34:56", 3, 0, ""},
      {"12:34:56", 3, -2, ""},
      {"", 1, 1, ""},
      {"x" + hanzi, 3, 1, "\xA1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" start=" << c.start << " n=" << c.n);
    EXPECT_EQ(rt::text_middle(c.text, c.start, c.n), c.expected);
  }
}

TEST(ToIntegerOfText, ReadsLeadingNumber) {
  struct Case {
    std::string_view text;
    int32_t expected;
  };
  // Reading skips blanks, takes at most one sign, then digits up to the first other character.
  // Full-width forms count too: A3 followed by the ASCII code plus 0x80, so A3 B1 is '1' (0x31 +
  // 0x80). The pair B0 31 must be passed over as one character, or its second byte would read as a
  // digit. Some literals are split because a hex escape would otherwise swallow the digit after
  // it.
  const Case cases[] = {
      {"12", 12},
      {"0", 0},
      {"007", 7},
      {" 7", 7},
      {" \t\r\n\v\f42", 42},
      {"-15", -15},
      {"+15", 15},
      {"1O", 1},  // digit one, letter O
      {"3:", 3},
      {"9 1", 9},
      {"O1", 0},
      {":5", 0},
      {"", 0},
      {"   ", 0},
      {"-", 0},
      {"- 5", 0},
      {"+-5", 0},
      {"\xA3\xB1\xA3\xB2", 12},  // full-width digits
      {"\xA3\xAD\xA3\xB5", -5},  // full-width minus
      {"\xA3\xAB"
       "5",
       5},  // full-width plus, then an ASCII digit
      {"\xA1\xA1\xA1\xA1"
       "8",
       8},                // ideographic spaces
      {"4\xA3\xB2", 42},  // ASCII then full-width digit
      {"\xA3\xC1"
       "1",
       0},  // full-width letter A first
      {"\xB0\xA1"
       "1",
       0},  // other two-byte character first
      {"\xB0\x31"
       "1",
       0},           // second byte with the value of '1'
      {"5\xA3", 5},  // lone lead byte at the end
      {"\xA3", 0},
      {"2147483647", int32_max},
      {"-2147483648", int32_min},
      {"2147483648", int32_max},
      {"-2147483649", int32_min},
      {"99999999999999999999999", int32_max},
      {"-99999999999999999999999", int32_min},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
    EXPECT_EQ(rt::to_integer(c.text), c.expected);
  }
}

TEST(RealToInteger, TruncatesTowardZeroAndSaturates) {
  struct Case {
    double value;
    int32_t expected;
  };
  // Converting a double outside the int32_t range, or a NaN, is undefined in C++, so these inputs
  // need explicit handling: the nearest limit, and 0 for NaN.
  const Case cases[] = {
      {2.9, 2},
      {-0.5, 0},
      {-1.5, -1},
      {582.5, 582},
      {-540.5, -540},
      {0.0, 0},
      {2147483647.9, int32_max},
      {-2147483648.9, int32_min},
      {1e300, int32_max},
      {-1e300, int32_min},
      {infinity, int32_max},
      {-infinity, int32_min},
      {nan_value, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value);
    EXPECT_EQ(rt::trunc_to_int(c.value), c.expected);
    EXPECT_EQ(rt::to_integer(c.value), c.expected);
  }
}

TEST(FloorToInt, CountsAlmostWholeAsNextAwayFromZero) {
  struct Case {
    double value;
    int32_t expected;
  };
  // Rounds down, so -0.5 gives -1 where truncation gives 0. A value a hair below a whole number
  // counts as that number: 2.9999999999995 is 5e-13 short and gives 3, while 2.9999999 is 1e-7
  // short and stays 2. One second short of an hour, 3599 / 3600, must still be 0 hours.
  const Case cases[] = {
      {0.0, 0},
      {2.0, 2},
      {2.5, 2},
      {2.9999999, 2},
      {2.9999999999995, 3},
      {3599.0 / 3600.0, 0},
      {0.9999999999995, 1},
      {-2.0, -2},
      {-2.5, -3},
      {-0.5, -1},
      {-2.9999999999995, -3},
      {-0.9999999999995, -1},
      {2147483646.5, 2147483646},
      {2147483647.5, int32_max},
      {1e300, int32_max},
      {-2147483648.5, int32_min},
      {-1e300, int32_min},
      {infinity, int32_max},
      {-infinity, int32_min},
      {nan_value, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value);
    EXPECT_EQ(rt::floor_to_int(c.value), c.expected);
  }
}

TEST(IntToText, DecimalWithMinus) {
  EXPECT_EQ(rt::to_text(int32_t{0}), "0");
  EXPECT_EQ(rt::to_text(int32_t{59}), "59");
  EXPECT_EQ(rt::to_text(int32_t{-7}), "-7");
  EXPECT_EQ(rt::to_text(int32_max), "2147483647");
  // The lowest value has no positive counterpart in 32 bits, so negating it before writing the
  // digits would overflow.
  EXPECT_EQ(rt::to_text(int32_min), "-2147483648");
}

TEST(RealToText, FormatsAsPercentPoint13g) {
  struct Case {
    double value;
    std::string_view expected;
  };
  // Thirteen significant digits, trailing zeros dropped. The exponent form begins at 1e13, which
  // needs 14 digits, and below 0.0001.
  const Case cases[] = {
      {10.0, "10"},
      {-1.0, "-1"},
      {0.5, "0.5"},
      {0.0, "0"},
      {-0.0, "-0"},
      {1.0 / 3.0, "0.3333333333333"},
      {3599.0 / 3600.0, "0.9997222222222"},
      {1234567890123.0, "1234567890123"},
      {12345678901234.0, "1.234567890123e+13"},
      {9999999999999.0, "9999999999999"},
      {-9999999999999.0, "-9999999999999"},
      {1e13, "1e+13"},
      {59.0, "59"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {-2.5e-300, "-2.5e-300"},
  };
  for (const Case& c : cases) {
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.13g", c.value);
    EXPECT_EQ(rt::to_text(c.value), c.expected);
    // Checked against the C library as well, so a mistyped expectation in the table shows up.
    EXPECT_EQ(rt::to_text(c.value), printed);
  }
}

TEST(BytesToText, StopsAtFirstZeroByte) {
  // The sv suffix keeps the length past the zero byte; as a plain C string the literal would
  // already end there and the test would prove nothing. The literals are split because "\056"
  // would be read as a single octal escape.
  EXPECT_EQ(rt::to_text_bytes("12:34\0"
                              "56"sv),
            "12:34");
  EXPECT_EQ(rt::to_text_bytes("\0"
                              "1"sv),
            "");
  EXPECT_EQ(rt::to_text_bytes(""), "");
  EXPECT_EQ(rt::to_text_bytes("\xB0\xA1"), "\xB0\xA1");
}

}  // namespace
