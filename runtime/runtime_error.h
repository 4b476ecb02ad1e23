#pragma once
// The failures of the form runtime. Each ends the program with a message box
// captioned kErrorCaption whose text starts with kErrorLead, and exit code -1.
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
  missing_export,  // a function of a system library that cannot be found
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

// The reason shown after the lead, UTF-8, with a "%s" mark for each name.
std::string_view runtime_error_reason(RuntimeError error);
// The whole message box text, UTF-8, the names put in.
std::string runtime_error_message(const RuntimeFailure& failure);

}  // namespace rt
