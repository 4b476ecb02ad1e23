// Building the window, property access and the runtime's failures.
#include <exception>
#include <new>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "tests/runtime_fixture.h"

using rt::Property;
using rt::RuntimeError;
namespace u = test_unit;
namespace h = test_handler;

// The simulated platform reports a fatal error by throwing Fatal, which lets the test go on and
// look at the code. Only that type is caught; any other exception leaves the macro and fails the
// test. ADD_FAILURE is reached only if the statement returns normally.
#define EXPECT_FATAL(statement, expected)                 \
  try {                                                   \
    statement;                                            \
    ADD_FAILURE() << "no runtime error from " #statement; \
  } catch (const rt::sim::Fatal& f) {                     \
    EXPECT_EQ(f.error, expected) << #statement;           \
  }

TEST_F(RuntimeTest, CreatedRunsOnceWhileHiddenThenTheWindowShows) {
  // Starts as true so that the check below also fails if the created handler never runs.
  bool shown_in_created = true;
  recorder.on_event = [&](int32_t handler, const rt::EventRecord&) {
    if (handler == h::created) shown_in_created = sim.shown();
  };
  load();
  EXPECT_EQ(handlers(), (std::vector<int32_t>{h::created}));
  EXPECT_FALSE(shown_in_created);
  EXPECT_TRUE(sim.shown());
  // Being on top is applied before the window appears, not as a change to a window already
  // visible.
  EXPECT_TRUE(sim.topmost_before_show());
  // Centred on a 1920 x 1080 screen: (1920 - 200) / 2 = 860 and (1080 - 42) / 2 = 519.
  EXPECT_EQ(sim.window_frame(), (rt::Rect{860, 519, 200, 42}));
}

TEST_F(RuntimeTest, CentredByIntegerDivision) {
  // Has to come before load, which works out the position. Odd remainders are cut: (1365 - 200) /
  // 2 = 582.5 gives 582, and (767 - 42) / 2 = 362.5 gives 362.
  sim.screen_service().set_screen_size({1365, 767});
  load();
  EXPECT_EQ(sim.window_frame(), (rt::Rect{582, 362, 200, 42}));
}

TEST_F(RuntimeTest, EventsRaisedWhileLoadingAreDropped) {
  // Runs inside load, while the window is being created and before the created handler. Real
  // systems can deliver messages at this point too, when the form is not ready for them.
  sim.on_create_window = [this] {
    form.hotkey_pressed(rt::kFirstHotkeyId);
    form.left_release({10, 10});
    form.right_release({10, 10});
    form.wheel({10, 10}, 120);
    // The false result means that no window move may start from this press.
    EXPECT_FALSE(form.left_press({10, 10}));
    form.escape_pressed(false, false, false);
  };
  load();
  // Only created was recorded once load had returned, so the early events are discarded rather
  // than queued. The early Escape did not close the window either.
  EXPECT_EQ(handlers(), (std::vector<int32_t>{h::created}));
  EXPECT_FALSE(sim.closed());
}

TEST_F(RuntimeTest, WritesTakeEffectWhenTheyReturn) {
  load();
  form.set(u::picture, Property::left, -37);
  EXPECT_EQ(form.get(u::picture, Property::left), -37);
  form.set(u::dot, Property::back_colour, 0x123456);
  EXPECT_EQ(form.get(u::dot, Property::back_colour), 0x123456);

  // Each write moves the real window on its own and keeps the other coordinate; a negative
  // position is accepted as it is.
  form.set(rt::kWindow, Property::left, 10);
  form.set(rt::kWindow, Property::top, -20);
  EXPECT_EQ(sim.window_frame(), (rt::Rect{10, -20, 200, 42}));
  EXPECT_EQ(form.get(rt::kWindow, Property::left), 10);
  EXPECT_EQ(form.get(rt::kWindow, Property::width), 200);
  EXPECT_EQ(form.get(rt::kWindow, Property::height), 42);

  // The stored flag reads back as written, whatever the stacking.
  EXPECT_EQ(form.get(rt::kWindow, Property::always_on_top), 1);
  form.set(rt::kWindow, Property::always_on_top, 0);
  EXPECT_FALSE(sim.topmost());
  EXPECT_EQ(form.get(rt::kWindow, Property::always_on_top), 0);
  // A change of stacking must leave the window's position and size alone.
  EXPECT_EQ(sim.window_frame(), (rt::Rect{10, -20, 200, 42}));
}

