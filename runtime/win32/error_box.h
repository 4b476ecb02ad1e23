#pragma once
#include "runtime/runtime_error.h"

namespace rt::win32 {

// Shows the runtime-error box (an OK button and the error icon, above the
// program's own always-on-top window) until the user dismisses it, then ends
// the process with kErrorExitCode.
[[noreturn]] void report_runtime_error(const RuntimeFailure& failure);

// True from the start of report_runtime_error on: the box's modal loop still
// dispatches timer, hot-key and input messages to the program's window, and
// none of them may reach the program any more.
bool runtime_error_under_way();

}  // namespace rt::win32
