// The runtime-error box under Wine. error_box_probe.exe is a form on the
// real Win32 backend that fails as it is told; the box must carry the
// runtime error's caption and text, stay until the user closes it, and then
// the program must end with exit code -1.
#include <X11/keysym.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>

#include "e2e/counter_fixture.h"

namespace e2e {
namespace {

constexpr const char* kProbeExe = E2E_ERROR_BOX_PROBE_EXE;
constexpr auto kBoxTimeout = 30s;  // the first start in a fresh prefix is the slowest
// wine passes the program's exit code -1 on as 255.
constexpr int kErrorExitCode = 255;

std::string fact(const ProbeFacts& facts, const std::string& key) {
  const auto found = facts.find(key);
  return found == facts.end() ? "(not reported)" : found->second;
}

Point point_of(const std::string& text) {  // "x,y"
  Point p;
  if (std::sscanf(text.c_str(), "%d,%d", &p.x, &p.y) != 2) {
    throw std::runtime_error("not a point: " + text);
  }
  return p;
}

enum class Close { click_on_ok, enter };

struct BoxCase {
  const char* failure;  // the probe's argument
  const char* reason;   // what the box must name after the lead
  Close close;          // how the user closes the box
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.failure; }

class ErrorBox : public CounterTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(ErrorBox, ShowsTheRuntimeErrorUntilClosedThenTheExitCodeIsMinusOne) {
  const BoxCase& c = GetParam();
  const std::unique_ptr<WineProcess> probe = start_program(kProbeExe, {c.failure});
  // The form's window is never shown: the program's one window on the
  // screen is the box.
  const WindowInfo box = x.wait_for_window(program_window("error_box_probe.exe"), kBoxTimeout,
                                           std::string("the error box for ") + c.failure);

  const ProbeFacts facts = probe_message_box();
  EXPECT_EQ(fact(facts, "caption"), "错误");
  const std::string text = fact(facts, "text");
  EXPECT_EQ(text.rfind("运行时出错!", 0), 0u) << text;
  EXPECT_NE(text.find(c.reason), std::string::npos) << text;
  EXPECT_EQ(fact(facts, "frame"), to_string(box.frame)) << "the box in Win32 and in X";

  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(probe->running()) << "the program ended while nobody closed the box";
  const std::optional<WindowInfo> later = x.window_info(box.id);
  ASSERT_TRUE(later && later->viewable) << "the box went away by itself";

  if (c.close == Close::enter) {
    input.tap(XK_Return);  // the box has the keyboard focus, and OK is its default button
  } else {
    input.click(point_of(fact(facts, "ok_at")));
  }
  const std::optional<int> code = probe->wait_for_exit(10s);
  ASSERT_TRUE(code.has_value()) << "still running 10 s after the box was closed";
  EXPECT_EQ(*code, kErrorExitCode);
}

INSTANTIATE_TEST_SUITE_P(Failure, ErrorBox,
                         ::testing::Values(
                             // In a tick handler, so inside the window procedure.
                             BoxCase{"out_of_range", "数组下标超出范围", Close::click_on_ok},
                             BoxCase{"unknown", "意外的内部错误", Close::click_on_ok},
                             // In the window's created handler, so in the entry point.
                             BoxCase{"unknown_at_start", "意外的内部错误", Close::enter},
                             // Meets a function that may not throw: the terminate handler's road.
                             BoxCase{"through_noexcept", "数组下标超出范围", Close::click_on_ok},
                             // The window is destroyed while it is created, which posts a quit.
                             BoxCase{"create_fails", "载入启动窗口失败", Close::enter}),
                         [](const ::testing::TestParamInfo<BoxCase>& p) {
                           return std::string(p.param.failure);
                         });

}  // namespace
}  // namespace e2e
