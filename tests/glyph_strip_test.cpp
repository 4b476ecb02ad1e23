// The glyph strip: the committed PNG is what its source generates, in the
// format the program decodes, and every glyph keeps the rules of the font.
#include "assets/glyph_strip.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "assets/glyphs/glyph_font.h"
#include "assets/glyphs/strip_png.h"

namespace {

using namespace glyphgen;

// A file that does not open is recorded as a test failure, but the function still returns: reading
// a stream that failed to open yields no bytes, so the caller gets an empty vector.
std::vector<uint8_t> read_bytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot open " << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string read_text(const char* path) {
  const std::vector<uint8_t> bytes = read_bytes(path);
  // The braces pick the constructor from an iterator pair, since iterators do not convert to char.
  return {bytes.begin(), bytes.end()};
}

// The file is read on the first call and kept for the rest of the process. A failure to open it is
// therefore reported in the test that calls this first, and later tests just see an empty vector.
const std::vector<uint8_t>& committed_png() {
  static const std::vector<uint8_t> bytes = read_bytes(GLYPH_STRIP_FILE);
  return bytes;
}

// Parsed on first use. If the parser throws, the static stays uninitialised and the next call
// tries again, so every test that needs the grid fails by itself.
const AlphaGrid& source_grid() {
  static const AlphaGrid grid = parse_glyph_source(read_text(GLYPH_SOURCE_FILE));
  return grid;
}

// The order and size of the members match PNG_FORMAT_RGBA, four bytes per pixel, so that libpng
// can write straight into a vector of these.
struct Rgba {
  uint8_t r, g, b, a;
};

// The committed PNG decoded to 8-bit RGBA by libpng; empty when that fails.
struct DecodedStrip {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<Rgba> pixels;
};

const DecodedStrip& decoded_strip() {
  // Both early returns hand back the untouched struct, 0 x 0 without pixels, which the tests
  // notice by checking the size first.
  static const DecodedStrip strip = [] {
    DecodedStrip s;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, committed_png().data(), committed_png().size()))
      return s;
    // Set after the header has been read, because that call stores the file's own format here. It
    // also fills in the width and height that the buffer below is sized from.
    image.format = PNG_FORMAT_RGBA;
    std::vector<Rgba> pixels(static_cast<size_t>(image.width) * image.height);
    // The row stride 0 means tightly packed rows, which is how the vector is laid out. No
    // background is needed because the output keeps its alpha, and no colour map because the
    // output is not indexed.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return s;
    s.width = image.width;
    s.height = image.height;
    s.pixels = std::move(pixels);
    return s;
  }();
  return strip;
}

// The committed strip's alpha levels, as the design rules see them.
const AlphaGrid& committed_grid() {
  static const AlphaGrid grid = [] {
    AlphaGrid g;
    const DecodedStrip& strip = decoded_strip();
    // A strip of another size, or one that failed to decode, returns before any pixel is read; the
    // index below relies on exactly strip_width times glyph_height pixels.
    if (strip.width != strip_width || strip.height != glyph_height) return g;
    for (int y = 0; y < glyph_height; ++y) {
      for (int x = 0; x < strip_width; ++x)
        g.set(x, y, strip.pixels[static_cast<size_t>(y) * strip_width + x].a);
    }
    return g;
  }();
  return grid;
}

// One PNG chunk without its length and checksum fields; the type is the four letters from the
// file, such as "IHDR".
struct Chunk {
  std::string type;
  std::vector<uint8_t> data;
};

