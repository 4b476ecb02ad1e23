/*
 * Starts a command with fork and execve in a process group of its own, and later polls, stops or
 * kills it. Whatever needs memory is prepared before the fork, and the child then only rearranges
 * descriptors and executes. Each later query goes through reap(), which stores the exit status
 * once and answers from it afterwards. Signals go to the whole group, and only while the started
 * process is not yet reaped, because its number could belong to another process after that.
 */
#include "e2e/harness/process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {
namespace {

// Builds the null-terminated pointer array that execve expects. The pointers borrow from the given
// strings, which must stay alive and unchanged while the array is used.
std::vector<char*> c_strings(const std::vector<std::string>& strings) {
  std::vector<char*> result;
  result.reserve(strings.size() + 1);
  for (const std::string& s : strings) result.push_back(const_cast<char*>(s.c_str()));
  result.push_back(nullptr);
  return result;
}

// The program's path: as given when it holds a slash, else found in PATH.
std::string resolve(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  // Each round takes one entry; after the last, start is one past the length and the loop ends.
  // For "/a:/b" it goes 0, 3, 6, with a length of 5.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  throw std::runtime_error("program not found in PATH: " + program);
}

}  // namespace

std::string ExitStatus::describe() const {
  return exited ? "exit code " + std::to_string(code) : "signal " + std::to_string(code);
}

Process::Process(const SpawnOptions& options) {
  if (options.argv.empty()) throw std::invalid_argument("Process: empty command");
  name_ = options.argv.front();
  const std::string path = resolve(name_);
  std::vector<char*> argv = c_strings(options.argv);
  std::vector<char*> envp = c_strings(options.environment);
  // Taken before the fork, so that the child can tell whether its parent is still the same.
  const pid_t parent = getpid();
  // O_CLOEXEC closes this descriptor at execve; the copies made with dup2 do not carry the flag
  // and stay open.
  const int devnull = options.quiet ? open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
  const int error_fd =
      options.error_file.empty()
          ? -1
          : open(options.error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (!options.error_file.empty() && error_fd < 0) {
    if (devnull >= 0) close(devnull);
    throw std::runtime_error("cannot create " + options.error_file + ": " + std::strerror(errno));
  }

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed: " + std::string(std::strerror(errno)));
  if (pid_ == 0) {
    // Only async-signal-safe calls from here on.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal covers only a parent that dies after the prctl call. One that died before
    // it has already been replaced as parent, and this check catches that.
    if (getppid() != parent) _exit(127);
    if (devnull >= 0) {
      dup2(devnull, STDOUT_FILENO);
      dup2(devnull, STDERR_FILENO);
    }
    // After the quiet redirection, so with both options set stderr goes to the file and only
    // stdout is dropped.
    if (error_fd >= 0) dup2(error_fd, STDERR_FILENO);
    if (options.inherited_fd >= 0) {
      const int flags = fcntl(options.inherited_fd, F_GETFD);
      // Cleared in the child alone: the parent's descriptor keeps its flag, and other children do
      // not inherit it.
      fcntl(options.inherited_fd, F_SETFD, flags & ~FD_CLOEXEC);
    }
    execve(path.c_str(), argv.data(), envp.data());
    // A failed execve does not make the constructor throw; it shows up later as exit code 127.
    _exit(127);
  }
  setpgid(pid_, pid_);  // in the parent too, so the group exists before any kill of it
  if (devnull >= 0) close(devnull);
  if (error_fd >= 0) close(error_fd);
}

Process::Process(Process&& other) noexcept
    : pid_(other.pid_), status_(other.status_), name_(std::move(other.name_)) {
  // Leaves the source with no process, so its destructor does not kill the group that now belongs
  // to the new object.
  other.pid_ = -1;
}

Process::~Process() {
  if (pid_ > 0 && !status_) kill_group();
}

// Returns true once the process has ended. WNOHANG only polls, while 0 blocks until the end. A
// stored status is returned without another waitpid, which can succeed only once per child.
bool Process::reap(int flags) {
  if (status_) return true;
  int raw = 0;
  const pid_t r = waitpid(pid_, &raw, flags);
  if (r == 0) return false;
  if (r < 0) {
    status_ = ExitStatus{false, 0};  // already reaped elsewhere: treat as gone
    return true;
  }
  status_ = WIFEXITED(raw) ? ExitStatus{true, WEXITSTATUS(raw)} : ExitStatus{false, WTERMSIG(raw)};
  return true;
}

bool Process::running() { return pid_ > 0 && !reap(WNOHANG); }

std::optional<ExitStatus> Process::wait_for_exit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!reap(WNOHANG)) {
    // Checked after the poll, so a timeout of zero still notices a process that has already ended.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return status_;
}

void Process::stop(std::chrono::milliseconds grace) {
  if (pid_ <= 0 || reap(WNOHANG)) return;
  ::kill(-pid_, SIGTERM);
  // wait_for_exit also reaps, so a process that obeys SIGTERM leaves no zombie.
  if (!wait_for_exit(grace)) kill_group();
}

void Process::kill_group() {
  if (pid_ <= 0 || reap(WNOHANG)) return;
  ::kill(-pid_, SIGKILL);
  // Blocks until the killed process is collected; SIGKILL cannot be caught or ignored.
  reap(0);
}

ExitStatus run(const SpawnOptions& options, std::chrono::milliseconds timeout) {
  Process process(options);
  const std::optional<ExitStatus> status = process.wait_for_exit(timeout);
  if (!status) {
    // The throw destroys the local Process, which kills the group, so a command that timed out
    // does not run on.
    throw std::runtime_error("'" + options.argv.front() + "' did not finish within " +
                             std::to_string(timeout.count()) + " ms");
  }
  return *status;
}

std::vector<std::string> environment_with(const std::vector<std::string>& removed,
                                          const std::vector<std::string>& added) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry; ++entry) {
    const std::string item(*entry);
    const std::string name = item.substr(0, item.find('='));
    bool drop = false;
    for (const std::string& r : removed) drop = drop || r == name;
    // A variable that is about to be added is dropped first, so its name does not appear twice
    // with the old value ahead of the new: adding "DISPLAY=:5" removes an inherited "DISPLAY=:0".
    for (const std::string& a : added) drop = drop || a.substr(0, a.find('=')) == name;
    if (!drop) result.push_back(item);
  }
  result.insert(result.end(), added.begin(), added.end());
  return result;
}

}  // namespace e2e
