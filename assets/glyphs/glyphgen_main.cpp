// glyphgen <glyphs.txt> <out.png>: draws the glyph strip PNG from its source.
// The output file is left untouched when it already holds the same bytes, so
// that builds embedding it do not redo work.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "assets/glyphs/glyph_font.h"
#include "assets/glyphs/strip_png.h"

namespace {

// An unopenable file gives nullopt and an empty one an empty string. Binary mode keeps the bytes
// exact, which the comparison with the old PNG relies on.
std::optional<std::string> read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool write_file(const char* path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a failure that shows up only then is still seen in the stream
  // state returned below.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: glyphgen <glyphs.txt> <out.png>\n");
    return 2;
  }
  const char* source_path = argv[1];
  const char* png_path = argv[2];
  const std::optional<std::string> source = read_file(source_path);
  if (!source) {
    std::fprintf(stderr, "glyphgen: cannot read %s\n", source_path);
    return 1;
  }
  std::vector<uint8_t> png;
  try {
    // Parsing and encoding finish before the output is opened, so a bad source leaves an existing
    // PNG as it was.
    png = glyphgen::encode_strip_png(glyphgen::parse_glyph_source(*source));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", source_path, e.what());
    return 1;
  }
  const std::optional<std::string> old = read_file(png_path);
  // The bytes are converted to uint8_t first: where char is signed, the PNG's leading byte 0x89
  // reads as -119 and would not equal 137. A missing old file counts as different and is written.
  if (old && std::vector<uint8_t>(old->begin(), old->end()) == png) {
    std::printf("glyphgen: %s is up to date\n", png_path);
    return 0;
  }
  if (!write_file(png_path, png)) {
    std::fprintf(stderr, "glyphgen: cannot write %s\n", png_path);
    return 1;
  }
  std::printf("glyphgen: wrote %s (%zu bytes)\n", png_path, png.size());
  return 0;
}
