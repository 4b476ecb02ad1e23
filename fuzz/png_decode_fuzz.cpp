// libFuzzer target of the PNG decoder. Each input is decoded as it stands and
// again with every chunk's CRC made right, so that mutations get past the CRC
// checks into the chunks themselves. A crash, a sanitizer report, a broken
// result or too much memory held is a finding.
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "runtime/image.h"

namespace {

uint32_t big_endian(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Rewrites the CRC of every whole chunk after the signature.
void fix_crcs(std::vector<uint8_t>& file) {
  size_t pos = 8;
  while (pos + 12 <= file.size()) {
    const size_t length = big_endian(&file[pos]);
    if (length > file.size() - pos - 12) return;
    const uLong crc = crc32(0, &file[pos + 4], static_cast<uInt>(length + 4));
    for (int i = 0; i < 4; ++i)
      file[pos + 8 + length + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    pos += 12 + length;
  }
}

// The most the decoder may hold for a file of `size` bytes: 1 MiB of libpng's
// blocks, and room for pixels only as far as the file's bytes could inflate
// (1032 times, at one bit a pixel, four bytes each), at most 64 MiB.
size_t heap_bound(size_t size) {
  const uint64_t pixel_bytes =
      std::min<uint64_t>(uint64_t{64} << 20, uint64_t{size} * 1032 * 8 * 4);
  return (size_t{1} << 20) + static_cast<size_t>(pixel_bytes);
}

void check(std::span<const uint8_t> file) {
  const rt::MeasuredDecode result = rt::decode_png_measured(file);
  if (result.peak_heap_bytes > heap_bound(file.size())) std::abort();
  if (!result.image) return;
  const rt::Image& image = *result.image;
  if (image.width < 1 || image.width > 16384 || image.height < 1 || image.height > 16384 ||
      image.pixels.size() != size_t(image.width) * size_t(image.height) ||
      image.pixels.size() > size_t{1} << 24 ||
      result.peak_heap_bytes < image.pixels.size() * sizeof(uint32_t)) {
    std::abort();
  }
}

}  // namespace

// ASan holds freed blocks back to catch late uses: 256 MB of them by default,
// which the fuzzer's RSS limit would count as if the decoder held them.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  check({data, size});
  std::vector<uint8_t> fixed(data, data + size);
  fix_crcs(fixed);
  check(fixed);
  return 0;
}
