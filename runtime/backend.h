#pragma once
// What the form runtime needs of a platform: the real Win32 one, or the
// simulated one of the tests.
#include <cstdint>
#include <optional>

#include "runtime/colour.h"
#include "runtime/event.h"
#include "runtime/geometry.h"
#include "runtime/property.h"
#include "runtime/runtime_error.h"

namespace rt {

struct WindowSettings;
class ScreenService;

// A native window handle as the program sees it: the window's own handle, or
// a token that stands for one of its windowless units.
using NativeHandle = uintptr_t;

class Backend {
 public:
  // A monotonic millisecond clock.
  virtual uint64_t now_ms() = 0;
  // The screen, the task bar and the display devices.
  virtual ScreenService& screen_service() = 0;

  // Creates the top-level window, hidden, at `frame` (screen pixels). The
  // settings say whether it has a border, a caption and a taskbar button.
  virtual bool create_window(const WindowSettings& settings, Rect frame) = 0;
  virtual NativeHandle native_window() = 0;
  // The window's outer rectangle in screen pixels.
  virtual Rect window_frame() = 0;
  // Moves the window without resizing or activating it.
  virtual void move_window(Point top_left) = 0;
  // Puts the window into or out of the group of windows kept on top, without
  // moving, sizing or activating it.
  virtual void set_topmost(bool on_top) = 0;
  virtual void show_and_activate() = 0;
  // Closes the window; once it is gone the message loop ends.
  virtual void close_window() = 0;

  // Window pixels whose content has changed; the backend repaints them later
  // from Form::paint().
  virtual void invalidate(const Rect& area) = 0;
  // When to call Form::deliver_due_ticks() next; nothing means never.
  virtual void schedule_wakeup(std::optional<uint64_t> due_ms) = 0;

  // Asks the system for a hot key whose presses reach the window `owner` as
  // Form::hotkey_pressed(id). False when the system refuses it.
  virtual bool register_hotkey(NativeHandle owner, int32_t id, uint32_t modifiers,
                               uint32_t virtual_key) = 0;

  // The system's button-face colour, for backgrounds left at kDefaultColour.
  virtual Colour button_face() = 0;

  // Told of every property write as it is made; only the simulated
  // platform keeps them.
  virtual void property_written(UnitId, Property, int32_t) {}

  // Reports a runtime failure and ends the program with kErrorExitCode.
  [[noreturn]] virtual void fatal(const RuntimeFailure& failure) = 0;

 protected:
  ~Backend() = default;
};

}  // namespace rt
