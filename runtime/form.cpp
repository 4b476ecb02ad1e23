#include "runtime/form.h"

#include <cstdlib>

namespace rt {

namespace {

// Windowless units get handles of their own, far from the window handles the
// system hands out; they only ever travel back into this runtime.
constexpr NativeHandle kUnitHandleBase = 0x7FFF0000u;

bool is_drawn_kind(UnitKind kind) { return kind != UnitKind::TickUnit && kind != UnitKind::Window; }

}  // namespace

Form::Form(Backend& backend) : backend_(backend), hotkeys_(backend) {}

// ---- loading ----

void Form::load(const WindowDescription& description, EventSink& sink) {
  sink_ = &sink;
  events_on_ = false;
  build(description);
  loaded_ = true;
  mark_dirty(tree_.absolute_rect(kWindow));
  events_on_ = true;
  raise(kWindow, event::created, {});
  if (description.window.visible) backend_.show_and_activate();
}

void Form::build(const WindowDescription& d) {
  const WindowSettings& w = d.window;
  Rect frame = w.rect;
  if (w.position_mode == PositionMode::Centred) {
    ScreenService& screen = backend_.screen_service();
    frame.left = (screen.screen_width() - frame.width) / 2;
    frame.top = (screen.screen_height() - frame.height) / 2;
  }
  if (frame.empty() || !backend_.create_window(w, frame)) fail(RuntimeError::load_start_window);
  always_on_top_ = w.always_on_top ? 1 : 0;
  if (always_on_top_) backend_.set_topmost(true);
  drag_anywhere_ = w.drag_anywhere ? 1 : 0;
  esc_closes_ = w.esc_closes;

  tree_.units.assign(d.units.size() + 1, Unit{});
  Unit& window = tree_.units[kWindow];
  window.name = w.name;
  window.rect = {0, 0, frame.width, frame.height};
  window.back_colour = w.back_colour;
  window.events = w.events;

  const uint64_t now = backend_.now_ms();
  for (size_t i = 0; i < d.units.size(); ++i) {
    const UnitDescription& s = d.units[i];
    Unit& u = tree_.units[i + 1];
    if (s.kind == UnitKind::Window) fail(RuntimeError::load_start_window);
    static_cast<UnitLook&>(u) = s;
    u.kind = s.kind;
    u.name = s.name;
    u.events = s.events;
    if (u.kind != UnitKind::TickUnit || u.interval < 0) u.interval = 0;
    if (u.interval > 0) {
      ticks_.start(static_cast<UnitId>(i + 1), static_cast<uint32_t>(u.interval), now);
    }
  }

  // Parents may come after their children in the description.
  for (size_t i = 0; i < d.units.size(); ++i) {
    const std::string_view parent = d.units[i].parent;
    UnitId found = -1;
    for (size_t j = 0; j < tree_.units.size() && found < 0; ++j) {
      if (j != i + 1 && tree_.units[j].name == parent) found = static_cast<UnitId>(j);
    }
    if (found < 0) fail(RuntimeError::load_start_window);
    tree_.units[i + 1].parent = found;
    tree_.units[found].children.push_back(static_cast<UnitId>(i + 1));
  }
  // Every chain of parents must end at the window.
  for (size_t i = 1; i < tree_.units.size(); ++i) {
    UnitId p = static_cast<UnitId>(i);
    for (size_t steps = 0; p != kWindow; ++steps) {
      if (steps > tree_.units.size()) fail(RuntimeError::load_start_window);
      p = tree_.units[p].parent;
    }
  }

  framebuffer_.resize({frame.width, frame.height});
  button_face_ = backend_.button_face();
  reschedule();
}

// ---- properties ----

const Unit& Form::unit(UnitId id) const {
  if (!tree_.valid(id)) fail(RuntimeError::bad_unit);
  return tree_.units[id];
}

Unit& Form::unit(UnitId id) {
  if (!tree_.valid(id)) fail(RuntimeError::bad_unit);
  return tree_.units[id];
}

void Form::fail(const RuntimeFailure& failure) const {
  backend_.fatal(failure);
  std::abort();  // a backend's fatal never returns
}

int32_t Form::get(UnitId id, Property property) const {
  const Unit& u = unit(id);
  const bool window = id == kWindow;
  switch (property) {
    case Property::left:
      return window ? backend_.window_frame().left : u.rect.left;
    case Property::top:
      return window ? backend_.window_frame().top : u.rect.top;
    case Property::width:
      return window ? backend_.window_frame().width : u.rect.width;
    case Property::height:
      return window ? backend_.window_frame().height : u.rect.height;
    case Property::back_colour:
      if (u.kind == UnitKind::TickUnit) break;
      return static_cast<int32_t>(u.back_colour);
    case Property::interval:
      if (u.kind != UnitKind::TickUnit) break;
      return u.interval;
    case Property::always_on_top:
      if (!window) break;
      return always_on_top_;
    case Property::drag_anywhere:
      if (!window) break;
      return drag_anywhere_;
  }
  fail(RuntimeError::bad_property);
}

void Form::set(UnitId id, Property property, int32_t value) {
  Unit& u = unit(id);
  backend_.property_written(id, property, value);
  const bool window = id == kWindow;
  switch (property) {
    case Property::left:
    case Property::top: {
      if (window) {
        const Rect frame = backend_.window_frame();
        Point at{frame.left, frame.top};
        (property == Property::left ? at.x : at.y) = value;
        backend_.move_window(at);
        return;
      }
      set_geometry(id, property == Property::left ? u.rect.left : u.rect.top, value);
      return;
    }
    case Property::width:
    case Property::height:
      if (window) break;
      set_geometry(id, property == Property::width ? u.rect.width : u.rect.height, value);
      return;
    case Property::back_colour:
      if (u.kind == UnitKind::TickUnit) break;
      if (u.back_colour == static_cast<Colour>(value)) return;
      u.back_colour = static_cast<Colour>(value);
      mark_dirty(tree_.visible_rect(id));
      return;
    case Property::interval:
      if (u.kind != UnitKind::TickUnit) break;
      set_interval(id, value);
      return;
    case Property::always_on_top:
      if (!window) break;
      always_on_top_ = value;
      backend_.set_topmost(value != 0);
      return;
    case Property::drag_anywhere:
      if (!window) break;
      drag_anywhere_ = value;
      return;
  }
  fail(RuntimeError::bad_property);
}

// Moves or resizes a unit and repaints where it was and where it is now.
void Form::set_geometry(UnitId id, int32_t& field, int32_t value) {
  if (field == value) return;
  const Rect before = tree_.visible_rect(id);
  field = value;
  if (is_drawn_kind(tree_.units[id].kind)) mark_dirty(unite(before, tree_.visible_rect(id)));
}

void Form::set_interval(UnitId id, int32_t value) {
  Unit& u = tree_.units[id];
  if (value < 0) value = 0;
  // The same value again changes nothing: a running period is not restarted.
  if (value == u.interval) return;
  u.interval = value;
  ticks_.stop(id);
  if (value > 0) ticks_.start(id, static_cast<uint32_t>(value), backend_.now_ms());
  reschedule();
}

void Form::set_picture(UnitId id, std::span<const uint8_t> image_file) {
  Unit& u = unit(id);
  if (u.kind != UnitKind::PicBox) fail(RuntimeError::bad_property);
  u.picture.reset();
  std::optional<Image> image = decode_png(image_file);
  if (image) {
    // Every write decodes; picture boxes given the same image then share
    // one copy of its pixels.
    for (const Unit& other : tree_.units) {
      if (other.picture && *other.picture == *image) {
        u.picture = other.picture;
        break;
      }
    }
    if (!u.picture) u.picture = std::make_shared<const Image>(std::move(*image));
  }
  mark_dirty(tree_.visible_rect(id));
}

void Form::destroy_unit(UnitId id) {
  Unit& u = unit(id);
  if (id == kWindow) {
    backend_.close_window();
    return;
  }
  if (u.drawn()) mark_dirty(tree_.visible_rect(id));
  // Its children go with it.
  while (!u.children.empty()) destroy_unit(u.children.front());
  ticks_.stop(id);
  tree_.detach(id);
  u.destroyed = true;
  u.picture.reset();
  reschedule();
}

NativeHandle Form::window_handle(UnitId id) const {
  unit(id);
  if (id == kWindow) return backend_.native_window();
  return kUnitHandleBase + static_cast<NativeHandle>(id);
}

// ---- events ----

void Form::raise(UnitId id, int32_t event_number, std::initializer_list<int32_t> args) {
  if (!events_on_ || !tree_.valid(id)) return;
  for (const EventBinding& b : tree_.units[id].events) {
    if (b.event != event_number) continue;
    EventRecord record;
    record.unit = id;
    record.event = event_number;
    for (int32_t a : args) {
      if (record.arg_count == static_cast<int32_t>(record.args.size())) break;
      record.args[static_cast<size_t>(record.arg_count++)] = a;
    }
    sink_->handle(b.handler, record);
    return;
  }
}

// A button event goes to the unit under the pointer with the pointer's
// position in that unit and the key state (not tracked: 0).
void Form::raise_button(Point p, int32_t event_number) {
  if (!events_on_) return;
  const UnitId id = tree_.hit_test(p);
  const Rect at = tree_.absolute_rect(id);
  raise(id, event_number, {p.x - at.left, p.y - at.top, 0});
}

void Form::deliver_due_ticks() {
  // Each running unit ticks at most once per call; ticks that fall due while
  // the handlers run come with the next wake-up, after pending input.
  const uint64_t now = backend_.now_ms();
  while (const std::optional<UnitId> id = ticks_.pop_due(now)) raise(*id, event::tick, {});
  reschedule();
}

void Form::reschedule() { backend_.schedule_wakeup(ticks_.next_due()); }

bool Form::left_press(Point p) {
  if (!events_on_) return false;
  if (drag_anywhere_ != 0) return true;
  raise_button(p, event::left_button_down);
  return false;
}

void Form::left_double_press(Point p) { raise_button(p, event::double_click); }

// Whether a release reaches a unit depends only on the press it ends, which
// the backend knows: the release of a press that moved the window never
// comes here.
void Form::left_release(Point p) { raise_button(p, event::left_button_up); }

void Form::right_press(Point p) { raise_button(p, event::right_button_down); }

void Form::right_release(Point p) { raise_button(p, event::right_button_up); }

void Form::wheel(Point p, int32_t delta) {
  // Whole notches, truncated toward zero; positive away from the user.
  if (events_on_) raise(tree_.hit_test(p), event::mouse_wheel, {delta / 120, 0});
}

void Form::escape_pressed(bool ctrl, bool shift, bool alt) {
  if (events_on_ && esc_closes_ && !ctrl && !shift && !alt) backend_.close_window();
}

void Form::hotkey_pressed(int32_t id) {
  if (!events_on_) return;
  const std::optional<NativeHandle> target = hotkeys_.target_of(id);
  if (!target) return;
  // The target is the window's own handle or a unit's token from window_handle;
  // raise ignores a unit that does not exist (any more).
  if (*target == backend_.native_window()) {
    raise(kWindow, event::feedback, {id, 0});
  } else if (*target > kUnitHandleBase && *target - kUnitHandleBase < tree_.units.size()) {
    raise(static_cast<UnitId>(*target - kUnitHandleBase), event::feedback, {id, 0});
  }
}

// ---- painting ----

void Form::mark_dirty(const Rect& area) {
  Rect a = intersect(area, {0, 0, framebuffer_.width, framebuffer_.height});
  if (a.empty()) return;
  backend_.invalidate(a);
  // A counting tick changes a few cells apart from each other: keep them
  // apart so the cells between are not repainted, merging what overlaps.
  constexpr size_t kMaxAreas = 8;
  for (size_t i = 0; i < dirty_.size();) {
    if (intersect(dirty_[i], a).empty()) {
      ++i;
      continue;
    }
    a = unite(a, dirty_[i]);
    dirty_.erase(dirty_.begin() + static_cast<std::ptrdiff_t>(i));
    i = 0;
  }
  dirty_.push_back(a);
  if (dirty_.size() > kMaxAreas) {
    Rect all;
    for (const Rect& r : dirty_) all = unite(all, r);
    dirty_.assign(1, all);
  }
}

const Framebuffer& Form::paint() {
  for (const Rect& r : dirty_) render(tree_, r, button_face_, framebuffer_);
  dirty_.clear();
  return framebuffer_;
}

}  // namespace rt
