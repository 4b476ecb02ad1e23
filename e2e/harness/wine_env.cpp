#include "e2e/harness/wine_env.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "e2e/harness/process.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr auto kLockTimeout = seconds(600);
constexpr auto kCreateTimeout = seconds(180);
constexpr auto kServerTimeout = seconds(30);
constexpr const char* kCompleteMark = ".e2e-prefix-complete";
// Written into the mark: a prefix made with other settings is made anew.
constexpr const char* kPrefixKind = "win32, unmanaged X11 windows\n";

// A 32-bit prefix: the program is 32-bit, and such a prefix is created
// faster and holds half the files of a 64-bit one.
constexpr const char* kArch = "win32";

int take_lock(const std::filesystem::path& lock_path) {
  const int fd = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot open the lock file " + lock_path.string());
  const auto deadline = std::chrono::steady_clock::now() + kLockTimeout;
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
      close(fd);
      throw std::runtime_error("the Wine prefix stays locked by another test: " +
                               lock_path.string());
    }
    std::this_thread::sleep_for(milliseconds(50));
  }
  return fd;
}

}  // namespace

WineEnv::WineEnv(std::filesystem::path prefix, std::string display)
    : prefix_(std::move(prefix)), display_(std::move(display)) {
  std::filesystem::create_directories(prefix_.parent_path());
  lock_fd_ = take_lock(prefix_.string() + ".lock");
  environment_ = environment_with(
      {"WINEARCH", "WINELOADER", "WINESERVER", "WAYLAND_DISPLAY", "LANG", "LANGUAGE", "LC_ALL"},
      // The C locale: Wine's own programs (Notepad) then have their English titles.
      {"DISPLAY=" + display_, "WINEPREFIX=" + prefix_.string(), "WINEDEBUG=-all", "LC_ALL=C",
       // No add-on installers, and no menu entries written to the home folder.
       "WINEDLLOVERRIDES=mscoree,mshtml=;winemenubuilder.exe=d"});
  try {
    stop_all();
    if (!prefix_complete()) create_prefix();
  } catch (...) {
    close(lock_fd_);
    throw;
  }
}

WineEnv::~WineEnv() {
  try {
    const std::vector<pid_t> left = stop_all();
    if (!left.empty()) {
      std::cerr << "wineserver -k left " << left.size() << " processes of " << prefix_.string()
                << "; they were killed\n";
    }
  } catch (...) {
    // Teardown goes on; the next test ends what is left.
  }
  close(lock_fd_);
}

std::vector<pid_t> WineEnv::stop_all() const {
  // Plain -k: the server ends its processes and then itself. (-k9 would
  // kill the server alone and leave its processes spinning.)
  SpawnOptions kill{{"wineserver", "-k"}, environment_, -1, true};
  run(kill, kServerTimeout);  // fails harmlessly when no server runs
  SpawnOptions wait{{"wineserver", "-w"}, environment_, -1, true};
  run(wait, kServerTimeout);
  // Anything still running in this prefix now is a leak: end it.
  std::vector<pid_t> left = processes_in_prefix();
  for (pid_t pid : left) ::kill(pid, SIGKILL);
  return left;
}

std::vector<pid_t> WineEnv::processes_in_prefix() const {
  // Both variables as this environment sets them, so that a shell of the
  // developer's that happens to name the same prefix is never taken.
  const std::string prefix_marker = "WINEPREFIX=" + prefix_.string();
  const std::string display_marker = "DISPLAY=" + display_;
  std::vector<pid_t> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0]))) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(name));
    if (pid == getpid()) continue;
    std::ifstream environ_file(entry.path() / "environ", std::ios::binary);
    std::string variable;
    bool prefix = false, display = false;
    while (std::getline(environ_file, variable, '\0')) {
      prefix = prefix || variable == prefix_marker;
      display = display || variable == display_marker;
    }
    if (prefix && display) found.push_back(pid);
  }
  return found;
}

bool WineEnv::prefix_complete() const {
  std::ifstream mark(prefix_ / kCompleteMark);
  const std::string kind((std::istreambuf_iterator<char>(mark)), std::istreambuf_iterator<char>());
  return kind == kPrefixKind;
}

void WineEnv::create_prefix() const {
  // An interrupted creation leaves a prefix without the mark: start afresh.
  std::filesystem::remove_all(prefix_);
  SpawnOptions boot{{"wineboot", "-i"}, environment_, -1, true};
  boot.environment.push_back(std::string("WINEARCH=") + kArch);
  const ExitStatus status = run(boot, kCreateTimeout);
  if (!status.exited || status.code != 0) {
    throw std::runtime_error("wineboot -i failed for " + prefix_.string() + ": " +
                             status.describe());
  }
  // With no window manager on the test display, Wine's "managed" windows
  // would get no keyboard focus (it would follow the pointer) and hiding one
  // would wait two seconds for a window manager's answer. Unmanaged, Wine
  // gives the focus to the active window itself, as Windows does.
  SpawnOptions unmanaged{
      {"wine", "reg", "add", "HKCU\\Software\\Wine\\X11 Driver", "/v", "Managed", "/d", "N", "/f"},
      environment_,
      -1,
      true};
  const ExitStatus reg = run(unmanaged, kCreateTimeout);
  if (!reg.exited || reg.code != 0) {
    throw std::runtime_error("setting up the Wine prefix failed: reg add " + reg.describe());
  }
  SpawnOptions wait{{"wineserver", "-w"}, environment_, -1, true};
  run(wait, kCreateTimeout);
  std::ofstream(prefix_ / kCompleteMark) << kPrefixKind;
}

}  // namespace e2e
