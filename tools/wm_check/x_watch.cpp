// A helper of tools/wm_check.sh: looks at the X server directly.
//
//   x_watch first-frame INSTANCE TIMEOUT_MS WATCH_MS
//       waits for a viewable 200x42 window whose WM_CLASS instance is INSTANCE
//       (at any depth, inside a window manager's frame too), then captures its
//       screen area every 2 ms for WATCH_MS and reports how long after the
//       window became viewable the program's first frame was complete on the
//       screen (its one-pixel outline all drawn), how many captures before
//       that showed what lay beneath, and how many showed anything else (a
//       manager's frame has a ground of its own).
//   x_watch grab
//       whether some client holds the keyboard or the pointer grabbed (a
//       window manager in the middle of moving a window does).
//   x_watch fill RRGGBB
//       gives the empty screen one colour (a manager may have drawn on it).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 200;
constexpr int kHeight = 42;
constexpr unsigned long kOutline = 0x0060C0;

struct Found {
  Window window;
  int x, y;
};

bool has_instance(Display* d, Window w, const char* instance) {
  XClassHint hint{};
  if (!XGetClassHint(d, w, &hint)) return false;
  const bool same = hint.res_name && std::strcmp(hint.res_name, instance) == 0;
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return same;
}

std::optional<Found> find_window(Display* d, Window parent, const char* instance) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, parent, &root, &up, &children, &count)) return std::nullopt;
  std::optional<Found> found;
  for (unsigned i = count; i-- > 0 && !found;) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
    if (a.width == kWidth && a.height == kHeight && has_instance(d, children[i], instance)) {
      Window child = 0;
      int x = 0, y = 0;
      XTranslateCoordinates(d, children[i], root, 0, 0, &x, &y, &child);
      found = Found{children[i], x, y};
    } else {
      found = find_window(d, children[i], instance);
    }
  }
  if (children) XFree(children);
  return found;
}

bool outline_complete(XImage* image) {
  for (int x = 0; x < kWidth; ++x)
    if ((XGetPixel(image, x, 0) & 0xFFFFFF) != kOutline ||
        (XGetPixel(image, x, kHeight - 1) & 0xFFFFFF) != kOutline)
      return false;
  for (int y = 0; y < kHeight; ++y)
    if ((XGetPixel(image, 0, y) & 0xFFFFFF) != kOutline ||
        (XGetPixel(image, kWidth - 1, y) & 0xFFFFFF) != kOutline)
      return false;
  return true;
}

bool same_area(XImage* image, XImage* screen, int left, int top) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (XGetPixel(image, x, y) != XGetPixel(screen, left + x, top + y)) return false;
  return true;
}

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int first_frame(Display* d, const char* instance, int timeout_ms, int watch_ms) {
  const Window root = DefaultRootWindow(d);
  XWindowAttributes screen_size{};
  XGetWindowAttributes(d, root, &screen_size);
  // The screen before the window: what an unpainted window shows.
  XImage* beneath = XGetImage(d, root, 0, 0, static_cast<unsigned>(screen_size.width),
                              static_cast<unsigned>(screen_size.height), AllPlanes, ZPixmap);
  const auto start = Clock::now();
  std::optional<Found> found;
  while (!(found = find_window(d, root, instance))) {
    if (ms_since(start) > timeout_ms) {
      std::puts("error=\"no viewable window of 200x42\"");
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const auto viewable = Clock::now();
  int unpainted = 0, garbage = 0;
  const bool inside = found->x >= 0 && found->y >= 0 && found->x + kWidth <= screen_size.width &&
                      found->y + kHeight <= screen_size.height;
  std::optional<double> painted_ms;
  while (ms_since(viewable) < watch_ms && !painted_ms) {
    XImage* image = XGetImage(d, root, found->x, found->y, kWidth, kHeight, AllPlanes, ZPixmap);
    if (!image) break;
    if (outline_complete(image)) {
      painted_ms = ms_since(viewable);
    } else if (beneath && inside && same_area(image, beneath, found->x, found->y)) {
      ++unpainted;
    } else {
      ++garbage;
    }
    XDestroyImage(image);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (beneath) XDestroyImage(beneath);
  std::printf("at=%d,%d painted_after_ms=%.1f beneath_captures=%d other_captures=%d\n", found->x,
              found->y, painted_ms.value_or(-1.0), unpainted, garbage);
  return painted_ms ? 0 : 1;
}

int grab(Display* d) {
  const Window root = DefaultRootWindow(d);
  const int keyboard = XGrabKeyboard(d, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  const int pointer = XGrabPointer(d, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                                   None, None, CurrentTime);
  XUngrabKeyboard(d, CurrentTime);
  XUngrabPointer(d, CurrentTime);
  XSync(d, False);
  std::printf("keyboard=%s pointer=%s\n", keyboard == AlreadyGrabbed ? "grabbed" : "free",
              pointer == AlreadyGrabbed ? "grabbed" : "free");
  return 0;
}

int fill(Display* d, const char* colour) {
  const Window root = DefaultRootWindow(d);
  XSetWindowBackground(d, root, std::strtoul(colour, nullptr, 16));
  XClearWindow(d, root);
  XSync(d, False);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::puts("error=\"cannot open the display\"");
    return 2;
  }
  const std::string command = argc > 1 ? argv[1] : "";
  int status = 2;
  if (command == "first-frame" && argc == 5) {
    status = first_frame(d, argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  } else if (command == "grab") {
    status = grab(d);
  } else if (command == "fill" && argc == 3) {
    status = fill(d, argv[2]);
  } else {
    std::puts("error=\"usage: first-frame INSTANCE TIMEOUT_MS WATCH_MS | grab | fill RRGGBB\"");
  }
  XCloseDisplay(d);
  return status;
}
