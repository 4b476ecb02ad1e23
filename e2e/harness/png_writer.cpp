// save_png: failing tests leave their captures as PNG files.
#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "e2e/harness/image.h"

namespace e2e {

void save_png(const Image& image, const std::filesystem::path& path) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  // Owned by a smart pointer from before the setjmp below, so the throw in the error branch closes
  // it too.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) throw std::runtime_error("cannot write " + path.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    // Reached when either allocation failed; libpng accepts a null png here.
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("libpng: out of memory");
  }
  // One row buffer, reused for each row. It is allocated before setjmp because a longjmp runs no
  // destructors: made later, its memory could be lost on an error.
  std::vector<png_byte> row(static_cast<size_t>(image.width) * 3);
  // With no error handlers given, libpng reports a failure in any call below by jumping back here
  // with a nonzero result, which is turned into an exception once its structs are freed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng failed writing " + path.string());
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Pixel p = image.at(x, y);
      // The casts keep the low eight bits, so 0x00123456 is stored as 0x12, 0x34, 0x56, the order
      // PNG wants whatever the machine's byte order.
      row[static_cast<size_t>(x) * 3 + 0] = static_cast<png_byte>(p >> 16);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>(p >> 8);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

}  // namespace e2e
