/*
 * Observes an X display from the outside through one Xlib connection: it lists the root's
 * children, reads their geometry and class names, and turns screen pixels into an Image. The
 * constructor installs a tolerant error handler, so a failed request shows up as a zero or null
 * result, which the queries turn into an empty value, a skipped window or an exception. Both waits
 * poll: they query the server afresh, test a condition, then pause in idle(), whose events serve
 * only as a wake-up and are thrown away.
 */
#include "e2e/harness/x_client.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <bit>
#include <memory>
#include <stdexcept>

namespace e2e {
namespace {

// Windows come and go while a test looks at them (Wine's helper windows, a
// program that exits): a request on a vanished window is not fatal here.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

// Empty when the window has no class hint or is already gone. Xlib allocates both strings, so the
// name is copied before they are freed.
std::string window_instance(Display* d, Window w) {
  XClassHint hint{};
  if (!XGetClassHint(d, w, &hint)) return {};
  std::string name = hint.res_name ? hint.res_name : "";
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return name;
}

// Scales one colour channel to 0..255 whatever its width: with mask 0xF800 the shift is 11 and max
// is 31, so a field of 16 gives 16 * 255 / 31 = 131. A zero mask must leave early, since it would
// shift by the full width and divide by nothing.
int channel(unsigned long value, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const unsigned long max = mask >> shift;
  return static_cast<int>(((value & mask) >> shift) * 255 / max);
}

}  // namespace

WindowMatch program_window(std::string exe_name, std::optional<std::pair<int, int>> size) {
  // The captures are copies, so the matcher can outlive the arguments it was made from.
  return [exe_name, size](const WindowInfo& w) {
    return w.viewable && w.instance == exe_name &&
           (!size || (w.frame.width == size->first && w.frame.height == size->second));
  };
}

XClient::XClient(const std::string& display_name) {
  // Xlib's default handler ends the process on a protocol error. The handler is process-wide, so
  // it covers other connections too.
  XSetErrorHandler(ignore_x_error);
  display_ = XOpenDisplay(display_name.c_str());
  if (!display_) throw std::runtime_error("cannot open X display " + display_name);
  // Makes the server report when children of the root are created, mapped, moved, restacked or
  // destroyed; without it idle() would mostly sleep its full time.
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
}

XClient::~XClient() { XCloseDisplay(display_); }

Rect XClient::screen() const {
  const int s = DefaultScreen(display_);
  return {0, 0, DisplayWidth(display_, s), DisplayHeight(display_, s)};
}

void XClient::sync() const { XSync(display_, False); }

std::vector<WindowId> XClient::stacking() const {
  Window root_return = 0, parent_return = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<WindowId> result;
  if (XQueryTree(display_, DefaultRootWindow(display_), &root_return, &parent_return, &children,
                 &count)) {
    // With no children the pointer is null and the count 0, which gives an empty list.
    result.assign(children, children + count);
    if (children) XFree(children);
  }
  return result;
}

std::optional<WindowInfo> XClient::window_info(WindowId id) const {
  XWindowAttributes a{};
  if (!XGetWindowAttributes(display_, id, &a)) return std::nullopt;
  WindowInfo info;
  info.id = id;
  int x = 0, y = 0;
  Window child = 0;
  // The window can vanish between the two requests, so this one is checked as well. Translating
  // the window's own origin gives root coordinates, whereas the x and y in the attributes are
  // relative to the parent.
  if (!XTranslateCoordinates(display_, id, DefaultRootWindow(display_), 0, 0, &x, &y, &child)) {
    return std::nullopt;
  }
  info.frame = {x, y, a.width, a.height};
  info.viewable = a.map_state == IsViewable;
  info.override_redirect = a.override_redirect;
  info.instance = window_instance(display_, id);
  return info;
}

std::vector<WindowInfo> XClient::top_level_windows() const {
  std::vector<WindowInfo> result;
  // Windows that vanish after the listing are skipped; the rest keep their bottom-to-top order.
  for (WindowId id : stacking())
    if (std::optional<WindowInfo> info = window_info(id)) result.push_back(*info);
  return result;
}

int XClient::stacking_index(WindowId id) const {
  const std::vector<WindowId> order = stacking();
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == id) return static_cast<int>(i);
  return -1;
}

