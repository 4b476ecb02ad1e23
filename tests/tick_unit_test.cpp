// Tick units: when they tick after start, writes of interval and destruction.
#include "tests/runtime_fixture.h"

using rt::Property;
namespace u = test_unit;
namespace h = test_handler;
using Times = std::vector<uint64_t>;

TEST_F(RuntimeTest, StoredIntervalTicksFromCreationKeepingPhase) {
  load();
  sim.advance_to(450);
  EXPECT_EQ(recorder.times_of(h::running_tick), (Times{100, 200, 300, 400}));
  EXPECT_TRUE(recorder.times_of(h::stopped_tick).empty());
}

TEST_F(RuntimeTest, TicksAreDeliveredOnlyOnceTheLoopRuns) {
  // Building the window takes 250 ms after the tick unit was created: the
  // first tick comes as soon as the loop runs, the next keeps the phase.
  sim.on_show = [this] { sim.busy(250); };
  load();
  EXPECT_TRUE(recorder.times_of(h::running_tick).empty());
  sim.advance_to(450);
  EXPECT_EQ(recorder.times_of(h::running_tick), (Times{250, 300, 400}));
}

TEST_F(RuntimeTest, IntervalWrites) {
  load();
  sim.advance_to(50);
  form.set(u::stopped_tick, Property::interval, 300);  // first tick one full period later
  sim.advance_to(400);
  form.set(u::stopped_tick, Property::interval, 300);  // the same value: period not restarted
  sim.advance_to(700);
  form.set(u::stopped_tick, Property::interval, 200);  // a new value restarts the period
  sim.advance_to(1150);
  EXPECT_EQ(recorder.times_of(h::stopped_tick), (Times{350, 650, 900, 1100}));

  form.set(u::stopped_tick, Property::interval, -5);  // negative counts as 0: stopped
  EXPECT_EQ(form.get(u::stopped_tick, Property::interval), 0);
  sim.advance_to(2000);
  EXPECT_EQ(recorder.times_of(h::stopped_tick).size(), 4u);

  form.set(u::stopped_tick, Property::interval, 100);
  sim.advance_to(2150);
  form.set(u::stopped_tick, Property::interval, 0);
  sim.advance_to(3000);
  EXPECT_EQ(recorder.times_of(h::stopped_tick).back(), 2100u);
}

TEST_F(RuntimeTest, LateTickDoesNotDelayTheNextAndMissedTicksAreDropped) {
  load();
  int calls = 0;
  recorder.on_event = [&](int32_t handler, const rt::EventRecord&) {
    if (handler != h::running_tick) return;
    ++calls;
    if (calls == 1) sim.busy(30);   // handled late: 200 is still on time
    if (calls == 2) sim.busy(250);  // busy past 300 and 400: one late tick, one dropped
  };
  sim.advance_to(750);
  EXPECT_EQ(recorder.times_of(h::running_tick), (Times{100, 200, 450, 500, 600, 700}));
}

TEST_F(RuntimeTest, DestroyedTickUnitNeverTicksAgain) {
  load();
  sim.advance_to(150);
  form.destroy_unit(u::running_tick);
  sim.advance_to(1000);
  EXPECT_EQ(recorder.times_of(h::running_tick), (Times{100}));
  EXPECT_THROW(form.get(u::running_tick, Property::interval), rt::sim::Fatal);
  EXPECT_FALSE(form.next_tick_due().has_value());
}

TEST_F(RuntimeTest, TickHandlerStoppingItselfTicksOnce) {
  load();
  form.set(u::stopped_tick, Property::interval, 2000);
  recorder.on_event = [&](int32_t handler, const rt::EventRecord&) {
    if (handler == h::stopped_tick) form.set(u::stopped_tick, Property::interval, 0);
  };
  sim.advance_to(10000);
  EXPECT_EQ(recorder.times_of(h::stopped_tick), (Times{2000}));
}
