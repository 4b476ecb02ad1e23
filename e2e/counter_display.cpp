/*
 * Reads captures of the counter's window into text and dot colours by exact pixel comparison,
 * gathers the pictures that follow one another, and builds the sequences they are compared with. A
 * capture passes through DisplayWatch::reading, which asks the DisplayReader for text and dots and
 * keeps the picture and its time beside them. For a comparison, shown() drops picture and time,
 * and starts_like sets the rest against a Timeline made by running(). A DisplayWatch holds its
 * XClient and DisplayReader by reference, so both must outlive it.
 */
#include "e2e/counter_display.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "assets/glyph_strip.h"

namespace e2e {

// Cells count from 1 and lie 24 pixels apart: cell 1 starts at x = 8, cell 8 at 8 + 24 * 7 = 176.
Rect cell_area(int n) { return {8 + 24 * (n - 1), 7, assets::glyph_width, assets::glyph_height}; }

// Dots count from 0, unlike cells: they start at x = 2, 7, 12 and 17, one pixel apart.
Rect dot_area(int n) { return {2 + 5 * n, 1, 4, 4}; }

Dots with(Dots dots, DotIndex dot, Pixel colour) {
  dots[dot] = colour;
  return dots;
}

std::string describe(const Dots& dots) {
  std::string text;
  for (const std::optional<Pixel>& d : dots) text += (d ? to_string(*d) : "mixed") + " ";
  // Drops the space after the last dot; the array has four entries, so the text is not empty here.
  text.pop_back();
  return text;
}

DisplayReader::DisplayReader(std::map<char, Image> cells) : cells_(std::move(cells)) {
  // Goes over the member, since the parameter has been moved from.
  for (const auto& [c, image] : cells_) {
    if (image.width != assets::glyph_width || image.height != assets::glyph_height) {
      throw std::invalid_argument(std::string("the reference image of '") + c +
                                  "' is not the size of a glyph");
    }
  }
}

std::string DisplayReader::read_text(const Image& window) const {
  std::string text;
  for (int n = 1; n <= kCellCount; ++n) {
    const Image cell = window.crop(cell_area(n));
    char found = '?';
    for (const auto& [c, reference] : cells_) {
      if (cell == reference) {
        found = c;
        // The map is ordered by character, so if two references were equal the lower character
        // would win.
        break;
      }
    }
    text += found;
  }
  return text;
}

Dots DisplayReader::read_dots(const Image& window) const {
  Dots dots;
  for (size_t n = 0; n < dots.size(); ++n) {
    const Image dot = window.crop(dot_area(static_cast<int>(n)));
    bool uniform = true;
    for (Pixel p : dot.pixels) uniform = uniform && p == dot.pixels.front();
    // A dot of mixed colours keeps the empty optional it was created with.
    if (uniform) dots[n] = dot.pixels.front();
  }
  return dots;
}

bool unpainted(const Image& window, Pixel desktop) {
  return std::all_of(window.pixels.begin(), window.pixels.end(),
                     [&](Pixel p) { return p == desktop; });
}

double ms_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

std::string describe(const std::vector<Reading>& readings, Clock::time_point origin) {
  std::ostringstream out;
  for (const Reading& r : readings) {
    // The cast cuts off fractions of a millisecond, and a reading taken before `origin` gets a
    // negative time.
    out << "\n  \"" << r.text << "\" [" << describe(r.dots) << "] at "
        << static_cast<int>(ms_between(origin, r.at)) << " ms";
  }
  return out.str();
}

std::vector<std::string> texts(const std::vector<Reading>& readings) {
  std::vector<std::string> result;
  for (const Reading& r : readings) result.push_back(r.text);
  return result;
}

DisplayWatch::DisplayWatch(const XClient& x, Rect frame, const DisplayReader& reader)
    : x_(x), frame_(frame), reader_(reader) {}

Reading DisplayWatch::read() const {
  // A statement of its own, so that the clock is read after the capture; as two arguments of one
  // call their order would be open.
  Image now = x_.capture(frame_);
  return reading(std::move(now), Clock::now());
}

std::vector<Reading> DisplayWatch::follow(std::chrono::milliseconds duration,
                                          const std::function<bool(const Reading&)>& stop,
                                          std::chrono::milliseconds pause) const {
  const Clock::time_point end = Clock::now() + duration;
  // The result holds at least this reading, even for a duration of 0; wait_until relies on that
  // when it calls back().
  std::vector<Reading> seen{read()};
  if (stop && stop(seen.back())) return seen;
  while (Clock::now() < end) {
    if (pause.count() > 0) std::this_thread::sleep_for(pause);
    Image now = x_.capture(frame_);
    // Taken before the picture is read into text, so that the reading's work does not delay the
    // time.
    const Clock::time_point at = Clock::now();
    // Compares with the last picture only: a display going A, B, A gives three entries.
    if (now == seen.back().image) continue;
    seen.push_back(reading(std::move(now), at));
    if (stop && stop(seen.back())) break;
  }
  return seen;
}

std::optional<Reading> DisplayWatch::wait_until(const std::function<bool(const Reading&)>& done,
                                                std::chrono::milliseconds timeout) const {
  const std::vector<Reading> seen = follow(timeout, done);
  // follow ends either on a reading that satisfied `done` or at the timeout, so asking about the
  // last one tells which. `done` must therefore answer the same when asked twice.
  if (done(seen.back())) return seen.back();
  return std::nullopt;
}

std::optional<Reading> DisplayWatch::wait_for_text(const std::string& text,
                                                   std::chrono::milliseconds timeout) const {
  return wait_until([&](const Reading& r) { return r.text == text; }, timeout);
}

Reading DisplayWatch::reading(Image image, Clock::time_point at) const {
  // Text and dots are read first, because the return moves the image away.
  std::string text = reader_.read_text(image);
  Dots dots = reader_.read_dots(image);
  return {std::move(image), std::move(text), dots, at};
}

Timeline shown(const std::vector<Reading>& readings) {
  Timeline result;
  for (const Reading& r : readings) result.push_back({r.text, r.dots});
  return result;
}

std::string describe(const Timeline& timeline) {
  std::ostringstream out;
  for (const Shown& s : timeline) out << "\n  \"" << s.text << "\" [" << describe(s.dots) << "]";
  return out.str();
}

::testing::AssertionResult starts_like(const std::vector<Reading>& seen, const Timeline& expected,
                                       size_t at_least, Clock::time_point key) {
  const Timeline got = shown(seen);
  const bool prefix =
      got.size() <= expected.size() && std::equal(got.begin(), got.end(), expected.begin());
  if (prefix && got.size() >= at_least) return ::testing::AssertionSuccess();
  // As many expected entries as help to explain the failure: with 10 expected and at_least 3, a
  // run of 5 shows 5 and a run of 1 shows 3.
  const Timeline wanted(expected.begin(),
                        expected.begin() + static_cast<std::ptrdiff_t>(std::min(
                                               expected.size(), std::max(at_least, got.size()))));
  return ::testing::AssertionFailure()
         << "the display after the key, times from the key:" << describe(seen, key) << "\nexpected "
         << (prefix ? "at least " + std::to_string(at_least) + " of" : "the start of") << ":"
         << describe(wanted);
}

const std::vector<std::string> kIntroDisplays{
    "BY QUELT", "IVELNOXA", "INELNOXA", "INILNOXA", "INITNOXA", "INIT OXA", "INIT  XA",
    "INIT   A", "INIT    ", "INIT :  ", "INIT :O ", "INIT :OK", "F6 START"};

std::string time_display(int seconds, char separator) {
  char text[16];
  // 3725 seconds with ':' give "01:02:05".
  std::snprintf(text, sizeof text, "%02d%c%02d%c%02d", seconds / 3600, separator, seconds / 60 % 60,
                separator, seconds % 60);
  return text;
}

int shown_seconds(const std::string& text) {
  // The length is tested first so that the indexes below exist; both separators must be the same.
  if (text.size() != 8 || text[2] != text[5] || (text[2] != ':' && text[2] != ' ')) return -1;
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
    if (text[i] < '0' || text[i] > '9') return -1;
  const auto pair = [&](size_t i) { return (text[i] - '0') * 10 + (text[i + 1] - '0'); };
  return pair(0) * 3600 + pair(3) * 60 + pair(6);
}

// The shown_seconds test also guarantees eight characters before text[2] is looked at.
bool colon_form(const std::string& text) { return shown_seconds(text) >= 0 && text[2] == ':'; }

bool blank_form(const std::string& text) { return shown_seconds(text) >= 0 && text[2] == ' '; }

std::vector<std::string> count_displays(int value, bool count_up, bool first_tick_counts,
                                        size_t n) {
  std::vector<std::string> displays;
  bool counting_tick = first_tick_counts;
  while (displays.size() < n) {
    if (counting_tick) {
      // Held between 0 and 99:59:59. Counting down from 5 with a counting first tick gives
      // "00:00:04", "00 00 04", "00:00:03", "00 00 03".
      value = std::min(359999, std::max(0, value + (count_up ? 1 : -1)));
      displays.push_back(time_display(value, ':'));
    } else {
      displays.push_back(time_display(value, ' '));
    }
    counting_tick = !counting_tick;
  }
  return displays;
}

Timeline running(const std::vector<std::string>& displays, const Dots& dots) {
  Timeline result;
  for (const std::string& text : displays)
    if (result.empty() || result.back().text != text) result.push_back({text, dots});
  return result;
}

}  // namespace e2e
