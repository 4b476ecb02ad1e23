#pragma once
// The failures of the form runtime. Each ends the program with a message box
// captioned kErrorCaption whose text starts with kErrorLead, and exit code -1.
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

enum class RuntimeError {
  load_start_window,  // the start window could not be built
  bad_unit,           // a unit that does not exist or has been destroyed
  bad_property,       // a property that the unit's kind does not have
  out_of_memory,
  index_out_of_range,  // a position or length beyond the end of a text or array
  timer_refused,       // the system gave no timer for the tick units
  missing_export,      // a function of a system library that cannot be found
  unexpected,          // any other exception that reached the runtime
};

inline constexpr std::string_view kErrorCaption = "错误";
inline constexpr std::string_view kErrorLead = "运行时出错!";
inline constexpr int kErrorExitCode = -1;

// A runtime error as it is reported: the error, and the names that its
// reason shows in place of its "%s" marks, in order (for missing_export the
// library file and the export).
struct RuntimeFailure {
  RuntimeFailure(RuntimeError e) : error(e) {}  // most errors name nothing
  RuntimeFailure(RuntimeError e, std::vector<std::string> shown_names)
      : error(e), names(std::move(shown_names)) {}

  RuntimeError error;
  std::vector<std::string> names;
};

// The whole message box text, UTF-8: the lead, a blank line, the reason with
// the names put in.
std::string runtime_error_message(const RuntimeFailure& failure);
// The runtime error that an exception stands for: std::bad_alloc is
// out_of_memory, std::out_of_range and std::length_error index_out_of_range,
// anything else (and no exception at all) unexpected.
RuntimeError runtime_error_for(const std::exception_ptr& exception) noexcept;

}  // namespace rt