// PNG stores its integers with the high byte first: 0, 0, 2, 96 gives 2 * 256 + 96 = 608. Each
// byte is widened before its shift so that the top one cannot run into the sign bit of an int. The
// caller makes sure that four bytes are there.
uint32_t big_endian(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The chunks after the signature, in file order.
std::vector<Chunk> chunks_of(const std::vector<uint8_t>& png) {
  std::vector<Chunk> chunks;
  // The signature takes the first 8 bytes.
  size_t pos = 8;
  // An empty chunk takes 12 bytes: 4 of length, 4 of type and 4 of checksum. Fewer bytes than that
  // cannot hold another chunk.
  while (pos + 12 <= png.size()) {
    const uint32_t length = big_endian(&png[pos]);
    // A chunk that claims more data than the file has ends the walk, and the chunks before it are
    // still returned. The checksum is stepped over, not verified.
    if (pos + 12 + length > png.size()) break;
    Chunk chunk;
    chunk.type.assign(png.begin() + static_cast<std::ptrdiff_t>(pos + 4),
                      png.begin() + static_cast<std::ptrdiff_t>(pos + 8));
    chunk.data.assign(png.begin() + static_cast<std::ptrdiff_t>(pos + 8),
                      png.begin() + static_cast<std::ptrdiff_t>(pos + 8 + length));
    chunks.push_back(std::move(chunk));
    pos += 12 + length;
  }
  return chunks;
}

// Comparing bytes is stricter than comparing pixels: a change in how the generator encodes the
// same picture also fails until the PNG is regenerated.
TEST(GlyphStripFile, IsByteForByteWhatTheGeneratorWritesFromTheSource) {
  EXPECT_EQ(encode_strip_png(source_grid()), committed_png())
      << "assets/glyph_strip.png is out of date: build the target regenerate_glyph_strip";
}

// The size is asserted first because committed_grid() copies no pixels from a strip of the wrong
// size, and the comparison would then say nothing useful.
TEST(GlyphStripFile, DecodesToTheSourceDesign) {
  ASSERT_EQ(decoded_strip().width, static_cast<uint32_t>(strip_width));
  ASSERT_EQ(decoded_strip().height, static_cast<uint32_t>(glyph_height));
  EXPECT_TRUE(committed_grid() == source_grid());
}

TEST(GlyphStripFile, IsTheImageEmbeddedInTheProgram) {
  // A span has no equality operator, so its bytes are copied into a vector to compare them.
  const std::span<const uint8_t> embedded = assets::glyph_strip_png();
  EXPECT_EQ(std::vector<uint8_t>(embedded.begin(), embedded.end()), committed_png());
}

TEST(GlyphStripFormat, IsAPaletteImageWithTransparencyAndNoOtherChunks) {
  const std::vector<uint8_t>& png = committed_png();
  // The signature check reads 8 bytes, so a shorter file has to stop the test here.
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(png_sig_cmp(png.data(), 0, 8), 0);
  const std::vector<Chunk> chunks = chunks_of(png);
  // The checks below index the first three chunks, so a file with too few must not get past this
  // line.
  ASSERT_GE(chunks.size(), 5u);

  std::vector<std::string> types;
  for (const Chunk& c : chunks) {
    // Image data may be split over several IDAT chunks; a run of them is listed once. An IDAT that
    // follows some other chunk is listed again and so breaks the expected order.
    if (c.type != "IDAT" || types.empty() || types.back() != "IDAT") types.push_back(c.type);
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}));

  const Chunk& header = chunks[0];
  // The header holds the width and height in four bytes each, then one byte each for bit depth,
  // colour type, compression, filter and interlace, which makes 13.
  ASSERT_EQ(header.data.size(), 13u);
  // 38 glyphs of 16 columns each.
  EXPECT_EQ(big_endian(&header.data[0]), 608u);
  EXPECT_EQ(big_endian(&header.data[4]), 28u);
  EXPECT_EQ(header.data[8], 8) << "bit depth";
  // Type 3 means that pixels are indices into the palette.
  EXPECT_EQ(header.data[9], 3) << "colour type";
  EXPECT_EQ(header.data[12], 0) << "interlace method";

  // Three entries, all in the glyph blue: clear, opaque and the weak band.
  EXPECT_EQ(chunks[1].data, (std::vector<uint8_t>{0, 96, 192, 0, 96, 192, 0, 96, 192}));
  // tRNS gives one alpha per palette entry in palette order, so the three equal colours above
  // differ just here. The band's 51 is a fifth of 255.
  EXPECT_EQ(chunks[2].data, (std::vector<uint8_t>{0, 255, 51}));
}

