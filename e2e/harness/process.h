#pragma once
// A child process in its own process group, stopped with the test that
// started it: it gets SIGKILL if the test process dies first.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct ExitStatus {
  bool exited = false;  // false: ended by a signal
  int code = 0;         // the exit code, or the signal number
  std::string describe() const;
};

struct SpawnOptions {
  std::vector<std::string> argv;         // argv[0] is looked up in PATH
  std::vector<std::string> environment;  // the child's whole environment
  int inherited_fd = -1;                 // a descriptor the child keeps open
  bool quiet = false;                    // stdout and stderr to /dev/null
  std::string error_file = {};           // when given, stderr to this file (made anew)
};

class Process {
 public:
  explicit Process(const SpawnOptions& options);
  Process(Process&& other) noexcept;
  Process& operator=(Process&&) = delete;
  Process(const Process&) = delete;
  ~Process();

  pid_t pid() const { return pid_; }
  bool running();
  // The exit status, or nothing when the process is still running at the deadline.
  std::optional<ExitStatus> wait_for_exit(std::chrono::milliseconds timeout);
  // SIGTERM to the group, then SIGKILL after the grace period; reaps it.
  void stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));
  void kill_group();

 private:
  bool reap(int flags);

  pid_t pid_ = -1;
  std::optional<ExitStatus> status_;
  std::string name_;
};

// Runs a command to its end; throws when it outlasts the timeout.
ExitStatus run(const SpawnOptions& options, std::chrono::milliseconds timeout);

// The current environment with the given variables removed and the
// "NAME=value" entries added.
std::vector<std::string> environment_with(const std::vector<std::string>& removed,
                                          const std::vector<std::string>& added);

}  // namespace e2e
