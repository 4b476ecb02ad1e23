#pragma once
// The Wine prefix of the end-to-end tests, kept in the build tree and used
// by one test at a time, and the environment Wine programs run with.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

class WineEnv {
 public:
  // Waits for the prefix's lock, creates the prefix on first use and ends
  // whatever an interrupted earlier run left in it. Wine programs started
  // through this environment show their windows on `display`.
  WineEnv(std::filesystem::path prefix, std::string display);
  ~WineEnv();
  WineEnv(const WineEnv&) = delete;
  WineEnv& operator=(const WineEnv&) = delete;

  const std::vector<std::string>& environment() const { return environment_; }
  const std::filesystem::path& prefix() const { return prefix_; }
  // Ends every process of the prefix, its wineserver included, and waits
  // until the server is gone, so nothing stays bound to this display.
  // Returns the processes that outlived the server and had to be killed.
  std::vector<pid_t> stop_all() const;
  // The processes running with this prefix and display (found by their
  // environment).
  std::vector<pid_t> processes_in_prefix() const;

 private:
  bool prefix_complete() const;
  void create_prefix() const;

  std::filesystem::path prefix_;
  std::string display_;
  std::vector<std::string> environment_;
  int lock_fd_ = -1;
};

}  // namespace e2e
