// Mouse, Esc and hot keys reaching the units.
#include "tests/runtime_fixture.h"

using rt::Property;
namespace u = test_unit;
namespace h = test_handler;
using Handlers = std::vector<int32_t>;

// The picture's corner is at window (8, 7), so this point is (4, 13) in the picture's own
// coordinates.
constexpr rt::Point kOnPicture{12, 20};  // inside the box, on its picture
constexpr rt::Point kOnFrame{100, 20};

TEST_F(RuntimeTest, PlainLeftPressMovesTheWindowAndReachesNoUnit) {
  load(true);
  sim.left_drag(kOnPicture, {kOnPicture.x + 30, kOnPicture.y - 7});
  sim.left_click(kOnFrame);
  // The drag offset is added to the start position: 860 + 30 = 890 and 519 - 7 = 512. The click on
  // the frame then adds nothing, since it presses and releases at one point.
  EXPECT_EQ(sim.window_frame(), (rt::Rect{890, 512, 200, 42}));
  EXPECT_TRUE(recorder.events.size() == 1);  // created only
}

TEST_F(RuntimeTest, DoubleClickCompletingPressReachesTheUnitWhileDragging) {
  load(true);
  sim.left_double_click(kOnPicture);
  // The first press and its release go to the window move, so neither is recorded. The second
  // press arrives as a double click, and its release follows as an ordinary one.
  EXPECT_EQ(handlers(), (Handlers{h::created, h::picture_double_click, h::picture_left_up}));
  EXPECT_EQ(sim.window_frame(), (rt::Rect{860, 519, 200, 42}));
}

TEST_F(RuntimeTest, WithoutDraggingPressesAndReleasesReachTheUnits) {
  load(true);
  form.set(rt::kWindow, Property::drag_anywhere, 0);
  sim.left_click(kOnPicture);
  sim.left_click(kOnFrame);
  sim.left_double_click(kOnPicture);
  // A double click arrives as down, up, double click, up: its second press replaces a second
  // left_down. The frame's press leaves no entry, only its release does.
  EXPECT_EQ(handlers(), (Handlers{h::created, h::picture_left_down, h::picture_left_up,
                                  h::frame_left_up, h::picture_left_down, h::picture_left_up,
                                  h::picture_double_click, h::picture_left_up}));
  EXPECT_EQ(sim.window_frame(), (rt::Rect{860, 519, 200, 42}));
  // Coordinates are the unit's own: the picture lies at (8, 7).
  const rt::EventRecord& up = recorder.events[2].record;
  EXPECT_EQ(up.unit, u::picture);
  // The unit's corner is taken off the window point: 12 - 8 = 4, and 20 - 7 = 13 below. Entry 2 is
  // the first release, after created and left_down.
  EXPECT_EQ(up.args[0], 4);
  EXPECT_EQ(up.args[1], 13);
}

TEST_F(RuntimeTest, RightButtonReachesTheUnitInEitherMode) {
  for (bool drag : {true, false}) {
    recorder.events.clear();
    // Each mode gets its own backend, form and recorder, so the second round starts from a freshly
    // loaded window and not from the state the first one left.
    rt::sim::SimBackend other;
    rt::Form f(other);
    other.attach(f);
    Recorder r(other);
    f.load(test_window(drag), r);
    other.right_click(kOnPicture);
    ASSERT_EQ(r.events.size(), 2u) << drag;
    EXPECT_EQ(r.events[1].handler, h::picture_right_up);
  }
}

TEST_F(RuntimeTest, WheelGivesWholeNotchesToTheUnitUnderThePointer) {
  load();
  // Each delta is divided by 120 with the fraction dropped toward zero, so 119 gives 0 and -239
  // gives -1. A turn below one notch still calls the handler, with 0.
  const std::vector<std::pair<int32_t, int32_t>> cases = {
      {120, 1}, {240, 2}, {-120, -1}, {-360, -3}, {60, 0}, {-60, 0}, {119, 0}, {-239, -1}};
  for (const auto& [delta, notches] : cases) {
    // In the first round this also drops the created event from loading.
    recorder.events.clear();
    sim.wheel(kOnPicture, delta);
    ASSERT_EQ(handlers(), (Handlers{h::picture_wheel})) << delta;
    EXPECT_EQ(recorder.events[0].record.args[0], notches) << delta;
  }
  recorder.events.clear();
  sim.wheel(kOnFrame, 120);  // the frame has no wheel handler
  sim.wheel({12, 5}, 120);   // on the box's edge above the picture
  EXPECT_TRUE(recorder.events.empty());
}

TEST_F(RuntimeTest, EscWithoutModifiersClosesTheWindow) {
  load();
  struct Case {
    bool ctrl, shift, alt;
  };
  for (const Case& c : {Case{true, false, false}, Case{false, true, false},
                        Case{false, false, true}, Case{true, true, true}}) {
    sim.press_escape(c.ctrl, c.shift, c.alt);
    EXPECT_FALSE(sim.closed()) << c.ctrl << c.shift << c.alt;
  }
  sim.press_escape();
  EXPECT_TRUE(sim.closed());
}

TEST_F(RuntimeTest, HotkeyIdsCountCallsAndPressesReachTheTarget) {
  load();
  // The key must be taken before the registrations below, or the second one would succeed.
  sim.hold_key_elsewhere(0x75);
  rt::HotkeyService& keys = form.hotkeys();
  const rt::NativeHandle owner = form.window_handle(rt::kWindow);
  const rt::NativeHandle target = form.window_handle(u::dot);
  // Ids start at 33001 and go up with each of the first three calls, even the refused one, so an
  // id is not a count of working keys.
  EXPECT_EQ(keys.register_hotkey(owner, target, 0, 0x78), 33001);
  EXPECT_EQ(keys.register_hotkey(owner, target, 0, 0x75), 0);  // refused, 33002 used up
  EXPECT_EQ(keys.register_hotkey(owner, target, 0, 0x76), 33003);
  EXPECT_EQ(keys.register_hotkey(0, target, 0, 0x77), 0);  // no such owner window

  sim.press_key(0x76);
  sim.press_key(0x75);  // held by the other program
  sim.press_key(0x78);
  ASSERT_EQ(handlers(), (Handlers{h::created, h::dot_feedback, h::dot_feedback}));
  EXPECT_EQ(recorder.events[1].record.args[0], 33003);
  EXPECT_EQ(recorder.events[1].record.args[1], 0);
  EXPECT_EQ(recorder.events[2].record.args[0], 33001);
  // Neither a refused id nor one that was never given out reaches a unit, so the log stays at
  // created plus two presses.
  form.hotkey_pressed(33002);
  form.hotkey_pressed(12345);
  EXPECT_EQ(recorder.events.size(), 3u);
}

TEST_F(RuntimeTest, ReleaseReachesTheUnitWhateverAnEarlierPressDid) {
  // A release belongs to the press it ends: after a drag whose release the
  // move took, the release of a press that began off the window arrives.
  load(true);
  sim.left_drag(kOnPicture, {kOnPicture.x + 30, kOnPicture.y});
  sim.left_release_only(kOnPicture);
  EXPECT_EQ(handlers(), (Handlers{h::created, h::picture_left_up}));
}
