#pragma once
// A Windows program run under Wine: `wine <exe> <args>` in the test's prefix
// and display. `wine` passes the program's exit code through (-1 reads 255).
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/harness/process.h"
#include "e2e/harness/wine_env.h"

namespace e2e {

// Wine's debug output of one program: WINEDEBUG set to `channels` for it
// (and for the Wine processes it starts), written to `file`.
struct WineDebugLog {
  std::string channels;  // as "+pid,+file"
  std::filesystem::path file;
};

class WineProcess {
 public:
  WineProcess(const WineEnv& env, const std::string& exe, std::vector<std::string> args = {},
              const std::optional<WineDebugLog>& debug_log = {});
  // Kills the program if it still runs; the WineEnv ends the rest of the prefix.
  ~WineProcess() = default;
  WineProcess(const WineProcess&) = delete;
  WineProcess& operator=(const WineProcess&) = delete;

  bool running() { return process_.running(); }
  pid_t pid() const { return process_.pid(); }
  // The program's exit code, or nothing while it still runs at the deadline.
  std::optional<int> wait_for_exit(std::chrono::milliseconds timeout);
  void kill() { process_.kill_group(); }

 private:
  Process process_;
};

}  // namespace e2e
