// Maps the handler numbers of the window description to the program's
// handlers.
#include <array>
#include <utility>

#include "assets/handler_ids.h"
#include "counter/counting.h"
#include "counter/digit_editor.h"
#include "counter/hotkeys.h"
#include "counter/intro.h"
#include "counter/placement.h"
#include "counter/program.h"
#include "counter/startup.h"

namespace counter {

namespace {

using assets::DigitEvent;
using HandlerFn = void (*)(Program&, const rt::EventRecord&);

template <void (*Fn)(Program&)>
void without_arguments(Program& p, const rt::EventRecord&) {
  Fn(p);
}

void hotkey(Program& p, const rt::EventRecord& r) { on_hotkey(p, r.args[0], r.args[1]); }

// A digit cell's three mouse events: the left button steps its digit up, the
// right button down, the wheel by the direction of the turn (whole notches;
// none or fewer than none step down).
template <int32_t Cell, DigitEvent Event>
void digit_cell_event(Program& p, const rt::EventRecord& r) {
  int32_t step = Event == DigitEvent::right_click ? -1 : 1;
  if (Event == DigitEvent::wheel) step = r.args[0] > 0 ? 1 : -1;
  step_digit(p, Cell, step);
}

template <size_t... Slot>
constexpr void add_digit_handlers(std::array<HandlerFn, assets::handler_count>& t,
                                  std::index_sequence<Slot...>) {
  constexpr auto cell = [](size_t slot) { return assets::kDigitCells[slot / assets::kDigitEventCount]; };
  constexpr auto event = [](size_t slot) { return static_cast<DigitEvent>(slot % assets::kDigitEventCount); };
  ((t[static_cast<size_t>(assets::digit_handler(cell(Slot), event(Slot)))] =
        digit_cell_event<cell(Slot), event(Slot)>),
   ...);
}

constexpr std::array<HandlerFn, assets::handler_count> handlers = [] {
  std::array<HandlerFn, assets::handler_count> t{};
  t[assets::on_window_created] = without_arguments<on_window_created>;
  t[assets::on_mode_banner_tick] = without_arguments<on_mode_banner_tick>;
  t[assets::on_count_tick] = without_arguments<on_count_tick>;
  t[assets::on_status_tick] = without_arguments<on_status_tick>;
  t[assets::on_intro_tick] = without_arguments<on_intro_tick>;
  t[assets::on_hotkey] = hotkey;
  add_digit_handlers(t, std::make_index_sequence<assets::kDigitCells.size() *
                                                 assets::kDigitEventCount>{});
  return t;
}();

}  // namespace

void Program::handle(int32_t handler, const rt::EventRecord& record) {
  if (handler >= 0 && handler < assets::handler_count) {
    handlers[static_cast<size_t>(handler)](*this, record);
  }
}

}  // namespace counter
