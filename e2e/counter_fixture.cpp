/*
 * Runs the counter under Wine on an X server of the test's own, drives it by mouse and keyboard,
 * and checks what the screen shows. start_counter has to come first: it fills `window`, whose id
 * the focus, capture and drag helpers use. That record keeps the frame found at mapping, while
 * counter_window asks the X server for the present one. Facts about windows that come from Windows
 * itself are gathered by run_probe, which runs a helper program and parses the line it prints.
 * TearDown saves the screen of a failed test before it ends the programs.
 */
#include "e2e/counter_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "e2e/harness/process.h"
#include "e2e/reference_images.h"

namespace e2e {
namespace {

constexpr auto kMapTimeout = 30s;  // the first start after creating the prefix is the slowest
constexpr auto kProbeTimeout = 30s;

// Wine names a program's X windows after its file name.
std::string window_instance(const std::string& exe) {
  std::string name = std::filesystem::path(exe).filename().string();
  // "notepad" becomes "notepad.exe", so a program started by its bare name is found too.
  if (name.find('.') == std::string::npos) name += ".exe";
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

Image difference_mask(const Image& a, const Image& b) {
  // As large as `a`, white where the images agree and red where they differ; pixels that `b` does
  // not have stay white.
  Image mask(a.width, a.height, 0xFFFFFF);
  for (int y = 0; y < std::min(a.height, b.height); ++y)
    for (int x = 0; x < std::min(a.width, b.width); ++x)
      if (a.at(x, y) != b.at(x, y)) mask.at(x, y) = 0xFF0000;
  return mask;
}

// The probe's line: key=value pairs separated by spaces; a value in double
// quotes may hold spaces, and \" and \\ in it stand for " and \.
ProbeFacts parse_facts(const std::string& line) {
  // The line topmost=1 title="My \"pad\"" gives topmost the value 1 and title the value My "pad".
  ProbeFacts facts;
  size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    const size_t equals = line.find('=', i);
    // Text left over without an equals sign makes the whole line unreadable, rather than being
    // skipped.
    if (equals == std::string::npos) throw std::runtime_error("unreadable probe line: " + line);
    std::string& value = facts[line.substr(i, equals - i)];
    i = equals + 1;
    if (i < line.size() && line[i] == '"') {
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        // Steps over the backslash so that the character after it is taken as it is, even a quote;
        // a backslash at the very end of the line is kept.
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        value += line[i];
      }
      ++i;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
        value += line[i++];
    }
  }
  return facts;
}

}  // namespace

std::string counter_exe() {
  const char* overridden = std::getenv("COUNTER_EXE");
  // An empty COUNTER_EXE counts as unset.
  return overridden && *overridden ? overridden : E2E_COUNTER_EXE;
}

CounterTest::CounterTest(int screen_width, int screen_height)
    : server(screen_width, screen_height), display_reader(reference_cells()) {
  // Taking the parent drops the file name and leaves the directory of this one test, so images of
  // other tests stay.
  std::filesystem::remove_all(failure_path("").parent_path());  // images of an earlier run
  x.fill_root(kDesktopColour);
}

void CounterTest::TearDown() {
  // The screen must be captured while the programs still run. An exception is only printed, so
  // that the clean-up below happens in any case.
  if (HasFailure()) {
    try {
      const std::filesystem::path path = failure_path("screen");
      save_png(x.capture(x.screen()), path);
      std::cout << "the screen at the failure: " << path.string() << "\n";
    } catch (const std::exception& e) {
      std::cout << "could not save the screen: " << e.what() << "\n";
    }
  }
  others.clear();
  counter.reset();
  // Comes after the handles are released; a process that is still left fails the test.
  const std::vector<pid_t> left = wine.stop_all();
  EXPECT_TRUE(left.empty()) << left.size() << " Wine processes outlived wineserver -k";
}

void CounterTest::start_counter() {
  const std::string exe = counter_exe();
  if (!std::filesystem::exists(exe)) {
    throw std::runtime_error(exe +
                             " does not exist: build the Windows program first "
                             "(cmake --preset windows && cmake --build --preset windows)");
  }
  counter = std::make_unique<WineProcess>(wine, exe);
  // Searches by size as well as by name, and keeps the result for the methods that need the
  // window's id or first frame.
  window = x.wait_for_window(program_window(window_instance(exe), {{kWindowWidth, kWindowHeight}}),
                             kMapTimeout, "window of " + exe);
}

