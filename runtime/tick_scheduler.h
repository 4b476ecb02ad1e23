#pragma once
// When each running tick unit is due. A unit started at time s with period p
// is due at s + k*p for k = 1, 2, ...: ticks keep their phase, so a tick that
// is handled late does not delay the next, and ticks missed entirely while
// the program was busy are dropped, not made up.
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/event.h"

namespace rt {

class TickScheduler {
 public:
  // Starts (or restarts) the unit's ticking, the first tick one period after now.
  void start(UnitId unit, uint32_t period_ms, uint64_t now_ms);
  void stop(UnitId unit);

  std::optional<uint64_t> next_due() const;
  // The unit whose tick is due at or before now, the earliest first (on a tie
  // the lower unit id); its next tick is then the first one after now.
  std::optional<UnitId> pop_due(uint64_t now_ms);

 private:
  struct Entry {
    UnitId unit;
    uint32_t period;
    uint64_t start;
    uint64_t due;
  };
  std::vector<Entry> entries_;
};

}  // namespace rt
