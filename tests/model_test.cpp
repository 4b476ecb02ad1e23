// Random input against a small model of the counter: hot keys with and
// without modifiers, clicks, double clicks, drags, wheel turns and Esc at
// random points, and clock steps of 0 to 5000 ms. After every event the
// program must agree with the model: mode, value, colon phase, intervals,
// the eight cells, the four dots, dragging and staying on top; and its heap
// must not grow. A failing run is shrunk to a short sequence and printed
// with its seed.
//
// COUNTER_MODEL_EVENTS and COUNTER_MODEL_SEED choose the run (see
// tools/random_test.sh); by default 100000 events from a fixed seed.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "assets/roles.h"
#include "counter/display.h"
#include "counter/program.h"
#include "runtime/form.h"
#include "runtime/sim/sim_backend.h"
#include "tests/heap_in_use.h"
#include "tests/program_fixture.h"

namespace role = assets::role;
using rt::Property;

namespace {

// ---- the events ----

enum class Kind { key, escape, left_click, double_click, right_click, wheel, drag, wait };

struct Event {
  Kind kind = Kind::wait;
  uint32_t key = 0;        // key: virtual-key code
  uint32_t modifiers = 0;  // key, escape: Ctrl 1, Shift 2, Alt 4
  rt::Point at;            // mouse: window pixels
  rt::Point to;            // drag: where the pointer is released
  int32_t delta = 0;       // wheel
  uint64_t ms = 0;         // wait
};

std::string describe(const Event& e) {
  std::ostringstream out;
  const auto point = [](rt::Point p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  };
  switch (e.kind) {
    case Kind::key:
      out << "key 0x" << std::hex << e.key << std::dec << " modifiers " << e.modifiers;
      break;
    case Kind::escape:
      out << "Esc modifiers " << e.modifiers;
      break;
    case Kind::left_click:
      out << "left click " << point(e.at);
      break;
    case Kind::double_click:
      out << "double click " << point(e.at);
      break;
    case Kind::right_click:
      out << "right click " << point(e.at);
      break;
    case Kind::wheel:
      out << "wheel " << e.delta << " " << point(e.at);
      break;
    case Kind::drag:
      out << "drag " << point(e.at) << " to " << point(e.to);
      break;
    case Kind::wait:
      out << "wait " << e.ms << " ms";
      break;
  }
  return out.str();
}

std::vector<Event> random_events(uint32_t seed, size_t count) {
  std::mt19937 rng(seed);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const uint32_t keys[] = {kF9, kF8, kF7, kF6, kF4, kPlus, 0x74 /* F5: not a hot key */};
  // Mouse events land on the cells most of the time, anywhere else sometimes.
  const auto point = [&] {
    if (pick(0, 3) == 0) return rt::Point{pick(0, 199), pick(0, 41)};
    return rt::Point{8 + 24 * pick(0, 7) + pick(0, 15), pick(5, 36)};
  };
  std::vector<Event> events;
  events.reserve(count);
  while (events.size() < count) {
    Event e;
    const int roll = pick(0, 999);
    if (roll < 300) {
      e.kind = Kind::wait;
      e.ms = static_cast<uint64_t>(pick(0, 9) == 0 ? pick(0, 5000) : pick(0, 700));
    } else if (roll < 550) {
      e.kind = Kind::key;
      e.key = keys[pick(0, 6)];
      e.modifiers = pick(0, 4) == 0 ? static_cast<uint32_t>(pick(1, 7)) : 0;
    } else if (roll < 554) {
      e.kind = Kind::escape;
      e.modifiers = pick(0, 1) == 0 ? 0 : static_cast<uint32_t>(pick(1, 7));
      if (e.modifiers == 0 && pick(0, 3) != 0) e.modifiers = 1;  // a close now and then
    } else if (roll < 700) {
      e.kind = Kind::right_click;
      e.at = point();
    } else if (roll < 830) {
      e.kind = Kind::wheel;
      e.at = point();
      e.delta = pick(-400, 400);
    } else if (roll < 910) {
      e.kind = Kind::left_click;
      e.at = point();
    } else if (roll < 960) {
      e.kind = Kind::double_click;
      e.at = point();
    } else {
      e.kind = Kind::drag;
      e.at = point();
      e.to = point();
    }
    events.push_back(e);
  }
  return events;
}

// ---- the model ----

constexpr int32_t kMax = 359999;

constexpr rt::Colour kRed = 0x0000FF, kGreen = 0x00FF00, kBlack = 0x000000, kPink = 0xFFA8FF;
constexpr rt::Colour kViolet = 0xFF0090, kYellow = 0x00FFFF;
constexpr rt::Colour kPlacementColours[9] = {0xFF0000, 0x0000FF, 0x000000, 0x00FFFF, 0x000000,
                                             0xFF0090, 0x000000, 0x00FF00, 0x000000};

// The display after each value of the animation's step counter, 1 to 16.
const char* const kIntroFrames[17] = {
    nullptr,    "IVELNOXA", "INELNOXA", "INILNOXA", "INITNOXA", "INIT OXA",
    "INIT  XA", "INIT   A", "INIT    ", "INIT    ", "INIT :  ", "INIT :O ",
    "INIT :OK", "INIT :OK", "INIT :OK", "INIT :OK", "F6 START"};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A pair of cells read as a number: a leading blank skipped, then digits.
int32_t pair_value(char a, char b) {
  if (a == ' ') return is_digit(b) ? b - '0' : 0;
  if (!is_digit(a)) return 0;
  return is_digit(b) ? (a - '0') * 10 + (b - '0') : a - '0';
}

struct Model {
  // What the program holds.
  bool count_up = true;
  int32_t value = 0;
  int32_t colon_phase = 0;
  int32_t intro_tick = -5;
  int32_t placement = 0;
  bool on_top = true;
  std::string display = "BY QUELT";
  rt::Colour running_dot = kRed, mode_dot = kGreen, on_top_dot = kViolet;
  rt::Point window{860, 519};
  bool closed = false;
  // When each tick unit ticks next; nothing while it is stopped.
  uint64_t now = 0;
  std::optional<uint64_t> banner_due, count_due;
  uint64_t status_due = 250;
  std::optional<uint64_t> intro_due = 100;

