#pragma once
// The fixture of the end-to-end tests: a fresh X server and Wine session
// per test, the real counter.exe started in it, and its window found.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/counter_display.h"
#include "e2e/harness/image.h"
#include "e2e/harness/input.h"
#include "e2e/harness/wine_env.h"
#include "e2e/harness/wine_process.h"
#include "e2e/harness/x_client.h"
#include "e2e/harness/x_server.h"

namespace e2e {

using namespace std::chrono_literals;

// The empty screen's colour: no pixel of the program has it.
inline constexpr Pixel kDesktopColour = 0x008080;
inline constexpr int kWindowWidth = 200;
inline constexpr int kWindowHeight = 42;
// How far to drag the counter from its start so that Notepad covers none of
// it.
inline constexpr Point kAside{400, 0};

// What window_probe.exe reports about a window, by name: "topmost" -> "1".
using ProbeFacts = std::map<std::string, std::string>;

class CounterTest : public ::testing::Test {
 protected:
  CounterTest() : CounterTest(1920, 1080) {}
  // On a screen of that size.
  CounterTest(int screen_width, int screen_height);
  void TearDown() override;

  // Starts counter.exe and returns once its window is mapped.
  void start_counter();
  // Starts another Windows program in the same session (as "notepad").
  // Starts Notepad (a window of 1026x769 at the top left), clicks it and
  // waits until it has the keyboard focus.
  WindowInfo start_focused_notepad();
  std::unique_ptr<WineProcess> start_program(const std::string& exe,
                                             std::vector<std::string> args = {});

  // What the system itself says about the counter's window, as window_probe.exe
  // reports it: "topmost", "toolwindow", "title" ... (see e2e/probe), and with
  // the title of another window also "other_foreground", "above_other" ...
  // Throws with the probe's message when it finds no such windows.
  ProbeFacts probe_window(const std::optional<std::string>& other_title = {}) const;
  // What window_probe.exe reports about the one message box on the screen:
  // "caption", "text", "frame" (as to_string of a Rect), "ok_at" ("x,y").
  ProbeFacts probe_message_box() const;
  // Closes the counter's window from another process, as the system does:
  // window_probe.exe posts WM_CLOSE to it.
  void close_by_system() const;

  // Waits until the counter's window, or the given one, has the keyboard focus.
  void wait_for_focus() const;
  void wait_for_focus(WindowId id) const;

  // The counter's window as it is now (position and stacking may change).
  WindowInfo counter_window() const;
  Image capture_window() const;
  // Captures the window until it shows the expected picture or the time is
  // up; returns the last capture.
  Image wait_for_picture(const Image& expected, std::chrono::milliseconds timeout) const;
  // A point of the window, in screen coordinates.
  Point window_point(int x, int y) const;

  // Whether the image is exactly the expected one; on a difference the
  // images are saved as PNG files and the message says where.
  ::testing::AssertionResult same_image(const Image& actual, const Image& expected,
                                        std::string_view name) const;
  std::filesystem::path failure_path(std::string_view name) const;

  // Starts the counter and waits for the end of its intro, "F6 START".
  DisplayWatch start_and_settle();
  // Drags the counter by `distance`, pressing on the frame between two
  // cells, and watches it where it is then.
  DisplayWatch move_counter_by(Point distance);
  // Taps the key and follows the display for `duration`; returns what it
  // showed from the key's first visible effect on, and sets `pressed_at`.
  std::vector<Reading> press(const DisplayWatch& watch, KeySymbol key,
                             std::chrono::milliseconds duration);

  XServer server;
  XClient x{server.display_name()};
  Input input{x};
  WineEnv wine{E2E_WINEPREFIX, server.display_name()};
  std::unique_ptr<WineProcess> counter;
  WindowInfo window;  // as found when it was mapped
  std::vector<std::unique_ptr<WineProcess>> others;
  const DisplayReader display_reader;
  Clock::time_point pressed_at;  // when `press` tapped its key

 private:
  // Runs window_probe.exe with the arguments and returns the facts it reports.
  ProbeFacts run_probe(const std::vector<std::string>& args) const;
};

// The path of the program under test: COUNTER_EXE from the environment, or
// the one the build was configured with.
std::string counter_exe();

}  // namespace e2e
