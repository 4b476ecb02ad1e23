#pragma once
// The failures of the form runtime. Each ends the program with a message box
// captioned kErrorCaption whose text starts with kErrorLead, and exit code -1.
#include <exception>
#include <string>
#include <string_view>

namespace rt {

enum class RuntimeError {
  load_start_window,  // the start window could not be built
  bad_unit,           // a unit that does not exist or has been destroyed
  bad_property,       // a property that the unit's kind does not have
  out_of_memory,
  index_out_of_range,  // a position or length beyond the end of a text or array
  timer_refused,       // the system gave no timer for the tick units
  unexpected,          // any other exception that reached the runtime
};

inline constexpr std::string_view kErrorCaption = "错误";
inline constexpr std::string_view kErrorLead = "运行时出错!";
inline constexpr int kErrorExitCode = -1;

// The whole message box text, UTF-8: the lead, a blank line, the reason.
std::string runtime_error_message(RuntimeError error);
// The runtime error that an exception stands for: std::bad_alloc is
// out_of_memory, std::out_of_range and std::length_error index_out_of_range,
// anything else (and no exception at all) unexpected.
RuntimeError runtime_error_for(const std::exception_ptr& exception) noexcept;

}  // namespace rt
