/*
 * Builds the `wine` command line and environment for one program and hands them to a Process,
 * which does the starting, waiting and killing. A debug log changes this program's copy of the
 * environment only, not the WineEnv.
 */
#include "e2e/harness/wine_process.h"

#include <filesystem>
#include <stdexcept>

namespace e2e {
namespace {

SpawnOptions wine_command(const WineEnv& env, const std::string& exe, std::vector<std::string> args,
                          const std::optional<WineDebugLog>& debug_log) {
  // Only a name with a slash is checked as a file; a bare one such as "notepad" is left for Wine
  // to find.
  if (exe.find('/') != std::string::npos && !std::filesystem::exists(exe)) {
    throw std::runtime_error("no such program: " + exe);
  }
  SpawnOptions options;
  options.argv = {"wine", exe};
  options.argv.insert(options.argv.end(), args.begin(), args.end());
  options.environment = env.environment();
  if (debug_log) {
    // The WineEnv already sets WINEDEBUG, so that entry goes before the new one is added.
    std::erase_if(options.environment,
                  [](const std::string& variable) { return variable.starts_with("WINEDEBUG="); });
    options.environment.push_back("WINEDEBUG=" + debug_log->channels);
    // Wine writes its debug output to stderr, so redirecting that captures the log.
    options.error_file = debug_log->file.string();
  }
  return options;
}

}  // namespace

WineProcess::WineProcess(const WineEnv& env, const std::string& exe, std::vector<std::string> args,
                         const std::optional<WineDebugLog>& debug_log)
    : process_(wine_command(env, exe, std::move(args), debug_log)) {}

std::optional<int> WineProcess::wait_for_exit(std::chrono::milliseconds timeout) {
  const std::optional<ExitStatus> status = process_.wait_for_exit(timeout);
  if (!status) return std::nullopt;
  // A signal number must not pass for an exit code: 9 from SIGKILL would look like a program
  // returning 9.
  if (!status->exited) {
    throw std::runtime_error("the Wine program was ended by " + status->describe());
  }
  return status->code;
}

}  // namespace e2e