void XClient::idle(std::chrono::milliseconds max) const {
  XFlush(display_);
  // Events already in Xlib's queue no longer make the socket readable, so polling without this
  // check could sleep although there is news.
  if (XPending(display_) == 0) {
    pollfd p{ConnectionNumber(display_), POLLIN, 0};
    poll(&p, 1, static_cast<int>(max.count()));
  }
  // Drains the whole queue; a leftover event would make the next call return at once and turn the
  // waits into busy loops.
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
  }
}

WindowInfo XClient::wait_for_window(const WindowMatch& match, std::chrono::milliseconds timeout,
                                    const std::string& what) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The look comes before the deadline check, so even a zero timeout gets one. If several
    // windows match, the lowest in the stacking order wins.
    for (const WindowInfo& w : top_level_windows())
      if (match(w)) return w;
    if (std::chrono::steady_clock::now() >= deadline) {
      throw std::runtime_error("no " + what + " appeared within " +
                               std::to_string(timeout.count()) + " ms");
    }
    idle(std::chrono::milliseconds(5));
  }
}

WindowInfo XClient::wait_for(WindowId id,
                             const std::function<bool(const std::optional<WindowInfo>&)>& done,
                             std::chrono::milliseconds timeout, const std::string& what) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const std::optional<WindowInfo> info = window_info(id);
    // A condition may accept a vanished window; the caller then gets a default WindowInfo with id
    // 0.
    if (done(info)) return info.value_or(WindowInfo{});
    if (std::chrono::steady_clock::now() >= deadline) {
      throw std::runtime_error(
          what + ": not within " + std::to_string(timeout.count()) + " ms" +
          (info ? ", the window is at " + to_string(info->frame) : ", the window is gone"));
    }
    idle(std::chrono::milliseconds(5));
  }
}

WindowId XClient::input_focus() const {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  return focus;
}

void XClient::fill_root(Pixel colour) const {
  Visual* visual = DefaultVisual(display_, DefaultScreen(display_));
  // The reverse of channel(): 255 under mask 0xF800 becomes 255 * 31 / 255 = 31, shifted left by
  // 11 to 0xF800.
  auto place = [](unsigned long value, unsigned long mask) {
    return mask == 0 ? 0
                     : (value * (mask >> std::countr_zero(mask)) / 255) << std::countr_zero(mask);
  };
  const unsigned long pixel = place(colour >> 16 & 0xFF, visual->red_mask) |
                              place(colour >> 8 & 0xFF, visual->green_mask) |
                              place(colour & 0xFF, visual->blue_mask);
  const Window root = DefaultRootWindow(display_);
  XSetWindowBackground(display_, root, pixel);
  // Setting the background changes no pixels by itself; clearing paints it, and the sync makes
  // sure that has happened before returning.
  XClearWindow(display_, root);
  XSync(display_, False);
}

Image XClient::capture(const Rect& area) const {
  const Rect s = screen();
  // The far edge is inclusive: on a screen 1920 wide, x 1900 with width 20 passes and width 21
  // throws.
  if (area.x < 0 || area.y < 0 || area.x + area.width > s.width ||
      area.y + area.height > s.height || area.width <= 0 || area.height <= 0) {
    throw std::out_of_range("capture " + to_string(area) + " is not inside the screen");
  }
  XImage* raw = XGetImage(display_, DefaultRootWindow(display_), area.x, area.y,
                          static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                          AllPlanes, ZPixmap);
  if (!raw) throw std::runtime_error("XGetImage failed for " + to_string(area));
  // XDestroyImage is a macro, so it needs a wrapper to serve as a deleter.
  auto destroy = [](XImage* i) { XDestroyImage(i); };
  std::unique_ptr<XImage, decltype(destroy)> image(raw, destroy);
  Image result(area.width, area.height);
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const unsigned long v = XGetPixel(image.get(), x, y);
      result.at(x, y) =
          static_cast<Pixel>(channel(v, image->red_mask) << 16 |
                             channel(v, image->green_mask) << 8 | channel(v, image->blue_mask));
    }
  }
  return result;
}

}  // namespace e2e
