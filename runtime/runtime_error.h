#pragma once
// The failures of the form runtime. Each ends the program with a message box
// captioned kErrorCaption whose text starts with kErrorLead, and exit code -1.
#include <string>
#include <string_view>

namespace rt {

enum class RuntimeError {
  load_start_window,  // the start window could not be built
  bad_unit,           // a unit that does not exist or has been destroyed
  bad_property,       // a property that the unit's kind does not have
  out_of_memory,
};

inline constexpr std::string_view kErrorCaption = "错误";
inline constexpr std::string_view kErrorLead = "运行时出错!";
inline constexpr int kErrorExitCode = -1;

// The reason shown after the lead, UTF-8.
std::string_view runtime_error_reason(RuntimeError error);
// The whole message box text, UTF-8.
std::string runtime_error_message(RuntimeError error);

}  // namespace rt
