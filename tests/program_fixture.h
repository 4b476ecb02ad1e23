#pragma once
// The program on the simulated platform, made fresh for each test.
#include <gtest/gtest.h>

#include <string>

#include "counter/display.h"
#include "counter/program.h"
#include "runtime/form.h"
#include "runtime/sim/sim_backend.h"

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() { sim.attach(form); }

  // The start sequence: the start window is built, shown, and the message
  // loop is about to run at virtual time 0.
  void start() { counter::start(program); }
  std::string display() { return counter::display_text(program); }
  int32_t get(rt::UnitId unit, rt::Property property) { return form.get(unit, property); }

  rt::sim::SimBackend sim;
  rt::Form form{sim};
  counter::Program program{form};
};
