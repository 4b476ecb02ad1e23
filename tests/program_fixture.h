#pragma once
// The program on the simulated platform, made fresh for each test.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// HH:MM:SS with the separator in place of the colons, written out on its own
// so that tests do not take the program's time text for their expectation.
inline std::string hhmmss(int32_t s, char separator) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d%c%02d%c%02d", s / 3600, separator, s / 60 % 60, separator,
                s % 60);
  return text;
}

// Virtual-key codes of the hot keys.
inline constexpr uint32_t kF4 = 0x73, kF6 = 0x75, kF7 = 0x76, kF8 = 0x77, kF9 = 0x78, kPlus = 0xBB;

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
  // Starts the program and lets the start-up animation run to its end.
  void start_and_settle() {
    start();
    sim.advance_to(3000);
  }
  void press(uint32_t virtual_key) { sim.press_key(virtual_key); }
  // The display at a moment of virtual time.
  std::string display_at(uint64_t t) {
    sim.advance_to(t);
    return display();
  }

  rt::sim::SimBackend sim;
  rt::Form form{sim};
  counter::Program program{form};
};
