#pragma once
// The counter's display as the end-to-end tests see it on the screen: the
// eight glyph cells read back as text and the four status dots as colours,
// followed over time, and the displays the program is expected to show (the
// intro, a running count) to compare with.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e/harness/image.h"
#include "e2e/harness/x_client.h"

namespace e2e {

// --- Where the cells and dots lie in the 200x42 window ---

inline constexpr int kCellCount = 8;
// The area of cell n (1 to 8, left to right): the glyph rows of its
// picture, window rows 7 to 34.
Rect cell_area(int n);
// The area of status dot n (0 to 3, left to right: placement, mode,
// running, on top).
Rect dot_area(int n);

// --- The status dots ---

using Dots = std::array<std::optional<Pixel>, 4>;  // nothing: not one colour

enum DotIndex : size_t { placement_dot = 0, mode_dot = 1, running_dot = 2, on_top_dot = 3 };

// Dot colours as the screen shows them (0xRRGGBB).
inline constexpr Pixel kRed = 0xFF0000;
inline constexpr Pixel kGreen = 0x00FF00;
inline constexpr Pixel kBlack = 0x000000;
inline constexpr Pixel kPink = 0xFFA8FF;
// The dots at start: placement blue, mode green (count-up), running red,
// on-top violet.
inline constexpr Dots kStartDots{{0x0000FF, kGreen, kRed, 0x9000FF}};

// The dots with one of them in another colour.
Dots with(Dots dots, DotIndex dot, Pixel colour);
std::string describe(const Dots& dots);

// --- Reading one capture ---

class DisplayReader {
 public:
  // One image of a cell's glyph rows per character the display can show.
  explicit DisplayReader(std::map<char, Image> cells);

  // The eight characters; a cell that matches no reference reads as '?'.
  std::string read_text(const Image& window) const;
  // Each dot's colour, or nothing where its 4x4 pixels are not one colour.
  Dots read_dots(const Image& window) const;

 private:
  std::map<char, Image> cells_;
};

// The window before its first paint: every pixel shows the desktop beneath.
bool unpainted(const Image& window, Pixel desktop);

// --- Following the display over time ---

using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point from, Clock::time_point to);
// How far a moment seen on the screen may lie from the program's timeline:
// Wine's timers and the capture loop add some tens of milliseconds.
inline constexpr double kTimingToleranceMs = 250;

struct Reading {
  Image image;
  std::string text;
  Dots dots;
  Clock::time_point at;  // when this picture was first captured
};

// "text" [dots] and the time of each reading from `origin`, for failure messages.
std::string describe(const std::vector<Reading>& readings, Clock::time_point origin);
std::vector<std::string> texts(const std::vector<Reading>& readings);

// Watches one counter window at a fixed place on the screen.
class DisplayWatch {
 public:
  DisplayWatch(const XClient& x, Rect frame, const DisplayReader& reader);

  Reading read() const;

  // Captures for `duration`, or until `stop` holds for a new picture, and
  // returns every distinct picture, starting with the one showing now.
  // `pause` 0 captures as fast as the X server answers.
  std::vector<Reading> follow(std::chrono::milliseconds duration,
                              const std::function<bool(const Reading&)>& stop = {},
                              std::chrono::milliseconds pause = std::chrono::milliseconds(2)) const;

  // The first reading for which `done` holds, or nothing at the timeout.
  std::optional<Reading> wait_until(const std::function<bool(const Reading&)>& done,
                                    std::chrono::milliseconds timeout) const;
  std::optional<Reading> wait_for_text(const std::string& text,
                                       std::chrono::milliseconds timeout) const;

 private:
  Reading reading(Image image, Clock::time_point at) const;

  const XClient& x_;
  Rect frame_;
  const DisplayReader& reader_;
};

// --- What the display shows, without the pictures and times ---

struct Shown {
  std::string text;
  Dots dots;
  bool operator==(const Shown&) const = default;
};
using Timeline = std::vector<Shown>;

Timeline shown(const std::vector<Reading>& readings);
std::string describe(const Timeline& timeline);

// Whether `seen` is the start of `expected` with at least `at_least`
// entries; the message gives the times from `key`.
::testing::AssertionResult starts_like(const std::vector<Reading>& seen, const Timeline& expected,
                                       size_t at_least, Clock::time_point key);

// --- The displays the program is expected to show ---

// What the display shows from start to the prompt, one entry per change:
// the credit line, the word overtyped by "init", ":ok" added, the prompt.
extern const std::vector<std::string> kIntroDisplays;

// A time as the display shows it: HH:MM:SS, with `separator` in place of
// the colons.
std::string time_display(int seconds, char separator);
// The seconds a time display shows, with colons or blanks; -1 for any other text.
int shown_seconds(const std::string& text);
// A time display with its colons, as a counting tick and a stop show it.
bool colon_form(const std::string& text);
// A time display in its blink phase: blanks in place of the colons.
bool blank_form(const std::string& text);

// The first `n` displays a running count shows, one per tick: counting
// ticks show the new value with colons, blink ticks the value with blanks.
// `first_tick_counts` says whether the first tick counts or only blanks.
std::vector<std::string> count_displays(int value, bool count_up, bool first_tick_counts, size_t n);
// The displays of a running count, each with the same dots, without the
// repeats that a count held at zero shows (the same picture twice).
Timeline running(const std::vector<std::string>& displays, const Dots& dots);

}  // namespace e2e
