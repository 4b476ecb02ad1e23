/*
 * Turns the ASCII-art glyph source into the strip's grid of alpha levels. The text is first
 * reduced to numbered lines, which are then consumed glyph by glyph in glyph_alphabet order: a
 * header, then the pixel rows, then drawing into the grid. Strokes are read for a whole glyph
 * before it is drawn, because the band of a pixel depends on neighbours in later rows. Malformed
 * input ends in an exception that carries a source line number, so a caller gets a complete grid
 * or none.
 */
#include "assets/glyphs/glyph_font.h"

#include <array>

namespace glyphgen {

namespace {

constexpr char stroke_mark = '#';
constexpr char clear_mark = '.';
constexpr char comment_mark = ';';
constexpr std::string_view no_band_option = "no-band";

// The text is a view into the source passed to parse_glyph_source, so a Line must not outlive that
// source.
struct Line {
  int number;
  std::string_view text;
};

// Splits into lines without their line ends, dropping comments and empty lines.
std::vector<Line> meaningful_lines(std::string_view text) {
  std::vector<Line> lines;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == comment_mark) continue;
    lines.push_back({number, line});
  }
  return lines;
}

// Marked noreturn because parse_header ends in a call to it without returning a value.
[[noreturn]] void fail(int line_number, const std::string& message) {
  throw GlyphSourceError("line " + std::to_string(line_number) + ": " + message);
}

std::string quoted(char c) { return std::string("\"") + c + "\""; }

// The header "[c]" or "[c] no-band"; returns whether the glyph gets a band.
bool parse_header(const Line& line, char expected) {
  const std::string_view t = line.text;
  // The length test comes first: it makes t[0] to t[2] readable and substr(3) valid, which for a
  // bare "[A]" gives the empty option.
  if (t.size() < 3 || t[0] != '[' || t[2] != ']') {
    fail(line.number,
         "expected the header [" + std::string(1, expected) + "] of glyph " + quoted(expected));
  }
  if (t[1] != expected) {
    fail(line.number, "glyph " + quoted(t[1]) + " found where " + quoted(expected) + " belongs");
  }
  const std::string_view option = t.substr(3);
  if (option.empty()) return true;
  if (option == std::string(" ") + std::string(no_band_option)) return false;
  fail(line.number, "unknown header option \"" + std::string(option) + "\"");
}

using GlyphStrokes = std::array<std::array<bool, glyph_width>, glyph_height>;

GlyphStrokes parse_rows(const std::vector<Line>& lines, size_t first, int header_line, char glyph) {
  GlyphStrokes strokes{};
  for (int y = 0; y < glyph_height; ++y) {
    const size_t i = first + static_cast<size_t>(y);
    // A "[" here is the next glyph's header arriving early, so this glyph is short. If the source
    // has run out there is no line to name, and the message points at the glyph's own header. A
    // surplus row is caught later, where a header or the end is expected.
    if (i >= lines.size() || lines[i].text.front() == '[') {
      fail(i >= lines.size() ? header_line : lines[i].number,
           "glyph " + quoted(glyph) + " has " + std::to_string(y) + " rows, not " +
               std::to_string(glyph_height));
    }
    const Line& line = lines[i];
    if (line.text.size() != glyph_width) {
      fail(line.number, "row has " + std::to_string(line.text.size()) + " pixels, not " +
                            std::to_string(glyph_width));
    }
    for (int x = 0; x < glyph_width; ++x) {
      const char c = line.text[static_cast<size_t>(x)];
      if (c != stroke_mark && c != clear_mark) fail(line.number, "unknown pixel mark " + quoted(c));
      strokes[static_cast<size_t>(y)][static_cast<size_t>(x)] = c == stroke_mark;
    }
  }
  return strokes;
}

// Whether the clear pixel (x, y) borders a stroke pixel that may lend it the
// band: any 4-neighbour in the body, only neighbours below the body for
// pixels below the body.
bool borders_stroke(const GlyphStrokes& strokes, int x, int y) {
  constexpr std::array<std::array<int, 2>, 4> neighbours{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
  for (const auto& [dx, dy] : neighbours) {
    const int nx = x + dx;
    const int ny = y + dy;
    if (nx < 0 || nx >= glyph_width || ny < 0 || ny >= glyph_height) continue;
    // With body_height 26, a clear pixel in row 26 gets no band from a stroke above it in row 25,
    // but does from one in row 27. A clear pixel in row 25 may still take its band from row 26.
    if (y >= body_height && ny < body_height) continue;
    if (strokes[static_cast<size_t>(ny)][static_cast<size_t>(nx)]) return true;
  }
  return false;
}

void draw_glyph(AlphaGrid& grid, int glyph, const GlyphStrokes& strokes, bool with_band) {
  for (int y = 0; y < glyph_height; ++y) {
    for (int x = 0; x < glyph_width; ++x) {
      uint8_t alpha = alpha_clear;
      if (strokes[static_cast<size_t>(y)][static_cast<size_t>(x)]) {
        alpha = alpha_opaque;
      } else if (with_band && borders_stroke(strokes, x, y)) {
        alpha = alpha_band;
      }
      // Glyph 4, "D", lands in columns 64 to 79. Neighbours were looked up within the glyph's own
      // 16 columns, so a band cannot spill into the next glyph.
      grid.set(glyph * glyph_width + x, y, alpha);
    }
  }
}

}  // namespace

AlphaGrid parse_glyph_source(std::string_view text) {
  const std::vector<Line> lines = meaningful_lines(text);
  AlphaGrid grid;
  size_t next = 0;
  for (int glyph = 0; glyph < glyph_count; ++glyph) {
    const char expected = glyph_alphabet[static_cast<size_t>(glyph)];
    if (next >= lines.size()) {
      const int last = lines.empty() ? 1 : lines.back().number;
      fail(last, "source ends before glyph " + quoted(expected));
    }
    const Line& header = lines[next];
    const bool with_band = parse_header(header, expected);
    const GlyphStrokes strokes = parse_rows(lines, next + 1, header.number, expected);
    draw_glyph(grid, glyph, strokes, with_band);
    // One header and 28 rows make 29 lines per glyph, so the header of glyph i is lines[29 * i].
    next += 1 + glyph_height;
  }
  if (next < lines.size()) fail(lines[next].number, "text after the last glyph");
  return grid;
}

}  // namespace glyphgen
