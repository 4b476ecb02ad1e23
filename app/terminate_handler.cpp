// An exception that nothing catches, or one that meets a function that may
// not throw, ends the program like every other failure: the runtime-error
// box, then exit code -1. Replacing the library's verbose handler also keeps
// its name demangler (some 45 KB) out of the program.
#include <exception>

#include "runtime/runtime_error.h"
#include "runtime/win32/error_box.h"

namespace __gnu_cxx {
void __verbose_terminate_handler() {
  rt::win32::report_runtime_error(rt::runtime_error_for(std::current_exception()));
}
}  // namespace __gnu_cxx
