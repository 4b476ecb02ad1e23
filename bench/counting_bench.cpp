// The cost of one tick of a running count: the handler and the repaint of
// what it changed, on the simulated platform.
#include <benchmark/benchmark.h>

#include "bench/settled_counter.h"
#include "counter/counting.h"
#include "counter/display.h"
#include "counter/program.h"
#include "counter/time_value.h"
#include "runtime/form.h"
#include "runtime/sim/sim_backend.h"

namespace {

// A counting tick after a blink tick: the seconds' ones and both colons change.
void BM_CountingTick(benchmark::State& state) {
  SettledCounter c;
  int32_t seconds = 45296;
  for (auto _ : state) {
    state.PauseTiming();
    seconds = seconds == 45296 ? 45290 : 45296;
    counter::show_text(c.program, counter::time_text(seconds, " "));
    c.form.paint();
    c.program.vars.count_seconds = seconds;
    c.program.vars.colon_phase = 0;
    state.ResumeTiming();
    counter::on_count_tick(c.program);
    benchmark::DoNotOptimize(c.form.paint().pixels.data());
  }
}
BENCHMARK(BM_CountingTick);

// A blink tick: both colons turn blank.
void BM_BlinkTick(benchmark::State& state) {
  SettledCounter c;
  c.program.vars.count_seconds = 45296;
  for (auto _ : state) {
    state.PauseTiming();
    counter::show_text(c.program, counter::time_text(45296, ":"));
    c.form.paint();
    c.program.vars.colon_phase = 1;
    state.ResumeTiming();
    counter::on_count_tick(c.program);
    benchmark::DoNotOptimize(c.form.paint().pixels.data());
  }
}
BENCHMARK(BM_BlinkTick);

}  // namespace

namespace {
// Counting as it runs: blink and counting ticks in turn.
void BM_RunningTicks(benchmark::State& state) {
  SettledCounter c;
  c.program.vars.count_seconds = 45296;
  for (auto _ : state) {
    counter::on_count_tick(c.program);
    benchmark::DoNotOptimize(c.form.paint().pixels.data());
  }
}
BENCHMARK(BM_RunningTicks);
}  // namespace
