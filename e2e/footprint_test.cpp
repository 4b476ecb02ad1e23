// The program opens no file and writes no registry key of its own. Under
// Wine's file and registry traces, a run of the counter (its start, the hot
// keys, Esc) touches nothing that a run of an empty window made the same way
// (e2e/probe/empty_window.cpp) does not touch as well: what is left is what
// Wine does for any such window.
#include <X11/keysym.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "e2e/counter_fixture.h"
#include "e2e/harness/wine_trace.h"

namespace e2e {
namespace {

// Both programs run as this file in one folder, so that the traces, which
// name the program, its folder and its settings in Wine, read the same.
constexpr const char* kProgramName = "program.exe";
// Long enough for the counter's intro to end before the keys.
constexpr auto kBeforeKeys = 2500ms;
constexpr auto kKeyPause = 100ms;

struct TracedRun {
  std::set<std::string> names;
  std::optional<int> exit_code;
};

std::string listing(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += "\n  " + name;
  return text;
}

class FootprintTest : public CounterTest {
 protected:
  // Runs `exe` as kProgramName in a fresh Wine session with the file and
  // registry traces on: the start, a count of about a second, the other hot
  // keys and Esc; the same keys for both programs.
  TracedRun run_traced(const std::filesystem::path& exe, const std::string& label) {
    if (!std::filesystem::exists(exe)) {
      throw std::runtime_error(exe.string() +
                               " does not exist: build the Windows programs first "
                               "(cmake --preset windows && cmake --build --preset windows)");
    }
    const std::filesystem::path folder = failure_path("").parent_path() / "run";
    std::filesystem::create_directories(folder);
    const std::filesystem::path program = folder / kProgramName;
    std::filesystem::copy_file(exe, program, std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path log = folder.parent_path() / (label + "_trace.log");

    // A fresh session: both runs start the same Wine services the same way.
    wine.stop_all();
    WineProcess process(wine, program.string(), {}, WineDebugLog{kFileAndRegistryTrace, log});
    const WindowInfo shown = x.wait_for_window(
        program_window(kProgramName, {{kWindowWidth, kWindowHeight}}), 30s, "window of " + label);
    wait_for_focus(shown.id);
    std::this_thread::sleep_for(kBeforeKeys);
    input.tap(XK_F6);
    std::this_thread::sleep_for(1200ms);
    for (const KeySymbol key : {XK_F6, XK_F7, XK_F4, XK_F4, XK_F9, XK_F9, XK_F8, XK_equal}) {
      input.tap(key);
      std::this_thread::sleep_for(kKeyPause);
    }
    input.tap(XK_Escape);
    TracedRun run{{}, process.wait_for_exit(10s)};
    wine.stop_all();  // the services write their traces to the log too
    run.names = traced_names(log);
    return run;
  }
};

bool names_the_program(const std::set<std::string>& names) {
  return std::any_of(names.begin(), names.end(), [](const std::string& name) {
    return name.starts_with("file:NtCreateFile") && name.find(kProgramName) != std::string::npos;
  });
}

TEST_F(FootprintTest, CounterTouchesNoFileOrRegistryKeyThatAnEmptyWindowDoesNot) {
  const TracedRun empty = run_traced(E2E_EMPTY_WINDOW_EXE, "empty_window");
  const TracedRun counter_run = run_traced(counter_exe(), "counter");
  ASSERT_TRUE(empty.exit_code.has_value()) << "the empty window still ran 10 s after Esc";
  ASSERT_TRUE(counter_run.exit_code.has_value()) << "the counter still ran 10 s after Esc";
  EXPECT_EQ(*empty.exit_code, 0);
  EXPECT_EQ(*counter_run.exit_code, 0);
  // The traces were on and are those of the programs themselves.
  ASSERT_TRUE(names_the_program(empty.names)) << "the empty window's trace";
  ASSERT_TRUE(names_the_program(counter_run.names)) << "the counter's trace";

  std::vector<std::string> only_counter;
  std::set_difference(counter_run.names.begin(), counter_run.names.end(), empty.names.begin(),
                      empty.names.end(), std::back_inserter(only_counter));
  RecordProperty("traced_names", static_cast<int>(counter_run.names.size()));
  EXPECT_TRUE(only_counter.empty())
      << only_counter.size()
      << " files or registry keys touched by the counter alone, "
         "traces in "
      << failure_path("").parent_path().string() << ":" << listing(only_counter);
  if (!HasFailure()) std::filesystem::remove_all(failure_path("").parent_path());
}

}  // namespace
}  // namespace e2e
