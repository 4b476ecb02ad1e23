#pragma once
// A small window of the test's own on the simulated platform, whose events
// are all recorded, for the form runtime's rules on their own.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/form.h"
#include "runtime/sim/sim_backend.h"

struct RecordedEvent {
  int32_t handler;
  rt::EventRecord record;
  uint64_t at_ms;
};

class Recorder final : public rt::EventSink {
 public:
  explicit Recorder(rt::sim::SimBackend& sim) : sim_(sim) {}
  void handle(int32_t handler, const rt::EventRecord& record) override {
    events.push_back({handler, record, sim_.now()});
    if (on_event) on_event(handler, record);
  }
  std::vector<uint64_t> times_of(int32_t handler) const {
    std::vector<uint64_t> t;
    for (const RecordedEvent& e : events) {
      if (e.handler == handler) t.push_back(e.at_ms);
    }
    return t;
  }
  std::vector<RecordedEvent> events;
  std::function<void(int32_t, const rt::EventRecord&)> on_event;

 private:
  rt::sim::SimBackend& sim_;
};

// Units of the test window, by description order.
namespace test_unit {
inline constexpr rt::UnitId stopped_tick = 1;  // stored interval 0
inline constexpr rt::UnitId running_tick = 2;  // stored interval 100
inline constexpr rt::UnitId box = 3;           // ShapeBox at (8, 5), 16 x 32, with an outline
inline constexpr rt::UnitId picture = 4;       // PicBox in the box at (0, 2), 40 x 28
inline constexpr rt::UnitId dot = 5;           // Label at (2, 1), 4 x 4
inline constexpr rt::UnitId frame = 6;         // ShapeBox covering the window
}  // namespace test_unit

// Handler numbers of the test window.
namespace test_handler {
inline constexpr int32_t created = 100;
inline constexpr int32_t stopped_tick = 101;
inline constexpr int32_t running_tick = 102;
inline constexpr int32_t picture_left_up = 103;
inline constexpr int32_t picture_double_click = 104;
inline constexpr int32_t picture_right_up = 105;
inline constexpr int32_t picture_wheel = 106;
inline constexpr int32_t dot_feedback = 107;
inline constexpr int32_t picture_left_down = 108;
inline constexpr int32_t frame_left_up = 109;
}  // namespace test_handler

rt::WindowDescription test_window(bool drag_anywhere);

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() { sim.attach(form); }
  void load(bool drag_anywhere = true) { form.load(test_window(drag_anywhere), recorder); }
  std::vector<int32_t> handlers() const {
    std::vector<int32_t> h;
    for (const RecordedEvent& e : recorder.events) h.push_back(e.handler);
    return h;
  }

  rt::sim::SimBackend sim;
  rt::Form form{sim};
  Recorder recorder{sim};
};
