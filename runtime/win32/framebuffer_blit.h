#pragma once
#include <windows.h>

#include "runtime/renderer.h"

namespace rt::win32 {

// Copies the framebuffer pixels of `area` (window pixels) to the same place
// of the device context.
void blit_framebuffer(HDC dc, const Framebuffer& framebuffer, const RECT& area);

}  // namespace rt::win32
