// Binds the handler numbers of the window description to the program's
// handlers.
#include "assets/handlers.h"

#include <array>

#include "counter/counting.h"
#include "counter/hotkeys.h"
#include "counter/intro.h"
#include "counter/placement.h"
#include "counter/program.h"
#include "counter/startup.h"

namespace counter {

namespace {

using HandlerFn = void (*)(Program&, const rt::EventRecord&);

// Editing the digit cells with the mouse is not built yet.
void digit_edit_not_built(Program&, const rt::EventRecord&) {}

// Fits a handler that needs only the program to the table's signature. Fn is a template argument,
// so each handler gets a plain function of its own that can stand in a constexpr table.
template <void (*Fn)(Program&)>
void without_arguments(Program& p, const rt::EventRecord&) {
  Fn(p);
}

// The first argument is the id that on_hotkey compares with its rows.
void hotkey(Program& p, const rt::EventRecord& r) { on_hotkey(p, r.args[0], r.args[1]); }

constexpr std::array<HandlerFn, assets::handler_count> handlers = [] {
  std::array<HandlerFn, assets::handler_count> t{};
  // Must come before the entries below, which overwrite it; a number without an entry then still
  // has a function to call, not a null pointer.
  t.fill(digit_edit_not_built);
  t[assets::on_window_created] = without_arguments<on_window_created>;
  t[assets::on_mode_banner_tick] = without_arguments<on_mode_banner_tick>;
  t[assets::on_count_tick] = without_arguments<on_count_tick>;
  t[assets::on_status_tick] = without_arguments<on_status_tick>;
  t[assets::on_intro_tick] = without_arguments<on_intro_tick>;
  t[assets::on_hotkey] = hotkey;
  return t;
}();

}  // namespace

void Program::handle(int32_t handler, const rt::EventRecord& record) {
  // Other numbers are ignored. The test for negatives has to precede the cast, which would turn -1
  // into a huge index.
  if (handler >= 0 && handler < assets::handler_count) {
    handlers[static_cast<size_t>(handler)](*this, record);
  }
}

}  // namespace counter
