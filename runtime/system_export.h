#pragma once
// Functions of the system's libraries, found by library file and export
// name on their first use and kept for the rest of the run.
#include "runtime/backend.h"

namespace rt {

// A library file and one of its exports, as "user32.dll", "EnumDisplayDevicesA".
struct ExportName {
  const char* library;
  const char* name;
};

// The address of an exported function, which its caller casts to the
// function's own type.
using ExportAddress = void (*)();

class SystemExport {
 public:
  constexpr explicit SystemExport(ExportName name) : name_(name) {}

  // The export's address, found on the first call with `find`(library,
  // export name), which gives nullptr when the library or the export is not
  // there. An export that cannot be found is the runtime error
  // missing_export, which names the library and the export.
  template <class Finder>
  ExportAddress address(const Finder& find, Backend& backend) {
    if (!address_) {
      address_ = find(name_.library, name_.name);
      if (!address_) report_missing(backend);
    }
    return address_;
  }

 private:
  [[noreturn]] void report_missing(Backend& backend) const;

  ExportName name_;
  ExportAddress address_ = nullptr;
};

}  // namespace rt
