#pragma once
// A virtual X server (Xvfb) on a free display number, for one test.
#include <optional>
#include <string>

#include "e2e/harness/process.h"

namespace e2e {

class XServer {
 public:
  // Starts Xvfb with one 24-bit screen and returns once it accepts clients.
  explicit XServer(int width = 1920, int height = 1080);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // ":N", for DISPLAY.
  const std::string& display_name() const { return display_name_; }

 private:
  std::string display_name_;
  std::optional<Process> process_;
};

}  // namespace e2e
