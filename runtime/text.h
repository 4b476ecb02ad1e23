#pragma once
// Text and number operations of the form runtime.
//
// A Text is a byte string in code page 936: positions are 1-based and count
// bytes; an empty text and a missing text are the same value.
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

using Text = std::string;

// Position of the first occurrence of `sought` at or after `start`, or -1.
// A start below 1 searches from the first byte. With `ignore_case` only the
// letters A-Z and a-z match each other. A two-byte character (a byte of 0x80
// or more and the byte after it) is stepped over whole, so a match never
// begins on its second byte. An empty `sought` gives 1 when the searched part
// is not empty, else -1.
int32_t find_text(std::string_view text, std::string_view sought, int32_t start = 1,
                  bool ignore_case = false);

// The first / last n bytes; the whole text when n is its length or more; the
// empty text when n is 0 or less.
Text text_left(std::string_view text, int32_t n);
Text text_right(std::string_view text, int32_t n);

// n bytes from `start`, cut short at the end; empty when start is below 1 or
// beyond the end, or n is 0 or less.
Text text_middle(std::string_view text, int32_t start, int32_t n);

// Leading white space skipped, then an optional sign and the decimal digits up
// to the first other byte; 0 when there are none. A full-width form of an ASCII
// character (code page 936: 0xA3 followed by the ASCII code + 0x80, and 0xA1A1
// for the ideographic space) counts as that character.
int32_t to_integer(std::string_view text);
// Of a real: truncation toward zero.
int32_t to_integer(double value);

// An int in decimal digits, with a minus sign before a negative value.
Text to_text(int32_t value);
// A real formatted with "%.13g": 10.0 gives "10", -1.0 gives "-1".
Text to_text(double value);
// A byte array: its bytes up to the first zero byte.
Text to_text_bytes(std::string_view bytes);

// The largest integer not above the value, except that a value whose
// fractional part exceeds 0.999999999999 in magnitude counts as the next
// integer away from zero.
int32_t floor_to_int(double value);

// A real turned into a 32-bit integer, its fraction lost toward zero
// (2.9 gives 2, -1.5 gives -1). Values beyond the 32-bit range saturate.
int32_t trunc_to_int(double value);

}  // namespace rt
