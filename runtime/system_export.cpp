#include "runtime/system_export.h"

#include <cstdlib>

namespace rt {

void SystemExport::report_missing(Backend& backend) const {
  backend.fatal({RuntimeError::missing_export, {name_.library, name_.name}});
  std::abort();  // a backend's fatal never returns
}

}  // namespace rt
