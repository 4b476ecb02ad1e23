// The PNG decoder: every colour type and bit depth to exact pixels, files with
// faults refused or decoded as stated, and no file, however hostile, making it
// hold more than a little memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "assets/glyph_strip.h"
#include "assets/glyphs/glyph_font.h"
#include "png_encode.h"
#include "runtime/image.h"

namespace rt {

void PrintTo(const Image& image, std::ostream* os) {
  *os << image.width << " x " << image.height << " {" << std::hex;
  for (size_t i = 0; i < image.pixels.size() && i < 16; ++i) *os << " 0x" << image.pixels[i];
  *os << (image.pixels.size() > 16 ? " ...}" : " }") << std::dec;
}

}  // namespace rt

namespace {

using Bytes = std::vector<uint8_t>;

// A small file of any kind may make the decoder hold this much at the most:
// libpng's and zlib's state for a small picture stays under 42 KiB. (The
// decoder once took 2 GiB for a text chunk declaring that length.)
constexpr size_t kSmallFileHeap = 64 * 1024;

// PNG colour types.
constexpr uint8_t kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6;

Bytes chunk(std::string_view type, const Bytes& data = {}) { return png_chunk(type, data); }

Bytes ihdr(uint32_t width, uint32_t height, uint8_t bit_depth, uint8_t colour_type,
           uint8_t interlace = 0) {
  return chunk("IHDR", ihdr_data(width, height, bit_depth, colour_type, interlace));
}

Bytes idat(const Bytes& scan_lines) { return chunk("IDAT", zlib_stream(scan_lines)); }

// The length and type of a chunk whose data the file does not hold.
Bytes chunk_header(uint32_t length, std::string_view type) {
  Bytes header = chunk(type);
  header.resize(8);
  for (int i = 0; i < 4; ++i)
    header[static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (24 - 8 * i));
  return header;
}

Bytes file(std::initializer_list<Bytes> chunks) { return png_file(std::vector<Bytes>(chunks)); }

// IHDR, the given chunks, IDAT of the scan lines and IEND.
Bytes picture(const Bytes& header, std::initializer_list<Bytes> extra, const Bytes& scan_lines) {
  std::vector<Bytes> chunks{header};
  chunks.insert(chunks.end(), extra);
  chunks.push_back(idat(scan_lines));
  chunks.push_back(chunk("IEND"));
  return png_file(chunks);
}

// A one-pixel grey picture of level 0x80, with `extra` between IHDR and IDAT.
Bytes grey_pixel_with(std::initializer_list<Bytes> extra) {
  return picture(ihdr(1, 1, 8, kGrey), extra, {0, 0x80});
}
const rt::Image kGreyPixel{1, 1, {0xFF808080}};

// The byte at `offset` of `bytes` changed, for broken CRCs and streams.
Bytes flipped(Bytes bytes, size_t offset) {
  bytes.at(offset) ^= 0x01;
  return bytes;
}

// The image data cut into chunks of one byte each.
Bytes split_idat(const Bytes& header, const Bytes& scan_lines) {
  std::vector<Bytes> chunks{header};
  for (const uint8_t byte : zlib_stream(scan_lines)) chunks.push_back(chunk("IDAT", {byte}));
  chunks.push_back(chunk("IEND"));
  return png_file(chunks);
}

struct DecodeCase {
  std::string name;
  Bytes file;
  std::optional<rt::Image> expected;  // nothing: refused
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

const Bytes kRedBluePalette = {0xFF, 0, 0, 0, 0, 0xFF};

std::vector<DecodeCase> well_formed_cases() {
  return {
      {"grey_1_bit", picture(ihdr(3, 1, 1, kGrey), {}, {0, 0b1010'0000}),
       rt::Image{3, 1, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}}},
      {"grey_2_bit", picture(ihdr(4, 1, 2, kGrey), {}, {0, 0b00'01'10'11}),
       rt::Image{4, 1, {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}}},
      {"grey_4_bit_with_a_transparent_level",
       picture(ihdr(2, 1, 4, kGrey), {chunk("tRNS", {0, 5})}, {0, 0x5A}),
       rt::Image{2, 1, {0x00555555, 0xFFAAAAAA}}},
      {"grey_8_bit_two_rows_second_filtered_up",
       picture(ihdr(2, 2, 8, kGrey), {}, {0, 0x10, 0x20, 2, 0x01, 0x01}),
       rt::Image{2, 2, {0xFF101010, 0xFF202020, 0xFF111111, 0xFF212121}}},
      {"grey_16_bit_keeps_the_high_bytes",
       picture(ihdr(2, 1, 16, kGrey), {}, {0, 0x12, 0x34, 0xAB, 0xCD}),
       rt::Image{2, 1, {0xFF121212, 0xFFABABAB}}},
      {"grey_16_bit_with_a_transparent_level",
       picture(ihdr(2, 1, 16, kGrey), {chunk("tRNS", {0x12, 0x34})}, {0, 0x12, 0x34, 0x12, 0x35}),
       rt::Image{2, 1, {0x00121212, 0xFF121212}}},
      {"grey_alpha_8_bit", picture(ihdr(1, 1, 8, kGreyAlpha), {}, {0, 0x40, 0x80}),
       rt::Image{1, 1, {0x80404040}}},
      {"grey_alpha_16_bit", picture(ihdr(1, 1, 16, kGreyAlpha), {}, {0, 0x40, 0x41, 0x80, 0x81}),
       rt::Image{1, 1, {0x80404040}}},
      {"rgb_8_bit_with_a_transparent_colour",
       picture(ihdr(2, 1, 8, kRgb), {chunk("tRNS", {0, 1, 0, 2, 0, 3})}, {0, 1, 2, 3, 4, 5, 6}),
       rt::Image{2, 1, {0x00010203, 0xFF040506}}},
      {"rgb_16_bit", picture(ihdr(1, 1, 16, kRgb), {}, {0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}),
       rt::Image{1, 1, {0xFF113355}}},
      {"rgba_8_bit", picture(ihdr(1, 1, 8, kRgba), {}, {0, 0x11, 0x22, 0x33, 0x44}),
       rt::Image{1, 1, {0x44112233}}},
      {"rgba_16_bit",
       picture(ihdr(1, 1, 16, kRgba), {}, {0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}),
       rt::Image{1, 1, {0x77113355}}},
      {"palette_1_bit_with_alpha",
       picture(ihdr(2, 1, 1, kPalette), {chunk("PLTE", kRedBluePalette), chunk("tRNS", {0x80})},
               {0, 0b0100'0000}),
       rt::Image{2, 1, {0x80FF0000, 0xFF0000FF}}},
      {"palette_2_bit",
       picture(ihdr(4, 1, 2, kPalette),
               {chunk("PLTE", {0x10, 0, 0, 0x20, 0, 0, 0x30, 0, 0, 0x40, 0, 0})},
               {0, 0b11'10'01'00}),
       rt::Image{4, 1, {0xFF400000, 0xFF300000, 0xFF200000, 0xFF100000}}},
      {"palette_4_bit",
       picture(ihdr(2, 1, 4, kPalette), {chunk("PLTE", kRedBluePalette)}, {0, 0x10}),
       rt::Image{2, 1, {0xFF0000FF, 0xFFFF0000}}},
      // The glyph strip's own format: one colour at three alphas.
      {"palette_8_bit_with_alpha",
       picture(ihdr(3, 1, 8, kPalette),
               {chunk("PLTE", {0, 96, 192, 0, 96, 192, 0, 96, 192}), chunk("tRNS", {0, 255, 51})},
               {0, 0, 1, 2}),
       rt::Image{3, 1, {0x000060C0, 0xFF0060C0, 0x330060C0}}},
      // Adam7 passes of a 3 x 3 picture whose level is 0x10 * row + column:
      // 1: (0,0); 4: (2,0); 5: (0,2) (2,2); 6: (1,0), (1,2); 7: row 1.
      {"grey_8_bit_interlaced",
       picture(ihdr(3, 3, 8, kGrey, 1), {},
               {0, 0x00, 0, 0x02, 0, 0x20, 0x22, 0, 0x01, 0, 0x21, 0, 0x10, 0x11, 0x12}),
       rt::Image{3,
                 3,
                 {0xFF000000, 0xFF010101, 0xFF020202, 0xFF101010, 0xFF111111, 0xFF121212,
                  0xFF202020, 0xFF212121, 0xFF222222}}},
      {"image_data_in_one_byte_chunks",
       split_idat(ihdr(2, 2, 8, kGrey), {0, 0x10, 0x20, 2, 0x01, 0x01}),
       rt::Image{2, 2, {0xFF101010, 0xFF202020, 0xFF111111, 0xFF212121}}},
  };
}

// Palettes and transparency that do not fit: libpng drops the transparency
// it cannot place, and the decoder keeps that.
std::vector<DecodeCase> palette_cases() {
  const Bytes header = ihdr(2, 1, 8, kPalette);
  const Bytes palette = chunk("PLTE", kRedBluePalette);
  const Bytes indices = {0, 0, 1};
  const rt::Image opaque{2, 1, {0xFFFF0000, 0xFF0000FF}};
  const Bytes trns = chunk("tRNS", {0x80});
  const size_t trns_crc = 8 + 25 + 18 + 8 + 1;  // the first byte of tRNS's CRC
  return {
      {"transparency_longer_than_the_palette",
       picture(header, {palette, chunk("tRNS", {0x80, 0x80, 0x80})}, indices), opaque},
      {"transparency_before_the_palette", picture(header, {trns, palette}, indices), opaque},
      {"second_transparency_ignored",
       picture(header, {palette, trns, chunk("tRNS", {0x10, 0x10})}, indices),
       rt::Image{2, 1, {0x80FF0000, 0xFF0000FF}}},
      {"transparency_with_a_bad_crc", flipped(picture(header, {palette, trns}, indices), trns_crc),
       opaque},
      {"transparency_in_a_picture_with_alpha",
       picture(ihdr(1, 1, 8, kRgba), {chunk("tRNS", {0, 1, 0, 2, 0, 3})}, {0, 1, 2, 3, 4}),
       rt::Image{1, 1, {0x04010203}}},
      {"grey_transparency_of_the_wrong_length",
       picture(ihdr(1, 1, 8, kGrey), {chunk("tRNS", {0, 0x80, 0})}, {0, 0x80}), kGreyPixel},
      // Entries the bit depth cannot reach are dropped.
      {"palette_longer_than_the_bit_depth_allows",
       picture(ihdr(2, 1, 1, kPalette), {chunk("PLTE", {1, 1, 1, 2, 2, 2, 3, 3, 3})}, {0, 0x40}),
       rt::Image{2, 1, {0xFF010101, 0xFF020202}}},
      // libpng keeps room for 256 entries, all black until the palette fills them.
      {"index_beyond_the_palette", picture(header, {palette}, {0, 1, 7}),
       rt::Image{2, 1, {0xFF0000FF, 0xFF000000}}},
      {"palette_missing", picture(header, {}, indices), std::nullopt},
      {"palette_empty", picture(header, {chunk("PLTE")}, indices), std::nullopt},
      {"palette_of_a_partial_entry", picture(header, {chunk("PLTE", {1, 2, 3, 4})}, indices),
       std::nullopt},
      {"palette_of_257_entries", picture(header, {chunk("PLTE", Bytes(771, 0x11))}, indices),
       std::nullopt},
  };
}

std::vector<DecodeCase> damaged_cases() {
  const Bytes good = grey_pixel_with({});
  const size_t ihdr_crc = 8 + 8 + 13, idat_data = 8 + 25 + 8, iend_crc = good.size() - 4;
  const Bytes text = chunk("tEXt", {'a', 0, 'b'});
  const Bytes scan_line = {0, 0x80};
  Bytes compression_1 = ihdr_data(1, 1, 8, kGrey);
  compression_1[10] = 1;
  Bytes filter_1 = ihdr_data(1, 1, 8, kGrey);
  filter_1[11] = 1;
  return {
      {"empty", {}, std::nullopt},
      {"signature_alone", png_signature(), std::nullopt},
      {"not_a_png", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0}, std::nullopt},
      {"header_alone", file({ihdr(1, 1, 8, kGrey)}), std::nullopt},
      {"no_end_chunk", file({ihdr(1, 1, 8, kGrey), idat(scan_line)}), std::nullopt},
      {"no_image_data", file({ihdr(1, 1, 8, kGrey), chunk("IEND")}), std::nullopt},
      {"no_header", file({idat(scan_line), chunk("IEND")}), std::nullopt},
      {"header_chunk_too_short", picture(chunk("IHDR", Bytes(12, 1)), {}, scan_line), std::nullopt},
      {"zero_width", picture(ihdr(0, 1, 8, kGrey), {}, {0}), std::nullopt},
      {"bit_depth_3", picture(ihdr(1, 1, 3, kGrey), {}, scan_line), std::nullopt},
      {"colour_type_5", picture(ihdr(1, 1, 8, 5), {}, scan_line), std::nullopt},
      {"rgb_at_4_bits", picture(ihdr(1, 1, 4, kRgb), {}, scan_line), std::nullopt},
      {"palette_at_16_bits", picture(ihdr(1, 1, 16, kPalette), {}, {0, 0, 0}), std::nullopt},
      {"interlace_method_2", picture(ihdr(1, 1, 8, kGrey, 2), {}, scan_line), std::nullopt},
      {"compression_method_1", picture(chunk("IHDR", compression_1), {}, scan_line), std::nullopt},
      {"filter_method_1", picture(chunk("IHDR", filter_1), {}, scan_line), std::nullopt},
      {"header_with_a_bad_crc", flipped(good, ihdr_crc), std::nullopt},
      {"image_data_with_a_bad_crc", flipped(good, good.size() - 12 - 4), std::nullopt},
      {"end_chunk_with_a_bad_crc", flipped(good, iend_crc), std::nullopt},
      // An ancillary chunk's CRC error costs only that chunk.
      {"skipped_chunk_with_a_bad_crc", flipped(grey_pixel_with({text}), 8 + 25 + 8 + 3),
       kGreyPixel},
      {"image_data_not_zlib", flipped(good, idat_data), std::nullopt},
      {"image_data_one_row_short", picture(ihdr(1, 2, 8, kGrey), {}, scan_line), std::nullopt},
      {"scan_line_with_filter_type_5", picture(ihdr(1, 1, 8, kGrey), {}, {5, 0x80}), std::nullopt},
      {"bytes_after_the_end_chunk",
       [&] {
         Bytes f = good;
         f.insert(f.end(), {0xDE, 0xAD, 0xBE, 0xEF});
         return f;
       }(),
       kGreyPixel},
      {"unknown_critical_chunk", grey_pixel_with({chunk("CRIT", {1, 2, 3})}), std::nullopt},
      {"second_header", grey_pixel_with({ihdr(1, 1, 8, kGrey)}), std::nullopt},
  };
}

// Chunks that declare more than a file of a few bytes could hold.
std::vector<DecodeCase> huge_declaration_cases() {
  const Bytes tail = {'a', 'b', 'c'};
  auto declaring = [&](uint32_t length, std::string_view type) {
    Bytes f = file({ihdr(1, 1, 8, kGrey), chunk_header(length, type)});
    f.insert(f.end(), tail.begin(), tail.end());
    return f;
  };
  std::vector<DecodeCase> cases = {
      // Once 2 GiB allocated and cleared for the text before the file ran out.
      {"text_chunk_declaring_2_gib_in_44_bytes", declaring(0x7FFFFFFF, "tEXt"), std::nullopt},
      {"image_data_declaring_2_gib", declaring(0x7FFFFFFF, "IDAT"), std::nullopt},
      {"palette_declaring_2_gib", declaring(0x7FFFFFFF, "PLTE"), std::nullopt},
      {"transparency_declaring_2_gib", declaring(0x7FFFFFFF, "tRNS"), std::nullopt},
      {"length_beyond_31_bits", declaring(0x80000000, "tEXt"), std::nullopt},
      {"width_0x7fffffff", picture(ihdr(0x7FFFFFFF, 1, 8, kGrey), {}, {0, 0}), std::nullopt},
      {"height_0x7fffffff", picture(ihdr(1, 0x7FFFFFFF, 8, kGrey), {}, {0, 0}), std::nullopt},
      {"width_and_height_0x7fffffff", picture(ihdr(0x7FFFFFFF, 0x7FFFFFFF, 16, kRgba), {}, {0}),
       std::nullopt},
      {"width_over_16384", picture(ihdr(16385, 1, 1, kGrey), {}, Bytes(2050, 0)), std::nullopt},
      {"height_over_16384", picture(ihdr(1, 16385, 1, kGrey), {}, Bytes(2 * 16385, 0)),
       std::nullopt},
      {"over_16_mebipixels", picture(ihdr(4097, 4096, 1, kGrey), {}, Bytes(4096 * 514, 0)),
       std::nullopt},
      // Within the limits, but a few bytes cannot inflate to 64 MiB of pixels.
      {"largest_picture_with_a_few_bytes_of_data",
       picture(ihdr(16384, 1024, 8, kRgba), {}, Bytes(100, 0)), std::nullopt},
  };
  // Every ancillary chunk that libpng 1.6 knows, and one it does not.
  for (const std::string_view type :
       {"bKGD", "cHRM", "eXIf", "gAMA", "hIST", "iCCP", "iTXt", "oFFs", "pCAL", "pHYs", "sBIT",
        "sCAL", "sPLT", "sRGB", "sTER", "tIME", "zTXt", "acTL", "fcTL", "fdAT", "prVt"}) {
    cases.push_back(
        {std::string(type) + "_declaring_2_gib", declaring(0x7FFFFFFF, type), std::nullopt});
  }
  return cases;
}

// Ancillary chunks, well formed or not, are skipped unread: a compressed one
// that would inflate to 8 MiB is never inflated.
std::vector<DecodeCase> skipped_chunk_cases() {
  Bytes bomb = {'k', 0, 0};  // keyword, separator, compression method
  const Bytes text = zlib_stream(Bytes(8 << 20, 'x'));
  bomb.insert(bomb.end(), text.begin(), text.end());
  Bytes international_bomb = {'k', 0, 1, 0, 0, 0};  // compressed, no language or translation
  international_bomb.insert(international_bomb.end(), text.begin(), text.end());
  Bytes profile_bomb = bomb;
  std::vector<DecodeCase> cases = {
      {"compressed_text_bomb", grey_pixel_with({chunk("zTXt", bomb)}), kGreyPixel},
      {"international_text_bomb", grey_pixel_with({chunk("iTXt", international_bomb)}), kGreyPixel},
      {"colour_profile_bomb", grey_pixel_with({chunk("iCCP", profile_bomb)}), kGreyPixel},
      {"chunk_before_the_header",
       file({chunk("tEXt", {'a', 0, 'b'}), ihdr(1, 1, 8, kGrey), idat({0, 0x80}), chunk("IEND")}),
       kGreyPixel},
      {"gamma_of_a_tenth", grey_pixel_with({chunk("gAMA", {0, 0, 0x27, 0x10})}), kGreyPixel},
      {"skipped_chunks_after_the_image_data",
       file({ihdr(1, 1, 8, kGrey), idat({0, 0x80}), chunk("tEXt", {'a', 0}), chunk("zTXt", bomb),
             chunk("IEND")}),
       kGreyPixel},
  };
  for (const std::string_view type :
       {"bKGD", "cHRM", "eXIf", "gAMA", "hIST", "iCCP", "iTXt", "oFFs", "pCAL", "pHYs", "sBIT",
        "sCAL", "sPLT", "sRGB", "sTER", "tEXt", "tIME", "zTXt", "prVt"}) {
    cases.push_back({std::string(type) + "_of_junk", grey_pixel_with({chunk(type, Bytes(9, 0xFF))}),
                     kGreyPixel});
  }
  return cases;
}

std::string case_name(const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; }

class DecodePng : public testing::TestWithParam<DecodeCase> {};

INSTANTIATE_TEST_SUITE_P(WellFormed, DecodePng, testing::ValuesIn(well_formed_cases()), case_name);
INSTANTIATE_TEST_SUITE_P(Palette, DecodePng, testing::ValuesIn(palette_cases()), case_name);
INSTANTIATE_TEST_SUITE_P(Damaged, DecodePng, testing::ValuesIn(damaged_cases()), case_name);
INSTANTIATE_TEST_SUITE_P(HugeDeclaration, DecodePng, testing::ValuesIn(huge_declaration_cases()),
                         case_name);
INSTANTIATE_TEST_SUITE_P(SkippedChunk, DecodePng, testing::ValuesIn(skipped_chunk_cases()),
                         case_name);

TEST_P(DecodePng, GivesTheStatedPixelsOrNothingAndHoldsLittleMemory) {
  const rt::MeasuredDecode result = rt::decode_png_measured(GetParam().file);
  EXPECT_EQ(result.image, GetParam().expected);
  EXPECT_LE(result.peak_heap_bytes, kSmallFileHeap);
  EXPECT_EQ(rt::decode_png(GetParam().file), GetParam().expected);
}

Bytes read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot open " << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DecodePngGlyphStrip, GivesTheDesignsAlphasInTheGlyphBlue) {
  const Bytes source = read_file(GLYPH_SOURCE_FILE);
  const glyphgen::AlphaGrid design =
      glyphgen::parse_glyph_source(std::string(source.begin(), source.end()));
  const rt::MeasuredDecode result = rt::decode_png_measured(assets::glyph_strip_png());
  ASSERT_TRUE(result.image);
  ASSERT_EQ(result.image->width, 608);
  ASSERT_EQ(result.image->height, 28);
  int wrong = 0;
  for (int y = 0; y < 28; ++y) {
    for (int x = 0; x < 608; ++x) {
      const uint32_t expected = uint32_t{design.at(x, y)} << 24 | 0x0060C0;
      wrong += result.image->at(x, y) != expected ? 1 : 0;
    }
  }
  EXPECT_EQ(wrong, 0);
  // Its pixels (608 x 28 x 4 bytes) and libpng's state for its rows.
  EXPECT_LE(result.peak_heap_bytes, 608 * 28 * 4 + kSmallFileHeap);
}

TEST(DecodePngGlyphStrip, RefusesEveryTruncationOfIt) {
  const std::span<const uint8_t> strip = assets::glyph_strip_png();
  for (size_t size = 0; size < strip.size(); ++size) {
    const rt::MeasuredDecode result = rt::decode_png_measured(strip.first(size));
    EXPECT_FALSE(result.image) << "cut to " << size << " bytes";
    EXPECT_LE(result.peak_heap_bytes, 608 * 28 * 4 + kSmallFileHeap) << "cut to " << size;
  }
}

// libpng's working memory is capped: the cap must leave room for the widest
// picture allowed in its deepest format, interlaced.
TEST(DecodePngLimits, DecodeTheWidestPictureAtSixtyFourBitsPerPixel) {
  // Adam7 on a single row: passes 1, 2, 4 and 6 hold 2048, 2048, 4096 and
  // 8192 of its pixels, each pass as one filtered line.
  Bytes scan_lines;
  for (const size_t pixels : {2048, 2048, 4096, 8192}) {
    scan_lines.push_back(0);
    scan_lines.insert(scan_lines.end(), pixels * 8, 0);
  }
  const std::optional<rt::Image> image =
      rt::decode_png(picture(ihdr(16384, 1, 16, kRgba, 1), {}, scan_lines));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 16384);
  EXPECT_EQ(image->pixels, std::vector<uint32_t>(16384, 0));
}

TEST(DecodePngLimits, DecodeThe16MebipixelsAllowed) {
  const std::optional<rt::Image> image =
      rt::decode_png(picture(ihdr(16384, 1024, 1, kGrey), {}, Bytes(1024 * 2049, 0)));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->height, 1024);
  EXPECT_EQ(image->at(16383, 1023), 0xFF000000);
}

}  // namespace