TEST(GlyphStripPixels, AreTheGlyphBlueAtFullOrBandAlphaOnATransparentGround) {
  ASSERT_EQ(decoded_strip().pixels.size(), static_cast<size_t>(strip_width) * glyph_height);
  // Bad pixels are counted instead of checked one by one, so a wrong strip gives one failure and
  // not up to 608 * 28 = 17024 of them.
  int wrong = 0;
  for (const Rgba& p : decoded_strip().pixels) {
    const bool level_ok = p.a == alpha_clear || p.a == alpha_band || p.a == alpha_opaque;
    // The colour under a fully clear pixel cannot be seen, so it is not checked.
    const bool colour_ok = p.a == alpha_clear || (p.r == 0 && p.g == 96 && p.b == 192);
    if (!level_ok || !colour_ok) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

// One glyph of the committed strip.
class GlyphView {
 public:
  // The index is a position in glyph_alphabet and is not range-checked here.
  explicit GlyphView(int index) : index_(index) {}
  char character() const { return glyph_alphabet[static_cast<size_t>(index_)]; }
  // Coordinates are relative to the glyph's own cell: x 0 of glyph 1 is column 16 of the strip.
  // Anything outside the cell reads as clear, so the neighbour checks below need no edge cases and
  // cannot pick up pixels of the next glyph.
  uint8_t at(int x, int y) const {
    if (x < 0 || x >= glyph_width || y < 0 || y >= glyph_height) return alpha_clear;
    return committed_grid().at(index_ * glyph_width + x, y);
  }
  bool opaque(int x, int y) const { return at(x, y) == alpha_opaque; }
  // A square that sticks out of the cell is not opaque, since at() gives clear there.
  bool opaque_square(int x0, int y0, int side) const {
    for (int y = y0; y < y0 + side; ++y)
      for (int x = x0; x < x0 + side; ++x)
        if (!opaque(x, y)) return false;
    return true;
  }
  // Whether an opaque pixel lies directly left, right, above or below.
  bool touches_opaque(int x, int y) const {
    return opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1);
  }
  // Compares the pixels, not the indices, so two different positions with the same drawing count
  // as equal.
  bool operator==(const GlyphView& other) const {
    for (int y = 0; y < glyph_height; ++y)
      for (int x = 0; x < glyph_width; ++x)
        if (at(x, y) != other.at(x, y)) return false;
    return true;
  }

 private:
  int index_;
};

// The character must be in the alphabet; for any other, find() gives npos, which is no glyph's
// index.
GlyphView glyph(char c) { return GlyphView(static_cast<int>(glyph_alphabet.find(c))); }

// The box of columns and rows that hold a pixel.
struct Extent {
  // Starts inside out, so the first pixel found sets all four sides. When no pixel qualifies,
  // right stays at -1, below left.
  int left = glyph_width, right = -1, top = glyph_height, bottom = -1;
};

// The box of the pixels of at least `alpha` on the first `rows` rows.
Extent extent_of(const GlyphView& g, uint8_t alpha, int rows = glyph_height) {
  // The threshold chooses what counts: alpha_opaque boxes the strokes alone, while alpha_band
  // takes in strokes and band, because the band is the weaker of the two.
  Extent e;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < glyph_width; ++x) {
      if (g.at(x, y) < alpha) continue;
      e.left = std::min(e.left, x);
      e.right = std::max(e.right, x);
      e.top = std::min(e.top, y);
      e.bottom = std::max(e.bottom, y);
    }
  }
  return e;
}

class EveryGlyph : public testing::TestWithParam<int> {
 protected:
  // Must be declared before c, whose initialiser reads it; members are initialised in order of
  // declaration.
  GlyphView g{GetParam()};
  char c = g.character();
};

// The colon and the blank have rules of their own.
class EveryLetterAndDigit : public EveryGlyph {};

std::vector<int> letters_and_digits() {
  std::vector<int> indices;
  for (int i = 0; i < glyph_count; ++i) {
    const char c = glyph_alphabet[static_cast<size_t>(i)];
    if (c != ' ' && c != ':') indices.push_back(i);
  }
  return indices;
}

// GoogleTest accepts only letters, digits and underscores in these names, so the blank and the
// colon are spelled out.
std::string glyph_test_name(const testing::TestParamInfo<int>& info) {
  const char c = glyph_alphabet[static_cast<size_t>(info.param)];
  if (c == ' ') return "blank";
  if (c == ':') return "colon";
  if (c >= '0' && c <= '9') return std::string("digit") + c;
  return std::string(1, c);
}

INSTANTIATE_TEST_SUITE_P(Strip, EveryGlyph, testing::Range(0, glyph_count), glyph_test_name);
INSTANTIATE_TEST_SUITE_P(Strip, EveryLetterAndDigit, testing::ValuesIn(letters_and_digits()),
                         glyph_test_name);

