// Binds the handler numbers of the window description to the program's
// handlers.
#include <array>

#include "assets/handlers.h"
#include "counter/program.h"
#include "counter/startup.h"

namespace counter {

namespace {

using HandlerFn = void (*)(Program&, const rt::EventRecord&);

void not_yet(Program&, const rt::EventRecord&) {}

constexpr std::array<HandlerFn, assets::handler_count> handlers = [] {
  std::array<HandlerFn, assets::handler_count> t{};
  t.fill(not_yet);
  t[assets::on_window_created] = [](Program& p, const rt::EventRecord&) { on_window_created(p); };
  return t;
}();

}  // namespace

void Program::handle(int32_t handler, const rt::EventRecord& record) {
  if (handler >= 0 && handler < assets::handler_count) handlers[static_cast<size_t>(handler)](*this, record);
}

}  // namespace counter
