/*
 * Reduces a Wine debug log to a set of calls with the names they were given. Each line is split
 * into process, call and arguments, then the quoted names are picked out and changing GUIDs
 * replaced. Lines that are no traces, come from another process or name nothing are skipped. Being
 * a set, the result keeps neither the order nor the number of calls.
 */
#include "e2e/harness/wine_trace.h"

#include <fstream>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string_view>

namespace e2e {
namespace {

// "0020:0024:trace:reg:NtOpenKeyEx ((nil),L"Software",...)" with +pid: the
// process, the thread, the class, the channel, the function, the rest.
struct TraceLine {
  // These views point into the parsed line and are valid only until it changes.
  std::string_view process;
  std::string_view call;  // "reg:NtOpenKeyEx"
  std::string_view rest;
};

std::optional<TraceLine> parse_trace_line(std::string_view line) {
  const size_t process_end = line.find(':');
  const size_t thread_end = line.find(':', process_end + 1);
  if (process_end == std::string_view::npos || thread_end == std::string_view::npos) return {};
  constexpr std::string_view kTrace = "trace:";
  if (line.substr(thread_end + 1, kTrace.size()) != kTrace) return {};
  const size_t call_start = thread_end + 1 + kTrace.size();
  const size_t call_end = line.find(' ', call_start);
  if (call_end == std::string_view::npos) return {};
  return TraceLine{line.substr(0, process_end), line.substr(call_start, call_end - call_start),
                   line.substr(call_end + 1)};
}

// The quoted strings of a trace ("..." or L"...", with \-escapes), joined by
// blanks, and what a file was opened for: "access=80100000 disp=1".
std::string quoted_names(std::string_view rest) {
  std::string names;
  size_t i = 0;
  while ((i = rest.find('"', i)) != std::string_view::npos) {
    // An L directly before the quote is kept as part of the name.
    const size_t start = i > 0 && rest[i - 1] == 'L' ? i - 1 : i;
    // Skipping the character after a backslash keeps an escaped quote from ending the name: "a\"b"
    // is read as one. In a cut-off line i can pass the end, hence the std::min below.
    for (++i; i < rest.size() && rest[i] != '"'; ++i)
      if (rest[i] == '\\') ++i;
    if (!names.empty()) names += ' ';
    names += rest.substr(start, std::min(i + 1, rest.size()) - start);
    ++i;
  }
  if (names.empty()) return names;
  for (const std::string_view field : {" access=", " disp="}) {
    const size_t at = rest.find(field);
    if (at == std::string_view::npos) continue;
    // The search starts after the field's own leading blank. When the field is the last on the
    // line, the length is too large and substr stops at the end.
    names += rest.substr(at, rest.find(' ', at + 1) - at);
  }
  return names;
}

}  // namespace

std::set<std::string> traced_names(const std::filesystem::path& log) {
  std::ifstream in(log);
  if (!in) throw std::runtime_error("cannot read the Wine trace " + log.string());
  const std::regex guid(
      "\\{[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-"
      "[0-9a-fA-F]{12}\\}");
  std::set<std::string> entries;
  std::string first_process;
  std::string line;
  while (std::getline(in, line)) {
    const std::optional<TraceLine> trace = parse_trace_line(line);
    if (!trace) continue;
    // Copied into a string, because the view would dangle when getline refills the line.
    if (first_process.empty()) first_process = trace->process;
    if (trace->process != first_process) continue;
    const std::string names = quoted_names(trace->rest);
    if (names.empty()) continue;
    entries.insert(std::string(trace->call) + " " + std::regex_replace(names, guid, "{GUID}"));
  }
  return entries;
}

}  // namespace e2e