// The band lies one pixel out from a stroke. Strokes within columns 1 to 14 therefore keep their
// band within 0 to 15, the glyph's own cell; the outer columns may hold band but no stroke.
TEST_P(EveryGlyph, KeepsItsStrokesOffItsOuterColumnsSoTheBandStaysInItsCell) {
  for (int y = 0; y < glyph_height; ++y) {
    EXPECT_FALSE(g.opaque(0, y)) << "row " << y;
    EXPECT_FALSE(g.opaque(glyph_width - 1, y)) << "row " << y;
  }
}

TEST_P(EveryGlyph, LeavesRows26And27EmptyExceptForTheTailOfQ) {
  if (c == 'Q') {
    EXPECT_GE(extent_of(g, alpha_opaque).bottom, body_height) << "Q's tail reaches below the body";
    return;
  }
  for (int y = body_height; y < glyph_height; ++y)
    for (int x = 0; x < glyph_width; ++x)
      EXPECT_EQ(g.at(x, y), alpha_clear) << "x " << x << " y " << y;
}

TEST_P(EveryLetterAndDigit, FillsTheBodyFullWidthOrNarrowAndCentred) {
  // Both boxes stop at the body's last row, so the tail of Q does not move the bottom edge.
  const Extent strokes = extent_of(g, alpha_opaque, body_height);
  const Extent ink = extent_of(g, alpha_band, body_height);
  EXPECT_EQ(strokes.top, 0);
  EXPECT_EQ(strokes.bottom, body_height - 1);
  if (c == 'I' || c == '1') {
    // A box is centred in 16 columns when its edges add up to 15: columns 3 to 12 do, and are 10
    // wide.
    EXPECT_EQ(strokes.left + strokes.right, glyph_width - 1) << "strokes centred";
    EXPECT_EQ(ink.left + ink.right, glyph_width - 1) << "strokes and band centred";
    EXPECT_LE(strokes.right - strokes.left + 1, 10) << "narrower than the other glyphs";
  } else {
    EXPECT_EQ(strokes.left, 1);
    EXPECT_EQ(strokes.right, glyph_width - 2);
    EXPECT_EQ(ink.left, 0);
    EXPECT_EQ(ink.right, glyph_width - 1);
  }
}

// Each stroke pixel is tried as every corner of a 2x2 square, and as the top left corner of a 3x3
// one. Since all pixels are visited, a 3x3 blob anywhere is found from its own top left corner.
TEST_P(EveryLetterAndDigit, DrawsStrokesTwoPixelsWide) {
  for (int y = 0; y < glyph_height; ++y) {
    for (int x = 0; x < glyph_width; ++x) {
      if (!g.opaque(x, y)) continue;
      // At least two wide: some 2x2 square of stroke holds the pixel.
      const bool in_square = g.opaque_square(x - 1, y - 1, 2) || g.opaque_square(x, y - 1, 2) ||
                             g.opaque_square(x - 1, y, 2) || g.opaque_square(x, y, 2);
      EXPECT_TRUE(in_square) << "thin stroke at x " << x << " y " << y;
      // At most two wide: no 3x3 blob of stroke starts here.
      EXPECT_FALSE(g.opaque_square(x, y, 3)) << "thick stroke at x " << x << " y " << y;
    }
  }
}

// Only direct neighbours count, so a clear pixel may touch a stroke at a corner. The check of
// clear pixels stops at the body's end, because a stroke that ends on row 25 gets no band on row
// 26.
TEST_P(EveryLetterAndDigit, LinesEveryStrokeWithTheBandAndPutsNoBandElsewhere) {
  for (int y = 0; y < glyph_height; ++y) {
    for (int x = 0; x < glyph_width; ++x) {
      if (g.at(x, y) == alpha_band) {
        EXPECT_TRUE(g.touches_opaque(x, y)) << "stray band at x " << x << " y " << y;
      } else if (g.at(x, y) == alpha_clear && y < body_height) {
        EXPECT_FALSE(g.touches_opaque(x, y)) << "stroke edge without band at x " << x << " y " << y;
      }
    }
  }
}

TEST(GlyphShapes, ColonIsTwoSolidCentredSquaresWithoutBand) {
  const GlyphView colon = glyph(':');
  for (int y = 0; y < glyph_height; ++y) {
    for (int x = 0; x < glyph_width; ++x) {
      // Two 4x4 squares; columns 6 to 9 are centred, as 6 + 9 = 15. Every other pixel has to be
      // clear, which rules out a band as well.
      const bool in_square = x >= 6 && x <= 9 && ((y >= 8 && y <= 11) || (y >= 20 && y <= 23));
      EXPECT_EQ(colon.at(x, y), in_square ? alpha_opaque : alpha_clear) << "x " << x << " y " << y;
    }
  }
}

