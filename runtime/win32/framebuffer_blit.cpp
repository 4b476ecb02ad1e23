#include "runtime/win32/framebuffer_blit.h"

#include <algorithm>

namespace rt::win32 {

void blit_framebuffer(HDC dc, const Framebuffer& framebuffer, const RECT& area) {
  const LONG width = framebuffer.width;
  const LONG height = framebuffer.height;
  const LONG left = std::max<LONG>(area.left, 0);
  const LONG top = std::max<LONG>(area.top, 0);
  const LONG right = std::min<LONG>(area.right, width);
  const LONG bottom = std::min<LONG>(area.bottom, height);
  if (right <= left || bottom <= top) return;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows, as the framebuffer holds them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // SetDIBitsToDevice counts the source's y from the bottom edge of the
  // image even for a top-down DIB.
  SetDIBitsToDevice(dc, left, top, static_cast<DWORD>(right - left),
                    static_cast<DWORD>(bottom - top), left, height - bottom, 0,
                    static_cast<UINT>(height), framebuffer.pixels.data(), &info, DIB_RGB_COLORS);
}

}  // namespace rt::win32