// An id that names no unit and a property that the unit's kind does not have are separate errors,
// and reads and writes are both checked.
TEST_F(RuntimeTest, WrongUnitsAndPropertiesAreRuntimeErrors) {
  load();
  EXPECT_FATAL(form.get(99, Property::left), RuntimeError::bad_unit);
  EXPECT_FATAL(form.set(-1, Property::left, 0), RuntimeError::bad_unit);
  EXPECT_FATAL(form.get(u::picture, Property::interval), RuntimeError::bad_property);
  EXPECT_FATAL(form.set(u::dot, Property::drag_anywhere, 0), RuntimeError::bad_property);
  EXPECT_FATAL(form.set(u::running_tick, Property::back_colour, 0), RuntimeError::bad_property);
  EXPECT_FATAL(form.set_picture(u::dot, {}), RuntimeError::bad_property);
  // Destroying a unit takes its children along, so the picture's id stops being valid as well. A
  // second destroy of the same unit is an error, not a silent no-op.
  form.destroy_unit(u::box);  // and its picture with it
  EXPECT_FATAL(form.get(u::picture, Property::left), RuntimeError::bad_unit);
  EXPECT_FATAL(form.destroy_unit(u::box), RuntimeError::bad_unit);
}

// The failure has to surface before anything is shown; a half-loaded form never becomes visible.
TEST_F(RuntimeTest, WindowThatCannotBeCreatedFailsTheLoad) {
  sim.fail_window_creation();
  EXPECT_FATAL(load(), RuntimeError::load_start_window);
  EXPECT_FALSE(sim.shown());
}

// The full message is the lead, an empty line made of two CR LF pairs, and then the reason.
TEST(RuntimeErrorText, StartsWithTheLeadAndNamesTheReason) {
  EXPECT_EQ(rt::kErrorCaption, "错误");
  EXPECT_EQ(rt::kErrorLead, "运行时出错!");
  EXPECT_EQ(rt::kErrorExitCode, -1);
  const struct {
    RuntimeError error;
    std::string_view text;
  } cases[] = {
      {RuntimeError::load_start_window, "运行时出错!\r\n\r\n载入启动窗口失败"},
      {RuntimeError::bad_unit, "运行时出错!\r\n\r\n所引用的窗口单元不存在"},
      {RuntimeError::bad_property, "运行时出错!\r\n\r\n窗口单元不具有所引用的属性"},
      {RuntimeError::out_of_memory, "运行时出错!\r\n\r\n内存不足"},
      {RuntimeError::index_out_of_range, "运行时出错!\r\n\r\n数组下标超出范围"},
      {RuntimeError::timer_refused, "运行时出错!\r\n\r\n系统未能提供计时器"},
      {RuntimeError::unexpected, "运行时出错!\r\n\r\n意外的内部错误"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rt::runtime_error_message(c.error), c.text) << "error " << static_cast<int>(c.error);
  }
}

TEST(RuntimeErrorOfException, FollowsTheExceptionsKind) {
  // Not derived from std::exception, so only a catch-all handler can take it.
  struct NoStandardKind {};
  // Several rows are subclasses: bad_array_new_length is a bad_alloc, while out_of_range and
  // length_error are logic_errors. The specific kinds must therefore be told apart before the
  // general one, or the index errors would end up as unexpected. The null row matters because
  // std::rethrow_exception requires a non-null pointer.
  const struct {
    const char* name;
    std::exception_ptr exception;
    RuntimeError error;
  } cases[] = {
      {"bad_alloc", std::make_exception_ptr(std::bad_alloc()), RuntimeError::out_of_memory},
      {"bad_array_new_length", std::make_exception_ptr(std::bad_array_new_length()),
       RuntimeError::out_of_memory},
      {"out_of_range", std::make_exception_ptr(std::out_of_range("at")),
       RuntimeError::index_out_of_range},
      {"length_error", std::make_exception_ptr(std::length_error("reserve")),
       RuntimeError::index_out_of_range},
      {"other logic_error", std::make_exception_ptr(std::logic_error("")),
       RuntimeError::unexpected},
      {"runtime_error", std::make_exception_ptr(std::runtime_error("")), RuntimeError::unexpected},
      {"no standard kind", std::make_exception_ptr(NoStandardKind{}), RuntimeError::unexpected},
      {"int", std::make_exception_ptr(42), RuntimeError::unexpected},
      {"no exception", nullptr, RuntimeError::unexpected},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::runtime_error_for(c.exception), c.error) << c.name;

  // As the library throws it, caught where the runtime catches everything.
  try {
    // Valid indexes are 0 and 1, so at(2) throws std::out_of_range; the cast discards the unused
    // result.
    static_cast<void>(std::vector<int>(2).at(2));
    ADD_FAILURE() << "at() did not throw";
  } catch (...) {
    // std::current_exception gives the exception being handled, so it has to be called inside the
    // catch block.
    EXPECT_EQ(rt::runtime_error_for(std::current_exception()), RuntimeError::index_out_of_range);
  }
}

TEST_F(RuntimeTest, UnknownParentFailsTheLoad) {
  rt::WindowDescription d = test_window(true);
  std::vector<rt::UnitDescription> units(d.units.begin(), d.units.end());
  // Parents are given by name, and no unit has this one. The load ends with the same error as when
  // the window cannot be created.
  units[2].parent = "nowhere";
  d.units = units;
  EXPECT_FATAL(form.load(d, recorder), RuntimeError::load_start_window);
}
