#pragma once
#include <array>
#include <cstdint>

namespace rt {

// A unit's identifier: its place in the window description, 0 being the
// window itself and 1..N its units in the order of the description.
using UnitId = int32_t;
inline constexpr UnitId kWindow = 0;

// Event numbers. Mouse and key events are negative; the events of a unit's
// own kind count from 0.
namespace event {
inline constexpr int32_t created = 0;   // window
inline constexpr int32_t tick = 0;      // tick unit
inline constexpr int32_t feedback = 0;  // label, raised by the hot-key service
inline constexpr int32_t left_button_down = -1;
inline constexpr int32_t left_button_up = -2;
inline constexpr int32_t double_click = -3;
inline constexpr int32_t right_button_down = -4;
inline constexpr int32_t right_button_up = -5;
inline constexpr int32_t mouse_wheel = -12;
}  // namespace event

struct EventRecord {
  UnitId unit = kWindow;
  int32_t event = 0;
  std::array<int32_t, 5> args{};
  int32_t arg_count = 0;
};

// The program's side of event dispatch: the window description binds event
// numbers of units to handler numbers, and the form runtime calls the sink
// with the bound handler number. The runtime knows nothing of the handlers.
class EventSink {
 public:
  virtual void handle(int32_t handler, const EventRecord& record) = 0;

 protected:
  ~EventSink() = default;
};

}  // namespace rt
