#include "runtime/tick_scheduler.h"

#include <algorithm>

namespace rt {

void TickScheduler::start(UnitId unit, uint32_t period_ms, uint64_t now_ms) {
  stop(unit);
  if (period_ms == 0) return;
  entries_.push_back({unit, period_ms, now_ms, now_ms + period_ms});
}

void TickScheduler::stop(UnitId unit) {
  std::erase_if(entries_, [unit](const Entry& e) { return e.unit == unit; });
}

std::optional<uint64_t> TickScheduler::next_due() const {
  std::optional<uint64_t> due;
  for (const Entry& e : entries_) {
    if (!due || e.due < *due) due = e.due;
  }
  return due;
}

std::optional<UnitId> TickScheduler::pop_due(uint64_t now_ms) {
  Entry* best = nullptr;
  for (Entry& e : entries_) {
    if (e.due > now_ms) continue;
    if (!best || e.due < best->due || (e.due == best->due && e.unit < best->unit)) best = &e;
  }
  if (!best) return std::nullopt;
  // The next tick keeps the phase of the start: the first multiple of the
  // period after now. Ticks that fell between are dropped.
  const uint64_t periods = (now_ms - best->start) / best->period + 1;
  best->due = best->start + periods * best->period;
  return best->unit;
}

}  // namespace rt
