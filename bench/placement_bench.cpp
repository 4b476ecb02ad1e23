// The cost of what runs four times a second for the life of the window (the
// status tick), and of an F8 press with its screen and task-bar queries, on
// the simulated platform.
#include <benchmark/benchmark.h>

#include "bench/settled_counter.h"
#include "counter/placement.h"
#include "counter/program.h"
#include "runtime/form.h"
#include "runtime/sim/sim_backend.h"

namespace {

// A status tick whose colour has not changed: the usual case.
void BM_StatusTick(benchmark::State& state) {
  SettledCounter c;
  uint32_t ticks = 0;
  for (auto _ : state) {
    counter::on_status_tick(c.program);
    benchmark::DoNotOptimize(c.form.paint().pixels.data());
    // The simulated platform logs every write; keep its log short.
    if (++ticks % 4096 == 0) c.sim.take_property_writes();
  }
}
BENCHMARK(BM_StatusTick);

// One F8 press, cycling through all nine placements.
void BM_NextPlacement(benchmark::State& state) {
  SettledCounter c;
  for (auto _ : state) {
    counter::next_placement(c.program);
    benchmark::DoNotOptimize(c.form.paint().pixels.data());
    state.PauseTiming();
    c.sim.take_property_writes();
    c.sim.screen_service().take_calls();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NextPlacement);

}  // namespace