  bool running() const { return count_due.has_value(); }

  void show(std::string text) {
    text.resize(8, ' ');
    display = text;
  }

  // Ticks due by `t`, in time order; at the same moment in the order of the
  // units in the window (banner, count, status, intro).
  void advance_to(uint64_t t) {
    for (;;) {
      std::optional<uint64_t> next;
      for (const std::optional<uint64_t>& due :
           {banner_due, count_due, std::optional<uint64_t>(status_due), intro_due})
        if (due && *due <= t && (!next || *due < *next)) next = due;
      if (!next) break;
      now = *next;
      if (banner_due == now) banner_tick();
      if (count_due == now) count_tick();
      if (status_due == now) status_tick();
      if (intro_due == now) intro_step();
    }
    now = t;
  }

  void banner_tick() {
    show("00:00:00");
    banner_due.reset();
  }
  void count_tick() {
    *count_due += 500;
    if (colon_phase != 0) {
      colon_phase = 0;
      show(hhmmss(value, ' '));
      return;
    }
    colon_phase = 1;
    value = std::clamp(value + (count_up ? 1 : -1), 0, kMax);
    show(hhmmss(value, ':'));
  }
  void status_tick() {
    status_due += 250;
    on_top_dot = on_top ? kViolet : kYellow;
  }
  void intro_step() {
    *intro_due += 100;
    ++intro_tick;
    if (intro_tick >= 1 && intro_tick <= 16) show(kIntroFrames[intro_tick]);
    if (intro_tick == 16) intro_due.reset();
  }

  void key(uint32_t vk) {
    if (vk == kF9) on_top = !on_top;
    if (vk == kF8) next_placement();
    if (vk == kF7) {
      show("00:00:00");
      value = 0;
      colon_phase = 1;
      count_due.reset();
      running_dot = kRed;
    }
    if (vk == kF6) {
      if (!running()) {
        if (!count_up) {
          value = pair_value(display[0], display[1]) * 3600 +
                  pair_value(display[3], display[4]) * 60 + pair_value(display[6], display[7]);
        }
        count_due = now + 500;
        running_dot = kGreen;
      } else {
        count_due.reset();
        show(hhmmss(value, ':'));
        running_dot = kBlack;
      }
    }
    if (vk == kF4) {
      count_up = !count_up;
      value = 0;
      show(count_up ? "MOD : P " : "MOD : D ");
      mode_dot = count_up ? kGreen : kPink;
      count_due.reset();
      if (!banner_due) banner_due = now + 2000;
    }
  }

  // The placements on the simulated 1920 x 1080 screen with its task bar's
  // top at 1040: the line sh / 2 - tb lies at 540 - 40.
  void next_placement() {
    placement = (placement + 1) % 9;
    const int32_t centre_x = 860, right = 1720, line = 500;
    const rt::Point places[9] = {{centre_x, 519}, {0, 0},          {centre_x, 0},
                                 {right, 0},      {right, line - 21}, {right, line},
                                 {centre_x, line}, {0, line},         {0, line - 21}};
    window = places[placement];
  }

