#pragma once
// Following the counter's display on the screen over time: each distinct
// picture the window shows, read back as the eight cells' text and the four
// dots' colours, with the moment it was first captured. Also the displays a
// running count goes through, to compare a followed timeline with.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/harness/display_reader.h"
#include "e2e/harness/image.h"
#include "e2e/harness/x_client.h"

namespace e2e {

using Clock = std::chrono::steady_clock;
using Dots = std::array<std::optional<Pixel>, 4>;

// The dots as read_dots gives them, left to right.
enum DotIndex : size_t { placement_dot = 0, mode_dot = 1, running_dot = 2, on_top_dot = 3 };

// Dot colours as the screen shows them (0xRRGGBB).
inline constexpr Pixel kRed = 0xFF0000;
inline constexpr Pixel kGreen = 0x00FF00;
inline constexpr Pixel kBlack = 0x000000;
inline constexpr Pixel kPink = 0xFFA8FF;
// The dots at start: placement blue, mode green (count-up), running red,
// on-top violet.
inline constexpr Dots kStartDots{{0x0000FF, kGreen, kRed, 0x9000FF}};

inline std::string describe(const Dots& dots) {
  std::string text;
  for (const std::optional<Pixel>& d : dots) text += (d ? to_string(*d) : "mixed") + " ";
  text.pop_back();
  return text;
}

inline double ms_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Reading {
  Image image;
  std::string text;
  Dots dots;
  Clock::time_point at;  // when this picture was first captured
};

// "text" and the time of each reading, for failure messages.
inline std::string describe(const std::vector<Reading>& readings, Clock::time_point origin) {
  std::ostringstream out;
  for (const Reading& r : readings) {
    out << "\n  \"" << r.text << "\" [" << describe(r.dots) << "] at "
        << static_cast<int>(ms_between(origin, r.at)) << " ms";
  }
  return out.str();
}

inline std::vector<std::string> texts(const std::vector<Reading>& readings) {
  std::vector<std::string> result;
  for (const Reading& r : readings) result.push_back(r.text);
  return result;
}

// Watches one counter window at a fixed place on the screen.
class DisplayWatch {
 public:
  DisplayWatch(const XClient& x, Rect frame, const DisplayReader& reader)
      : x_(x), frame_(frame), reader_(reader) {}

  Reading read() const {
    Image now = x_.capture(frame_);
    return reading(std::move(now), Clock::now());
  }

  // Captures for `duration`, or until `stop` holds for a new picture, and
  // returns every distinct picture, starting with the one showing now.
  // `pause` 0 captures as fast as the X server answers.
  std::vector<Reading> follow(
      std::chrono::milliseconds duration, const std::function<bool(const Reading&)>& stop = {},
      std::chrono::milliseconds pause = std::chrono::milliseconds(2)) const {
    const Clock::time_point end = Clock::now() + duration;
    std::vector<Reading> seen{read()};
    if (stop && stop(seen.back())) return seen;
    while (Clock::now() < end) {
      if (pause.count() > 0) std::this_thread::sleep_for(pause);
      Image now = x_.capture(frame_);
      const Clock::time_point at = Clock::now();
      if (now == seen.back().image) continue;
      seen.push_back(reading(std::move(now), at));
      if (stop && stop(seen.back())) break;
    }
    return seen;
  }

  // The first reading for which `done` holds, or nothing at the timeout.
  std::optional<Reading> wait_until(const std::function<bool(const Reading&)>& done,
                                    std::chrono::milliseconds timeout) const {
    const std::vector<Reading> seen = follow(timeout, done);
    if (done(seen.back())) return seen.back();
    return std::nullopt;
  }

  std::optional<Reading> wait_for_text(const std::string& text,
                                       std::chrono::milliseconds timeout) const {
    return wait_until([&](const Reading& r) { return r.text == text; }, timeout);
  }

 private:
  Reading reading(Image image, Clock::time_point at) const {
    std::string text = reader_.read_text(image);
    Dots dots = reader_.read_dots(image);
    return {std::move(image), std::move(text), dots, at};
  }

  const XClient& x_;
  Rect frame_;
  const DisplayReader& reader_;
};

// What the display shows from start to the prompt, one entry per change:
// the credit line, the word overtyped by "init", ":ok" added, the prompt.
inline const std::vector<std::string> kIntroDisplays{
    "BY QUELT", "IVELNOXA", "INELNOXA", "INILNOXA", "INITNOXA", "INIT OXA", "INIT  XA",
    "INIT   A", "INIT    ", "INIT :  ", "INIT :O ", "INIT :OK", "F6 START"};

// The window before its first paint: every pixel shows the desktop beneath.
inline bool unpainted(const Image& window, Pixel desktop) {
  for (Pixel p : window.pixels)
    if (p != desktop) return false;
  return true;
}

// HH:MM:SS with the given separator in place of the colons.
inline std::string time_text(int seconds, char separator) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d%c%02d%c%02d", seconds / 3600, separator, seconds / 60 % 60,
                separator, seconds % 60);
  return text;
}

// The first `n` displays a running count shows, one per tick: counting
// ticks show the new value with colons, blink ticks the value with blanks.
// `first_tick_counts` says whether the first tick counts or only blanks.
inline std::vector<std::string> count_displays(int value, bool count_up, bool first_tick_counts,
                                               size_t n) {
  std::vector<std::string> displays;
  bool counting_tick = first_tick_counts;
  while (displays.size() < n) {
    if (counting_tick) {
      value = std::min(359999, std::max(0, value + (count_up ? 1 : -1)));
      displays.push_back(time_text(value, ':'));
    } else {
      displays.push_back(time_text(value, ' '));
    }
    counting_tick = !counting_tick;
  }
  return displays;
}

}  // namespace e2e
