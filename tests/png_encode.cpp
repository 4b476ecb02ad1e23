/*
 * Builds PNG bytes along two separate paths. encode_png hands a whole image to libpng, while the
 * other functions assemble a file by hand: scan lines become a zlib stream, png_chunk frames it,
 * and png_file joins the chunks. The manual path checks neither field values nor chunk order, so
 * tests can build malformed files.
 */
#include "tests/png_encode.h"

#include <png.h>
#include <zlib.h>

#include <cstring>

std::vector<uint8_t> encode_png(const rt::Image& image) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  // Blue comes first in memory, which on a little-endian machine matches pixels held as 0xAARRGGBB
  // words.
  png.format = PNG_FORMAT_BGRA;
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the size needed; the second call writes the bytes.
  png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr);
  std::vector<uint8_t> bytes(size);
  png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr);
  bytes.resize(size);
  return bytes;
}

namespace {

void append_big_endian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

}  // namespace

std::vector<uint8_t> png_signature() { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}; }

std::vector<uint8_t> png_chunk(std::string_view type, std::span<const uint8_t> data) {
  std::vector<uint8_t> chunk;
  append_big_endian(chunk, static_cast<uint32_t>(data.size()));
  chunk.insert(chunk.end(), type.begin(), type.end());
  chunk.insert(chunk.end(), data.begin(), data.end());
  // The CRC covers type and data but not the length, hence the skip of four bytes.
  const uLong crc = crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
  append_big_endian(chunk, static_cast<uint32_t>(crc));
  return chunk;
}

std::vector<uint8_t> ihdr_data(uint32_t width, uint32_t height, uint8_t bit_depth,
                               uint8_t colour_type, uint8_t interlace) {
  std::vector<uint8_t> data;
  append_big_endian(data, width);
  append_big_endian(data, height);
  data.insert(data.end(), {bit_depth, colour_type, 0, 0, interlace});
  return data;
}

std::vector<uint8_t> zlib_stream(std::span<const uint8_t> scan_lines) {
  // Worst-case room; compress2 then sets size to the bytes written, and the resize drops the rest.
  uLongf size = compressBound(static_cast<uLong>(scan_lines.size()));
  std::vector<uint8_t> stream(size);
  compress2(stream.data(), &size, scan_lines.data(), static_cast<uLong>(scan_lines.size()), 9);
  stream.resize(size);
  return stream;
}

std::vector<uint8_t> png_file(std::span<const std::vector<uint8_t>> chunks) {
  std::vector<uint8_t> file = png_signature();
  for (const std::vector<uint8_t>& chunk : chunks)
    file.insert(file.end(), chunk.begin(), chunk.end());
  return file;
}
