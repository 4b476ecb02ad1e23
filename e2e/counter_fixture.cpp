#include "e2e/counter_fixture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <thread>

namespace e2e {
namespace {

constexpr auto kMapTimeout = 30s;  // the first start after creating the prefix is the slowest

// Wine names a program's X windows after its file name.
std::string window_instance(const std::string& exe) {
  std::string name = std::filesystem::path(exe).filename().string();
  if (name.find('.') == std::string::npos) name += ".exe";
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

Image difference_mask(const Image& a, const Image& b) {
  Image mask(a.width, a.height, 0xFFFFFF);
  for (int y = 0; y < std::min(a.height, b.height); ++y)
    for (int x = 0; x < std::min(a.width, b.width); ++x)
      if (a.at(x, y) != b.at(x, y)) mask.at(x, y) = 0xFF0000;
  return mask;
}

}  // namespace

std::string counter_exe() {
  const char* overridden = std::getenv("COUNTER_EXE");
  return overridden && *overridden ? overridden : E2E_COUNTER_EXE;
}

CounterTest::CounterTest() {
  std::filesystem::remove_all(failure_path("").parent_path());  // images of an earlier run
  x.fill_root(kDesktopColour);
}

void CounterTest::TearDown() {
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
  const std::vector<pid_t> left = wine.stop_all();
  EXPECT_TRUE(left.empty()) << left.size() << " Wine processes outlived wineserver -k";
}

void CounterTest::start_counter() {
  const std::string exe = counter_exe();
  if (!std::filesystem::exists(exe)) {
    throw std::runtime_error(exe + " does not exist: build the Windows program first "
                             "(cmake --preset windows && cmake --build --preset windows)");
  }
  counter = std::make_unique<WineProcess>(wine, exe);
  window = x.wait_for_window(program_window(window_instance(exe), {{kWindowWidth, kWindowHeight}}),
                             kMapTimeout, "window of " + exe);
}

std::unique_ptr<WineProcess> CounterTest::start_program(const std::string& exe,
                                                        std::vector<std::string> args) {
  return std::make_unique<WineProcess>(wine, exe, std::move(args));
}

void CounterTest::wait_for_focus() const {
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (x.input_focus() != window.id) {
    if (std::chrono::steady_clock::now() >= deadline) {
      throw std::runtime_error("the counter's window did not get the keyboard focus");
    }
    std::this_thread::sleep_for(5ms);
  }
}

WindowInfo CounterTest::counter_window() const {
  const std::optional<WindowInfo> now = x.window_info(window.id);
  if (!now) throw std::runtime_error("the counter's window is gone");
  return *now;
}

Image CounterTest::capture_window() const { return x.capture(counter_window().frame); }

Image CounterTest::wait_for_picture(const Image& expected,
                                    std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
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
  if (first->x < 0) {
    return result << name << ": the capture is " << actual.width << "x" << actual.height
                  << ", expected " << expected.width << "x" << expected.height;
  }
  save_png(difference_mask(actual, expected), failure_path(base + "_difference"));
  return result << name << ": " << count_differences(actual, expected)
                << " pixels differ, the first at (" << first->x << ", " << first->y << "): "
                << to_string(actual.at(first->x, first->y)) << " where "
                << to_string(expected.at(first->x, first->y)) << " was expected; images in "
                << failure_path(base).parent_path().string();
}

}  // namespace e2e
