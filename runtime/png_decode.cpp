#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "runtime/image.h"

namespace rt {

namespace {

// Pictures larger than this are refused rather than allocated.
constexpr png_uint_32 kMaxSide = 16384;
constexpr size_t kMaxPixels = size_t{1} << 24;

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

// Decodes into a malloc'd buffer of 0xAARRGGBB pixels. Only plain C objects
// live between setjmp and a possible longjmp out of libpng.
uint32_t* decode(const uint8_t* data, size_t size, png_uint_32* width, png_uint_32* height) {
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return nullptr;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, ignore_warning);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return nullptr;
  }
  Reader reader{data, size, 0};
  uint32_t* volatile pixels = nullptr;
  png_bytep* volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    std::free(rows);
    std::free(pixels);
    png_destroy_read_struct(&png, &info, nullptr);
    return nullptr;
  }
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_set_read_fn(png, &reader, read_bytes);
  png_read_info(png, info);

  // Whatever the format, end with 8-bit B, G, R, A bytes: 0xAARRGGBB in memory
  // order on a little-endian machine. No gamma or colour-space correction.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  if (w == 0 || h == 0 || static_cast<size_t>(w) * h > kMaxPixels ||
      png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) {
    png_error(png, "unsupported size");
  }
  pixels = static_cast<uint32_t*>(std::malloc(static_cast<size_t>(w) * h * 4));
  rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
  if (!pixels || !rows) png_error(png, "out of memory");
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = reinterpret_cast<png_bytep>(pixels + size_t{y} * w);
  png_read_image(png, rows);
  png_read_end(png, nullptr);

  std::free(rows);
  png_destroy_read_struct(&png, &info, nullptr);
  *width = w;
  *height = h;
  return pixels;
}

}  // namespace

std::optional<Image> decode_png(std::span<const uint8_t> bytes) {
  png_uint_32 w = 0;
  png_uint_32 h = 0;
  uint32_t* pixels = decode(bytes.data(), bytes.size(), &w, &h);
  if (!pixels) return std::nullopt;
  Image image;
  image.width = static_cast<int32_t>(w);
  image.height = static_cast<int32_t>(h);
  image.pixels.assign(pixels, pixels + static_cast<size_t>(w) * h);
  std::free(pixels);
  return image;
}

}  // namespace rt