std::unique_ptr<WineProcess> CounterTest::start_program(const std::string& exe,
                                                        std::vector<std::string> args) {
  return std::make_unique<WineProcess>(wine, exe, std::move(args));
}

ProbeFacts CounterTest::probe_window(const std::optional<std::string>& other_title) const {
  std::vector<std::string> args;
  if (other_title) args.push_back(*other_title);
  return run_probe(args);
}

ProbeFacts CounterTest::probe_message_box() const { return run_probe({"--message-box"}); }

void CounterTest::close_by_system() const {
  const ProbeFacts facts = run_probe({"--close"});
  const auto closed = facts.find("closed");
  // A missing fact is treated like a wrong value, so a probe that says nothing about closing is
  // not taken for success.
  if (closed == facts.end() || closed->second != "1") {
    throw std::runtime_error("window_probe.exe --close did not report closed=1");
  }
}

ProbeFacts CounterTest::run_probe(const std::vector<std::string>& args) const {
  const std::string probe = E2E_PROBE_EXE;
  if (!std::filesystem::exists(probe)) {
    throw std::runtime_error(probe +
                             " does not exist: build the Windows programs first "
                             "(cmake --preset windows && cmake --build --preset windows)");
  }
  // Wine hands a console program's standard output to the Unix side; the
  // shell puts it in a file for us to read ($0 is the file, "$@" the command).
  char path[] = "/tmp/window_probe.XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) throw std::runtime_error("cannot create a file for the probe's output");
  // Only the name is needed from here on: the shell opens the file itself.
  close(fd);
  // With exec the shell turns into the wine command instead of waiting for it as a parent, and
  // "$@" keeps an argument with spaces, such as a window title, in one piece.
  SpawnOptions options{{"sh", "-c", "exec \"$@\" >\"$0\"", path, "wine", probe},
                       wine.environment()};
  options.argv.insert(options.argv.end(), args.begin(), args.end());
  ExitStatus status;
  try {
    status = run(options, kProbeTimeout);
  } catch (...) {
    // run can throw, and the temporary file has to go on that path too.
    unlink(path);
    throw;
  }
  std::ifstream file(path);
  const std::string output((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
  unlink(path);
  // Checked before parsing, so that a failed probe is reported with its own output and not as an
  // unreadable line.
  if (!status.exited || status.code != 0) {
    throw std::runtime_error("window_probe.exe ended with " + status.describe() + ": " + output);
  }
  return parse_facts(output);
}

void CounterTest::wait_for_focus() const { wait_for_focus(window.id); }

WindowInfo CounterTest::start_focused_notepad() {
  // Kept in `others`, so Notepad lives until TearDown and not just until this method returns.
  others.push_back(start_program("notepad"));
  const WindowInfo notepad =
      x.wait_for_window(program_window("notepad.exe"), 30s, "Notepad window");
  // A point inside the frame, counted from its top left corner; the click is what brings the
  // focus.
  input.click({notepad.frame.x + 100, notepad.frame.y + 100});
  wait_for_focus(notepad.id);
  return notepad;
}

void CounterTest::wait_for_focus(WindowId id) const {
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  // The focus is looked at before the deadline, so a window that already has it returns without a
  // pause.
  while (x.input_focus() != id) {
    if (std::chrono::steady_clock::now() >= deadline) {
      throw std::runtime_error(id == window.id
                                   ? "the counter's window did not get the keyboard focus"
                                   : "the window did not get the keyboard focus");
    }
    std::this_thread::sleep_for(5ms);
  }
}

WindowInfo CounterTest::counter_window() const {
  const std::optional<WindowInfo> now = x.window_info(window.id);
  if (!now) throw std::runtime_error("the counter's window is gone");
  return *now;
}

// Asks for the frame each time and so follows a window that has moved, unlike a DisplayWatch,
// which keeps the frame it was given.
Image CounterTest::capture_window() const { return x.capture(counter_window().frame); }

Image CounterTest::wait_for_picture(const Image& expected,
                                    std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // One capture is made even with a timeout of 0. Running out of time is no error here: the caller
  // gets the last picture and has to compare it, for example with same_image.
  Image seen = capture_window();
  while (!(seen == expected) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(10ms);
    seen = capture_window();
  }
  return seen;
}

Point CounterTest::window_point(int px, int py) const {
  const Rect frame = counter_window().frame;
  return {frame.x + px, frame.y + py};
}

std::filesystem::path CounterTest::failure_path(std::string_view name) const {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string test = std::string(info->test_suite_name()) + "." + info->name();
  // Names of parameterized tests contain slashes, which would make nested directories:
  // "Sizes/CounterTest.Runs/0" becomes "Sizes_CounterTest.Runs_0".
  std::replace(test.begin(), test.end(), '/', '_');
  return std::filesystem::path(E2E_FAILURE_DIR) / test / (std::string(name) + ".png");
}

::testing::AssertionResult CounterTest::same_image(const Image& actual, const Image& expected,
                                                   std::string_view name) const {
  const std::optional<Point> first = first_difference(actual, expected);
  if (!first) return ::testing::AssertionSuccess();
  const std::string base(name);
  save_png(actual, failure_path(base + "_actual"));
  save_png(expected, failure_path(base + "_expected"));
  auto result = ::testing::AssertionFailure();
  // A negative x stands for images of different sizes; there is no pixel to name then, so both
  // images are saved but no mask.
  if (first->x < 0) {
    return result << name << ": the capture is " << actual.width << "x" << actual.height
                  << ", expected " << expected.width << "x" << expected.height;
  }
  save_png(difference_mask(actual, expected), failure_path(base + "_difference"));
  return result << name << ": " << count_differences(actual, expected)
                << " pixels differ, the first at (" << first->x << ", " << first->y
                << "): " << to_string(actual.at(first->x, first->y)) << " where "
                << to_string(expected.at(first->x, first->y)) << " was expected; images in "
                << failure_path(base).parent_path().string();
}

DisplayWatch CounterTest::start_and_settle() {
  start_counter();
  // Refers to the fixture's own `x` and `display_reader`, so the returned watch is valid only as
  // long as the test object.
  DisplayWatch watch(x, window.frame, display_reader);
  if (!watch.wait_for_text("F6 START", 10s)) {
    throw std::runtime_error("the counter did not reach \"F6 START\" within 10 s of mapping");
  }
  return watch;
}

DisplayWatch CounterTest::move_counter_by(Point distance) {
  // Cell 2 starts at x = 32, so x = 28 lies just to the left of it, at the height of the glyphs.
  const Point from = window_point(28, 20);
  input.drag(from, {from.x + distance.x, from.y + distance.y});
  // Counted from the frame found at mapping: with a distance of {400, 0}, a counter mapped at x =
  // 100 is expected at x = 500. `window` itself is not updated; the new place is in the returned
  // watch.
  const Rect moved{window.frame.x + distance.x, window.frame.y + distance.y, kWindowWidth,
                   kWindowHeight};
  x.wait_for(
      window.id, [&](const std::optional<WindowInfo>& w) { return w && w->frame == moved; }, 3s,
      "the counter dragged to " + to_string(moved));
  return DisplayWatch(x, moved, display_reader);
}

std::vector<Reading> CounterTest::press(const DisplayWatch& watch, KeySymbol key,
                                        std::chrono::milliseconds duration) {
  const Reading before = watch.read();
  // Set before the tap, so times measured from it include the delivery of the key.
  pressed_at = Clock::now();
  input.tap(key);
  std::vector<Reading> seen = watch.follow(duration);
  // The first captures may still show the old picture; they are skipped up to the first one that
  // differs from `before`. A later return to the old picture stays in the result, and a key
  // without visible effect gives an empty vector.
  const auto effect = std::find_if(seen.begin(), seen.end(),
                                   [&](const Reading& r) { return !(r.image == before.image); });
  return {effect, seen.end()};
}

}  // namespace e2e
