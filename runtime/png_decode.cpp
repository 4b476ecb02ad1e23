#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "runtime/image.h"

namespace rt {

namespace {

// Pictures larger than this are refused rather than allocated.
constexpr png_uint_32 kMaxSide = 16384;
constexpr size_t kMaxPixels = size_t{1} << 24;

// libpng's own blocks for one picture: its state, zlib's, the palette and two
// rows of the widest picture at 16 bits per channel take about 300 KiB. A
// request beyond this is refused, whatever a file declares.
constexpr size_t kLibpngBudget = size_t{1} << 20;

// The largest chunk the decoder keeps is a full palette (768 bytes); image
// data is read in pieces of libpng's choosing, whatever its chunks declare.
constexpr png_alloc_size_t kMaxChunkBytes = 1024;

// Deflate turns one byte into at most 1032: a file too short to hold the
// pixels it declares is refused before room is made for them.
constexpr uint64_t kMaxInflateRatio = 1032;

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

void read_bytes(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  if (n > r->size - r->pos) png_error(png, "truncated");
  std::memcpy(out, r->data + r->pos, n);
  r->pos += n;
}

void ignore_warning(png_structp, png_const_charp) {}

// A picture that cannot be decoded is no error of the program's: say nothing.
[[noreturn]] void quiet_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// The heap one decode holds: libpng's blocks, within kLibpngBudget, and the pixels.
struct DecodeHeap {
  size_t libpng_bytes = 0;
  size_t pixel_bytes = 0;
  size_t peak = 0;

  void note_peak() { peak = std::max(peak, libpng_bytes + pixel_bytes); }
};

// Each of libpng's blocks carries its size in front, for the count on free.
constexpr size_t kBlockHeader = alignof(std::max_align_t);

png_voidp counted_malloc(png_structp png, png_alloc_size_t size) {
  auto* heap = static_cast<DecodeHeap*>(png_get_mem_ptr(png));
  if (size > kLibpngBudget - heap->libpng_bytes) return nullptr;
  auto* block = static_cast<unsigned char*>(std::malloc(kBlockHeader + size));
  if (!block) return nullptr;
  std::memcpy(block, &size, sizeof size);
  heap->libpng_bytes += size;
  heap->note_peak();
  return block + kBlockHeader;
}

void counted_free(png_structp png, png_voidp ptr) {
  if (!ptr) return;
  auto* block = static_cast<unsigned char*>(ptr) - kBlockHeader;
  png_alloc_size_t size = 0;
  std::memcpy(&size, block, sizeof size);
  static_cast<DecodeHeap*>(png_get_mem_ptr(png))->libpng_bytes -= size;
  std::free(block);
}

// Decodes into `out`, which belongs to the caller, as 0xAARRGGBB pixels. Only
// plain C objects live in this frame between setjmp and a longjmp out of libpng.
bool decode(std::span<const uint8_t> bytes, DecodeHeap* heap, Image& out) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return false;
  png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, quiet_error,
                                             ignore_warning, heap, counted_malloc, counted_free);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  Reader reader{bytes.data(), bytes.size(), 0};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // Only IHDR, PLTE, tRNS, IDAT and IEND are read. Every other chunk, known
  // to libpng or not, is skipped unread: some of libpng's handlers allocate
  // whatever length a chunk declares before finding the file too short.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_set_read_fn(png, &reader, read_bytes);
  png_read_info(png, info);

  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  const uint64_t pixel_bits =
      uint64_t{w} * h * png_get_bit_depth(png, info) * png_get_channels(png, info);
  if (uint64_t{w} * h > kMaxPixels ||
      pixel_bits / 8 > (reader.size - reader.pos) * kMaxInflateRatio) {
    png_error(png, "too large");
  }

  // Whatever the format, end with 8-bit B, G, R, A bytes: 0xAARRGGBB in memory
  // order on a little-endian machine. No gamma or colour-space correction.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t{w} * 4) png_error(png, "unsupported format");

  bool have_room = true;
  try {
    out.pixels.resize(size_t{w} * h);
  } catch (const std::bad_alloc&) {
    have_room = false;
  }
  if (!have_room) png_error(png, "out of memory");
  heap->pixel_bytes = out.pixels.size() * sizeof(uint32_t);
  heap->note_peak();

  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < h; ++y) {
      png_read_row(png, reinterpret_cast<png_bytep>(out.pixels.data() + size_t{y} * w), nullptr);
    }
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  out.width = static_cast<int32_t>(w);
  out.height = static_cast<int32_t>(h);
  return true;
}

}  // namespace

MeasuredDecode decode_png_measured(std::span<const uint8_t> bytes) {
  DecodeHeap heap;
  Image image;
  MeasuredDecode result;
  if (decode(bytes, &heap, image)) result.image = std::move(image);
  result.peak_heap_bytes = heap.peak;
  return result;
}

std::optional<Image> decode_png(std::span<const uint8_t> bytes) {
  return decode_png_measured(bytes).image;
}

}  // namespace rt