  // The digit cell under a point of the window: 1 to 8 over a picture's
  // rows, 0 elsewhere; colon cells count as cells without digits.
  static int cell_at(rt::Point p) {
    if (p.y < 7 || p.y > 34 || p.x < 8) return 0;
    const int n = (p.x - 8) / 24 + 1;
    if (n > 8 || (p.x - 8) % 24 >= 16 || n == 3 || n == 6) return 0;
    return n;
  }

  void step(int cell, int direction) {
    if (cell == 0 || count_up || running()) return;
    const std::string digits = cell == 4 || cell == 7 ? "012345" : "0123456789";
    char& c = display[static_cast<size_t>(cell - 1)];
    const size_t i = digits.find(c);
    if (i == std::string::npos) {
      c = '0';
    } else {
      const size_t n = digits.size();
      c = digits[(i + n + static_cast<size_t>(direction + static_cast<int>(n))) % n];
    }
  }

  void apply(const Event& e) {
    if (closed) return;
    const bool dragging = placement == 0;
    switch (e.kind) {
      case Kind::key:
        if (e.modifiers == 0) key(e.key);
        break;
      case Kind::escape:
        closed = e.modifiers == 0;
        break;
      case Kind::left_click:
        if (!dragging) step(cell_at(e.at), 1);
        break;
      case Kind::double_click:
        if (!dragging) step(cell_at(e.at), 1);
        step(cell_at(e.at), 1);
        break;
      case Kind::right_click:
        step(cell_at(e.at), -1);
        break;
      case Kind::wheel:
        step(cell_at(e.at), e.delta / 120 > 0 ? 1 : -1);
        break;
      case Kind::drag:
        if (dragging) {
          window.x += e.to.x - e.at.x;
          window.y += e.to.y - e.at.y;
        } else {
          step(cell_at(e.to), 1);
        }
        break;
      case Kind::wait:
        advance_to(now + e.ms);
        break;
    }
  }
};

// ---- the program under test ----

struct World {
  World() {
    sim.attach(form);
    counter::start(program);
  }
  void apply(const Event& e) {
    switch (e.kind) {
      case Kind::key:
        sim.press_key(e.key, e.modifiers);
        break;
      case Kind::escape:
        sim.press_escape((e.modifiers & 1) != 0, (e.modifiers & 2) != 0, (e.modifiers & 4) != 0);
        break;
      case Kind::left_click:
        sim.left_click(e.at);
        break;
      case Kind::double_click:
        sim.left_double_click(e.at);
        break;
      case Kind::right_click:
        sim.right_click(e.at);
        break;
      case Kind::wheel:
        sim.wheel(e.at, e.delta);
        break;
      case Kind::drag:
        sim.left_drag(e.at, e.to);
        break;
      case Kind::wait:
        sim.advance(e.ms);
        break;
    }
  }

