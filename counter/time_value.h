#pragma once
// The time value: seconds from 0 to 359999 (99:59:59) and its HH:MM:SS form.
#include <cstdint>
#include <string_view>

#include "counter/program.h"
#include "runtime/text.h"

namespace counter {

inline constexpr int32_t kMaxSeconds = 359999;

// Eight characters HH, separator, MM, separator, SS, each field two digits.
rt::Text time_text(int32_t seconds, std::string_view separator);
// The time the six digit cells show; the colon cells are not read.
int32_t displayed_seconds(Program& program);

}  // namespace counter