TEST(GlyphShapes, BlankIsFullyTransparent) {
  const GlyphView blank = glyph(' ');
  for (int y = 0; y < glyph_height; ++y)
    for (int x = 0; x < glyph_width; ++x)
      EXPECT_EQ(blank.at(x, y), alpha_clear) << "x " << x << " y " << y;
}

TEST(GlyphShapes, AllGlyphsDiffer) {
  for (int a = 0; a < glyph_count; ++a)
    for (int b = a + 1; b < glyph_count; ++b)
      EXPECT_FALSE(GlyphView(a) == GlyphView(b))
          << glyph_alphabet[a] << " and " << glyph_alphabet[b];
}

TEST(GlyphShapes, LookAlikesDifferInManyStrokePixels) {
  const std::vector<std::string_view> pairs = {"O0", "OD", "OQ", "0D", "0Q", "DQ", "1I",
                                               "5S", "8B", "2Z", "8S", "B3", "6G", "CG"};
  // Four 2x2 blocks of stroke at the least.
  constexpr int minimum_difference = 16;
  // Counts the positions where one glyph has stroke and the other has not. The band is left out,
  // as it merely follows the strokes.
  for (const std::string_view pair : pairs) {
    const GlyphView a = glyph(pair[0]);
    const GlyphView b = glyph(pair[1]);
    int differing = 0;
    for (int y = 0; y < glyph_height; ++y)
      for (int x = 0; x < glyph_width; ++x) differing += a.opaque(x, y) != b.opaque(x, y) ? 1 : 0;
    EXPECT_GE(differing, minimum_difference) << pair;
  }
}

// --- The generator on small made-up sources --------------------------------

constexpr std::string_view clear_row = "................";

// A source of clear glyphs; `edit` may change the rows of any glyph (28 rows
// each) and its header option.
std::string made_up_source(
    const std::function<void(char, std::string&, std::vector<std::string>&)>& edit = {}) {
  std::string source;
  for (const char c : glyph_alphabet) {
    std::string option;
    std::vector<std::string> rows(glyph_height, std::string(clear_row));
    // Called once per glyph, before its text is written. An empty function leaves every row clear.
    if (edit) edit(c, option, rows);
    // The option is appended as it is, so an edit has to supply the leading space, as in "
    // no-band".
    source += std::string("[") + c + "]" + option + "\n";
    for (const std::string& row : rows) source += row + "\n";
  }
  return source;
}

// Both ends of each range are included: 2, 3, 24, 25 draws a 2x2 block.
void draw(std::vector<std::string>& rows, int x0, int x1, int y0, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
}

TEST(ParseGlyphSource, BandsStrokesInsideTheBodyAndBelowItOnlyAroundATail) {
  const AlphaGrid grid =
      parse_glyph_source(made_up_source([](char c, std::string&, std::vector<std::string>& rows) {
        if (c != 'B') return;
        draw(rows, 2, 3, 24, 25);    // a stroke ending on the body's last row
        draw(rows, 10, 11, 26, 27);  // a tail below the body
      }));
  // B is glyph 1, so its cell starts at column 16.
  const int base = glyph_width;  // glyph "B"
  auto at = [&](int x, int y) { return grid.at(base + x, y); };
  EXPECT_EQ(at(2, 24), alpha_opaque);
  EXPECT_EQ(at(1, 24), alpha_band);
  EXPECT_EQ(at(4, 25), alpha_band);
  EXPECT_EQ(at(3, 23), alpha_band);
  EXPECT_EQ(at(1, 23), alpha_clear) << "no band on the diagonal";
  EXPECT_EQ(at(2, 26), alpha_clear) << "no band below the body";
  EXPECT_EQ(at(9, 26), alpha_band);
  EXPECT_EQ(at(12, 27), alpha_band);
  EXPECT_EQ(at(10, 25), alpha_band) << "the tail's band reaches up into the body";
  EXPECT_EQ(grid.at(base - 1, 24), alpha_clear) << "the band never crosses into the next glyph";
}