  rt::sim::SimBackend sim;
  rt::Form form{sim};
  counter::Program program{form};
};

// What differs between the program and the model, or nothing.
std::optional<std::string> difference(World& w, const Model& m) {
  std::ostringstream out;
  const auto colour = [&](rt::UnitId dot) {
    return static_cast<rt::Colour>(w.form.get(dot, Property::back_colour));
  };
  const auto check = [&](bool same, const std::string& what, auto program, auto model) {
    if (!same) out << what << ": program " << program << ", model " << model << "; ";
  };
  check(w.sim.closed() == m.closed, "closed", w.sim.closed(), m.closed);
  if (m.closed) return out.str().empty() ? std::nullopt : std::optional(out.str());
  const counter::Variables& v = w.program.vars;
  check(v.count_up_mode == (m.count_up ? 1 : 0), "count_up_mode", v.count_up_mode, m.count_up);
  check(v.count_seconds == m.value, "count_seconds", v.count_seconds, m.value);
  check(v.count_seconds >= 0 && v.count_seconds <= kMax, "value in range", v.count_seconds, kMax);
  check(v.colon_phase == m.colon_phase, "colon_phase", v.colon_phase, m.colon_phase);
  check(v.placement_index == m.placement, "placement_index", v.placement_index, m.placement);
  const int32_t count_interval = w.form.get(role::count_tick_unit, Property::interval);
  check(count_interval == (m.running() ? 500 : 0), "count interval", count_interval, m.running());
  const int32_t banner_interval = w.form.get(role::mode_banner_tick_unit, Property::interval);
  check(banner_interval == (m.banner_due ? 2000 : 0), "banner interval", banner_interval,
        m.banner_due.has_value());
  const std::string shown = counter::display_text(w.program);
  check(shown == m.display, "display", "\"" + shown + "\"", "\"" + m.display + "\"");
  check(colour(role::dot_running) == m.running_dot, "running dot", colour(role::dot_running),
        m.running_dot);
  check(colour(role::dot_mode) == m.mode_dot, "mode dot", colour(role::dot_mode), m.mode_dot);
  check(colour(role::dot_placement) == kPlacementColours[m.placement], "placement dot",
        colour(role::dot_placement), kPlacementColours[m.placement]);
  check(colour(role::dot_topmost) == m.on_top_dot, "on-top dot", colour(role::dot_topmost),
        m.on_top_dot);
  const int32_t drag = w.form.get(role::main_window, Property::drag_anywhere);
  check(drag == (m.placement == 0 ? 1 : 0), "drag_anywhere", drag, m.placement);
  const int32_t on_top = w.form.get(role::main_window, Property::always_on_top);
  check(on_top == (m.on_top ? 1 : 0), "always_on_top", on_top, m.on_top);
  check(w.sim.topmost() == m.on_top, "stacking", w.sim.topmost(), m.on_top);
  const rt::Rect frame = w.sim.window_frame();
  check(frame.left == m.window.x && frame.top == m.window.y, "window position",
        std::to_string(frame.left) + "," + std::to_string(frame.top),
        std::to_string(m.window.x) + "," + std::to_string(m.window.y));
  if (out.str().empty()) return std::nullopt;
  return out.str();
}

struct Failure {
  size_t event;  // index of the event after which the program and model differ
  std::string difference;
};

// Runs the events from a fresh start; a plain Esc closes the program, and the
// next event starts a new one.
std::optional<Failure> run(const std::vector<Event>& events, size_t heap_check_from = SIZE_MAX) {
  auto world = std::make_unique<World>();
  Model model;
  size_t heap_at_start = 0;
  for (size_t i = 0; i < events.size(); ++i) {
    if (model.closed) {
      world = std::make_unique<World>();
      model = Model{};
    }
    world->apply(events[i]);
    model.apply(events[i]);
    // The simulated platform's logs are the test's, not the program's memory.
    world->sim.take_property_writes();
    world->sim.screen_service().take_calls();
    if (std::optional<std::string> d = difference(*world, model)) return Failure{i, *d};
    if (i == heap_check_from) heap_at_start = heap_in_use();
  }
  if (heap_check_from < events.size()) {
    const size_t heap_at_end = heap_in_use();
    // Room for allocator noise; a leak per event would be far beyond it.
    if (heap_at_end > heap_at_start + 64 * 1024) {
      return Failure{events.size() - 1, "the heap grew from " + std::to_string(heap_at_start) +
                                            " to " + std::to_string(heap_at_end) + " bytes"};
    }
  }
  return std::nullopt;
}

// The shortest sequence found that still fails, by removing ever smaller
// runs of events while the failure stays.
std::vector<Event> shrink(std::vector<Event> events) {
  for (size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2) {
    for (size_t start = 0; start + chunk <= events.size();) {
      std::vector<Event> fewer = events;
      fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(start),
                  fewer.begin() + static_cast<std::ptrdiff_t>(start + chunk));
      if (run(fewer)) {
        events = std::move(fewer);
      } else {
        start += chunk;
      }
    }
  }
  return events;
}

size_t from_environment(const char* name, size_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? static_cast<size_t>(std::strtoull(text, nullptr, 10)) : fallback;
}

}  // namespace

TEST(ModelBasedRandom, ProgramFollowsTheModelAfterEveryEvent) {
  const size_t count = from_environment("COUNTER_MODEL_EVENTS", 100000);
  const uint32_t seed = static_cast<uint32_t>(from_environment("COUNTER_MODEL_SEED", 20261219));
  const std::vector<Event> events = random_events(seed, count);
  const std::optional<Failure> failure = run(events, std::min<size_t>(1000, count / 2));
  if (!failure) return;
  std::vector<Event> failing(events.begin(),
                             events.begin() + static_cast<std::ptrdiff_t>(failure->event + 1));
  if (failure->difference.rfind("the heap", 0) != 0) failing = shrink(failing);
  std::ostringstream steps;
  for (const Event& e : failing) steps << "\n  " << describe(e);
  const std::optional<Failure> shrunk = run(failing);
  ADD_FAILURE() << "seed " << seed << ", after event " << failure->event << ": "
                << failure->difference << "\nshrunk to " << failing.size() << " events ("
                << (shrunk ? shrunk->difference : failure->difference) << "):" << steps.str();
}
