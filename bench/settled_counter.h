#pragma once
// The program on the simulated platform, past its start-up animation and
// painted once: what every benchmark starts from.
#include "counter/program.h"
#include "runtime/form.h"
#include "runtime/sim/sim_backend.h"

struct SettledCounter {
  SettledCounter() {
    sim.attach(form);
    counter::start(program);
    sim.advance_to(3000);
    form.paint();
  }
  rt::sim::SimBackend sim;
  rt::Form form{sim};
  counter::Program program{form};
};