TEST(ParseGlyphSource, GivesANoBandGlyphNoBand) {
  const AlphaGrid grid = parse_glyph_source(
      made_up_source([](char c, std::string& option, std::vector<std::string>& rows) {
        if (c != ':') return;
        option = " no-band";
        draw(rows, 6, 9, 8, 11);
      }));
  // The colon is glyph 27, after the 26 letters and the blank.
  const int base = 27 * glyph_width;
  EXPECT_EQ(grid.at(base + 6, 8), alpha_opaque);
  EXPECT_EQ(grid.at(base + 5, 8), alpha_clear);
  EXPECT_EQ(grid.at(base + 6, 12), alpha_clear);
}

TEST(ParseGlyphSource, SkipsCommentsAndEmptyLinesAndAcceptsCrLf) {
  std::string source =
      "; a comment\n\n" + made_up_source([](char c, std::string&, std::vector<std::string>& rows) {
        if (c == '9') draw(rows, 5, 6, 0, 25);
      });
  std::string crlf;
  // Every line end is converted, so the empty line reaches the parser as a lone carriage return.
  for (const char ch : source) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  const AlphaGrid grid = parse_glyph_source(crlf);
  // 9 is the last glyph, number 37, so finding its stroke in place shows that no skipped line
  // shifted the glyphs before it.
  EXPECT_EQ(grid.at(37 * glyph_width + 5, 0), alpha_opaque);
  EXPECT_EQ(grid.at(37 * glyph_width + 4, 0), alpha_band);
}

// The source is a function so that its text is built when the test runs, not while the table is
// set up. expected_start is compared with the beginning of the message only.
struct MalformedCase {
  std::string name;
  std::function<std::string()> source;
  std::string expected_start;
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

// Lines count from 1, and the line must exist. Its newline stays, so later lines keep their
// numbers.
std::string replace_line(std::string text, int number, std::string_view replacement) {
  size_t begin = 0;
  for (int n = 1; n < number; ++n) begin = text.find('\n', begin) + 1;
  const size_t end = text.find('\n', begin);
  return text.replace(begin, end - begin, replacement);
}

std::string delete_line(std::string text, int number) {
  size_t begin = 0;
  for (int n = 1; n < number; ++n) begin = text.find('\n', begin) + 1;
  return text.erase(begin, text.find('\n', begin) - begin + 1);
}

// Glyph k's header is on line 1 + 29 k of a made-up source.
const std::vector<MalformedCase> malformed_cases = {
    {"short_row", [] { return replace_line(made_up_source(), 2, "..............."); },
     "line 2: row has 15 pixels"},
    {"unknown_mark", [] { return replace_line(made_up_source(), 3, ".......x........"); },
     "line 3: unknown pixel mark \"x\""},
    {"glyph_out_of_order", [] { return replace_line(made_up_source(), 30, "[C]"); },
     "line 30: glyph \"C\" found where \"B\" belongs"},
    {"not_a_header", [] { return replace_line(made_up_source(), 30, "B"); },
     "line 30: expected the header [B]"},
    {"unknown_option", [] { return replace_line(made_up_source(), 1, "[A] bold"); },
     "line 1: unknown header option \" bold\""},
    {"missing_row", [] { return delete_line(made_up_source(), 2); },
     "line 29: glyph \"A\" has 27 rows"},
    {"source_ends_early",
     [] {
       const std::string s = made_up_source();
       return s.substr(0, s.rfind("[9]"));
     },
     "line 1073: source ends before glyph \"9\""},
    {"text_after_last_glyph", [] { return made_up_source() + "[0]\n"; },
     "line 1103: text after the last glyph"},
};

class MalformedSource : public testing::TestWithParam<MalformedCase> {};

INSTANTIATE_TEST_SUITE_P(ParseGlyphSource, MalformedSource, testing::ValuesIn(malformed_cases),
                         [](const testing::TestParamInfo<MalformedCase>& param_info) {
                           return param_info.param.name;
                         });

TEST_P(MalformedSource, IsRefusedWithItsLine) {
  try {
    // The parser has to throw; returning normally reaches FAIL.
    parse_glyph_source(GetParam().source());
    FAIL() << "accepted";
  } catch (const GlyphSourceError& e) {
    EXPECT_EQ(std::string_view(e.what()).substr(0, GetParam().expected_start.size()),
              GetParam().expected_start)
        << e.what();
  }
}

TEST(EncodeStripPng, RefusesAnAlphaLevelWithoutPaletteEntry) {
  AlphaGrid grid;
  // 128 is none of the three levels in the palette, 0, 51 and 255.
  grid.set(5, 5, 128);
  EXPECT_THROW(encode_strip_png(grid), std::runtime_error);
}

}  // namespace
