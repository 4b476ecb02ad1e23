// An exception that nothing catches ends the program at once. Replacing the
// library's verbose handler keeps its name demangler (some 45 KB) out of the
// program; every exception the program expects is caught where it arises.
#include <cstdlib>

namespace __gnu_cxx {
[[noreturn]] void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
