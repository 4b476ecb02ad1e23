#pragma once
// A connection to the test's X server that looks at what the user would
// see: the top-level windows, their geometry and stacking, and the pixels.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "e2e/harness/image.h"

using Display = struct _XDisplay;

namespace e2e {

using WindowId = unsigned long;

struct WindowInfo {
  WindowId id = 0;
  Rect frame;             // root coordinates, border excluded
  bool viewable = false;  // mapped, and all its ancestors mapped
  bool override_redirect = false;
  std::string instance;  // WM_CLASS instance name; Wine writes the exe's file name
};

using WindowMatch = std::function<bool(const WindowInfo&)>;
// A viewable window of the program with this exe file name (as "counter.exe"),
// and of this size when one is given.
WindowMatch program_window(std::string exe_name, std::optional<std::pair<int, int>> size = {});

class XClient {
 public:
  explicit XClient(const std::string& display_name);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  Display* display() const { return display_; }
  Rect screen() const;

  // The root window's children, bottom to top of the stacking order.
  std::vector<WindowId> stacking() const;
  std::vector<WindowInfo> top_level_windows() const;
  std::optional<WindowInfo> window_info(WindowId id) const;
  // The position of a window in `stacking()`, or -1.
  int stacking_index(WindowId id) const;

  // Waits for a top-level window that matches; throws naming `what` on timeout.
  WindowInfo wait_for_window(const WindowMatch& match, std::chrono::milliseconds timeout,
                             const std::string& what) const;
  // Waits until the condition on the window holds (it is given nothing once
  // the window is gone); throws naming `what` on timeout.
  WindowInfo wait_for(WindowId id,
                      const std::function<bool(const std::optional<WindowInfo>&)>& done,
                      std::chrono::milliseconds timeout, const std::string& what) const;

  // The window that has the keyboard focus; 0 for none, 1 for PointerRoot.
  WindowId input_focus() const;
  // Gives the empty screen one colour, so that a window area nobody has
  // painted yet can be told from black pixels painted by a program.
  void fill_root(Pixel colour) const;

  // The screen's pixels in `area` (root coordinates, inside the screen).
  Image capture(const Rect& area) const;
  // Round trip: every request sent so far has been handled by the server.
  void sync() const;

 private:
  // Blocks until an X event arrives or `max` passes, and drops the events;
  // structure changes on the root wake the waits early.
  void idle(std::chrono::milliseconds max) const;

  Display* display_ = nullptr;
};

}  // namespace e2e
