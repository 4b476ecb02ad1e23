/*
 * Runs Xvfb as a child process and finds out which display it chose. The constructor hands the
 * child the write end of a pipe, reads the display number from the other end, then tries
 * connections until one succeeds. The destructor stops the child.
 */
#include "e2e/harness/x_server.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace e2e {
namespace {

// Applies to each of the two waits separately, so start-up can take up to twice this long.
constexpr auto kStartTimeout = std::chrono::seconds(15);

// Reads the display number Xvfb writes to -displayfd once it is ready.
std::string read_display_number(int fd, Process& server) {
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  std::string text;
  // The number may arrive in pieces: "1" and then "2\n" give "12". Only the newline marks it as
  // complete.
  while (text.find('\n') == std::string::npos) {
    if (!server.running()) throw std::runtime_error("Xvfb ended during start-up");
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) throw std::runtime_error("Xvfb did not report its display in time");
    pollfd p{fd, POLLIN, 0};
    // Waits in slices of at most 100 ms, so that a server that died is noticed soon and not at the
    // deadline.
    if (poll(&p, 1, static_cast<int>(std::min<long>(left.count(), 100))) <= 0) continue;
    char buffer[32];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) throw std::runtime_error("Xvfb closed its display pipe without a number");
    text.append(buffer, static_cast<size_t>(n));
  }
  return text.substr(0, text.find('\n'));
}

void wait_until_accepting(const std::string& name) {
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  for (;;) {
    if (Display* d = XOpenDisplay(name.c_str())) {
      XCloseDisplay(d);
      return;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      throw std::runtime_error("Xvfb on " + name + " accepts no connection");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

XServer::XServer(int width, int height) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  SpawnOptions options;
  // -noreset: the server keeps its state when the last client leaves,
  // which happens between one Wine process and the next.
  options.argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten",
                  "tcp",  "-noreset"};
  options.environment = environment_with({}, {});
  options.inherited_fd = fds[1];
  options.quiet = true;
  try {
    process_.emplace(options);
  } catch (...) {
    close(fds[0]);
    close(fds[1]);
    throw;
  }
  // The parent's copy must go before reading: while it is open, the pipe never reports end of
  // file, even after Xvfb has closed its own end.
  close(fds[1]);
  try {
    display_name_ = ":" + read_display_number(fds[0], *process_);
  } catch (...) {
    // The descriptors are plain integers and a throwing constructor runs no destructor of its
    // class, so each failure path closes them by hand.
    close(fds[0]);
    throw;
  }
  close(fds[0]);
  wait_until_accepting(display_name_);
}

XServer::~XServer() {
  if (process_) process_->stop();
}

}  // namespace e2e
