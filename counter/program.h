#pragma once
// The desk counter: its five program-wide variables and the handlers that
// the form runtime calls through the window description's bindings.
#include <cstdint>

#include "runtime/event.h"
#include "runtime/form.h"

namespace counter {

struct Variables {
  int32_t count_up_mode = 0;    // 1 count-up mode, 0 count-down mode
  int32_t placement_index = 0;  // the current screen placement, 0 to 8
  int32_t count_seconds = 0;    // the value being counted, 0 to 359999
  int32_t colon_phase = 0;      // 1: the next count tick only blanks the colons
  int32_t intro_tick = 0;       // the start-up animation's step counter
};

class Program final : public rt::EventSink {
 public:
  explicit Program(rt::Form& runtime_form) : form(runtime_form) {}
  void handle(int32_t handler, const rt::EventRecord& record) override;

  rt::Form& form;
  Variables vars;
};

// The start sequence up to the message loop: the start-up routine, then the
// start window is loaded, which runs on_window_created and shows the window.
void start(Program& program);

}  // namespace counter
