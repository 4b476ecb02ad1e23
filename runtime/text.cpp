#include "runtime/text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <limits>

// Nothing here depends on the C locale: digits and white space are tested by
// their byte values, and whole numbers are formatted with std::to_chars. Other
// reals go through snprintf, whose decimal point is '.' since the program
// never changes the locale.

namespace rt {
namespace {

constexpr int32_t int32_max = std::numeric_limits<int32_t>::max();
constexpr int32_t int32_min = std::numeric_limits<int32_t>::min();

// A byte of 0x80 or more starts a two-byte character when a byte follows it.
bool is_lead_byte(unsigned char byte) { return byte >= 0x80; }

unsigned char byte_at(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]);
}

unsigned char fold_ascii_case(unsigned char byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

// Whether `sought` lies in `text` at `at`. Case is folded only for bytes that
// are one-byte characters of `sought`: the second byte of a two-byte character
// is not a letter even when its value is one. Since the bytes compared so far
// match and `at` is a character start, the characters of the text there line
// up with those of `sought`.
bool matches_at(std::string_view text, std::size_t at, std::string_view sought, bool ignore_case) {
  bool next_is_trail = false;
  for (std::size_t i = 0; i < sought.size(); ++i) {
    unsigned char want = byte_at(sought, i);
    unsigned char have = byte_at(text, at + i);
    if (ignore_case && !next_is_trail) {
      want = fold_ascii_case(want);
      have = fold_ascii_case(have);
    }
    if (want != have) return false;
    next_is_trail = !next_is_trail && is_lead_byte(byte_at(sought, i));
  }
  return true;
}

int32_t saturate_to_int32(int64_t value) {
  if (value > int32_max) return int32_max;
  if (value < int32_min) return int32_min;
  return static_cast<int32_t>(value);
}

// A whole-numbered real turned into an int32, saturating; NaN gives 0.
int32_t whole_real_to_int32(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= static_cast<double>(int32_max)) return int32_max;
  if (whole <= static_cast<double>(int32_min)) return int32_min;
  return static_cast<int32_t>(whole);
}

// One character of a text read for a number: a full-width form of an ASCII
// character (0xA3 then the ASCII code + 0x80; 0xA1 0xA1 the ideographic
// space) stands for that ASCII character. `ascii` is 0 for any other
// character of 0x80 or more, which is neither white space, sign nor digit.
struct NumberChar {
  unsigned char ascii;
  std::size_t length;
};

NumberChar read_number_char(std::string_view text, std::size_t i) {
  const unsigned char first = byte_at(text, i);
  if (!is_lead_byte(first) || i + 1 >= text.size()) {
    return {is_lead_byte(first) ? static_cast<unsigned char>(0) : first, 1};
  }
  const unsigned char second = byte_at(text, i + 1);
  if (first == 0xA3 && second >= 0xA1 && second <= 0xFE) {
    return {static_cast<unsigned char>(second - 0x80), 2};
  }
  if (first == 0xA1 && second == 0xA1) return {' ', 2};
  return {0, 2};
}

bool is_white_space(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

int32_t find_text(std::string_view text, std::string_view sought, int32_t start, bool ignore_case) {
  const std::size_t first = start < 1 ? 0 : static_cast<std::size_t>(start) - 1;
  if (first >= text.size()) return -1;
  if (sought.empty()) return 1;
  // Character starts are counted from the first byte of the text, so a start
  // that falls on the second byte of a two-byte character begins the search
  // at the character after it.
  for (std::size_t at = 0; at + sought.size() <= text.size();
       at += is_lead_byte(byte_at(text, at)) ? 2 : 1) {
    if (at >= first && matches_at(text, at, sought, ignore_case)) {
      return static_cast<int32_t>(at + 1);
    }
  }
  return -1;
}

Text text_left(std::string_view text, int32_t n) {
  if (n <= 0) return {};
  return Text(text.substr(0, static_cast<std::size_t>(n)));
}

Text text_right(std::string_view text, int32_t n) {
  if (n <= 0) return {};
  const auto count = static_cast<std::size_t>(n);
  if (count >= text.size()) return Text(text);
  return Text(text.substr(text.size() - count));
}

Text text_middle(std::string_view text, int32_t start, int32_t n) {
  if (start < 1 || static_cast<std::size_t>(start) > text.size() || n <= 0) return {};
  return Text(text.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(n)));
}

// A number too large for 32 bits saturates at INT32_MAX or INT32_MIN.
int32_t to_integer(std::string_view text) {
  std::size_t i = 0;
  NumberChar c{};
  auto read = [&] { c = i < text.size() ? read_number_char(text, i) : NumberChar{0, 0}; };

  read();
  while (is_white_space(c.ascii)) {
    i += c.length;
    read();
  }
  bool negative = false;
  if (c.ascii == '+' || c.ascii == '-') {
    negative = c.ascii == '-';
    i += c.length;
    read();
  }
  // The magnitude stops growing once it is past the 32-bit range, so it
  // cannot overflow however many digits follow.
  constexpr int64_t beyond_range = int64_t{int32_max} + 2;
  int64_t magnitude = 0;
  while (is_digit(c.ascii)) {
    if (magnitude < beyond_range) magnitude = magnitude * 10 + (c.ascii - '0');
    i += c.length;
    read();
  }
  return saturate_to_int32(negative ? -magnitude : magnitude);
}

int32_t to_integer(double value) { return trunc_to_int(value); }

Text to_text(int32_t value) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return Text(digits, result.ptr);
}

// The same text as snprintf with "%.13g" in the "C" locale. The whole
// numbers that "%.13g" writes as plain digits, the only reals the program
// formats, take the short road: the general floating-point formatter would
// add a large table to the program for them.
Text to_text(double value) {
  constexpr double plain_digits_below = 1e13;
  if (value == std::trunc(value) && std::fabs(value) < plain_digits_below &&
      !(value == 0.0 && std::signbit(value))) {
    char digits[24];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(value));
    return Text(digits, result.ptr);
  }
  char text[40];
  const int length = std::snprintf(text, sizeof text, "%.13g", value);
  return Text(text, length > 0 ? static_cast<size_t>(length) : 0);
}

Text to_text_bytes(std::string_view bytes) { return Text(bytes.substr(0, bytes.find('\0'))); }

// A value within 1e-12 below the next whole number away from zero, such as a
// sum of fractions that should have come out whole, counts as that number.
int32_t floor_to_int(double value) {
  constexpr double almost_one = 0.999999999999;
  if (!std::isfinite(value)) return whole_real_to_int32(value);
  const double magnitude = std::fabs(value);
  const double whole = std::floor(magnitude);
  if (magnitude - whole > almost_one) {
    return whole_real_to_int32(std::copysign(whole + 1.0, value));
  }
  return whole_real_to_int32(std::floor(value));
}

int32_t trunc_to_int(double value) { return whole_real_to_int32(std::trunc(value)); }

}  // namespace rt
