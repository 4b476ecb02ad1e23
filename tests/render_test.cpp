// What the renderer puts on the screen, and what it repaints.
#include "tests/png_encode.h"
#include "runtime/colour.h"
#include "tests/runtime_fixture.h"

using rt::Property;
using rt::to_pixel;
namespace u = test_unit;

namespace {

// Window pixels of the test window: the box (8, 5, 16, 32) with a red
// outline and white fill; its grey picture (8, 7, 40 x 28) clipped to it.
constexpr rt::Pixel kRed = to_pixel(0x0000FF);
constexpr rt::Pixel kWhite = 0xFFFFFF;
constexpr rt::Pixel kGrey = 0x808080;

rt::Image picture_with_alphas() {
  // Red at alpha 0, 51, 255 and 128 (pixels are 0xAARRGGBB).
  rt::Image image{4, 1, {0x00FF0000u, 0x33FF0000u, 0xFFFF0000u, 0x80FF0000u}};
  return image;
}

}  // namespace

TEST_F(RuntimeTest, ShapesPicturesAndLabelsAreComposited) {
  load();
  const rt::Framebuffer& fb = sim.screen();
  ASSERT_EQ(fb.width, 200);
  ASSERT_EQ(fb.height, 42);
  EXPECT_EQ(fb.at(100, 20), kWhite);           // the frame's fill
  EXPECT_EQ(fb.at(3, 2), to_pixel(0xFF0000));  // the label
  EXPECT_EQ(fb.at(8, 5), kRed);                // box outline, drawn inside
  EXPECT_EQ(fb.at(23, 36), kRed);
  EXPECT_EQ(fb.at(15, 6), kWhite);  // box fill inside the outline
  EXPECT_EQ(fb.at(8, 7), kGrey);    // the picture covers the outline
  EXPECT_EQ(fb.at(23, 34), kGrey);
  EXPECT_EQ(fb.at(24, 20), kWhite);  // clipped to the box
  EXPECT_EQ(fb.at(15, 35), kWhite);  // below the picture: box fill
  EXPECT_EQ(fb.at(15, 36), kRed);    // and outline
}

TEST_F(RuntimeTest, PictureIsBlendedByItsAlphaAtItsOwnSize) {
  load();
  form.set_picture(u::picture, encode_png(picture_with_alphas()));
  const rt::Framebuffer& fb = sim.screen();
  // Over grey, per channel (s * a + d * (255 - a) + 127) / 255; the picture
  // box's back colour beyond the picture.
  EXPECT_EQ(fb.at(8, 7), kGrey);
  EXPECT_EQ(fb.at(9, 7), 0x996666u);
  EXPECT_EQ(fb.at(10, 7), 0xFF0000u);
  EXPECT_EQ(fb.at(11, 7), 0xC04040u);
  EXPECT_EQ(fb.at(12, 7), kGrey);
  EXPECT_EQ(fb.at(8, 8), kGrey);
  // Moving the picture box shows the picture shifted, still clipped.
  form.set(u::picture, Property::left, -2);
  EXPECT_EQ(sim.screen().at(8, 7), 0xFF0000u);
  form.set(u::picture, Property::left, 3);
  EXPECT_EQ(sim.screen().at(8, 7), kRed);  // uncovered: the box shows
  EXPECT_EQ(sim.screen().at(9, 7), kWhite);
  EXPECT_EQ(sim.screen().at(11, 7), kGrey);
}

TEST_F(RuntimeTest, UndecodablePictureLeavesTheBackColour) {
  load();
  const uint8_t garbage[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3, 4};
  form.set_picture(u::picture, encode_png(picture_with_alphas()));
  form.set_picture(u::picture, garbage);
  EXPECT_EQ(sim.screen().at(10, 7), kGrey);
  std::vector<uint8_t> truncated = encode_png(picture_with_alphas());
  truncated.resize(truncated.size() - 20);
  form.set_picture(u::picture, truncated);
  form.set_picture(u::picture, {});
  EXPECT_EQ(sim.screen().at(10, 7), kGrey);
  form.set(u::picture, Property::left, -16);
  EXPECT_EQ(form.get(u::picture, Property::left), -16);
}

TEST_F(RuntimeTest, OnlyWhatChangedIsRepainted) {
  load();
  sim.screen();
  sim.take_invalidated();
  form.set(u::picture, Property::left, -16);
  EXPECT_EQ(sim.take_invalidated(), (rt::Rect{8, 7, 16, 28}));  // the part within the box
  form.set(u::picture, Property::left, -16);
  form.set(u::dot, Property::back_colour, 0xFF0000);
  EXPECT_TRUE(sim.take_invalidated().empty());
  form.set(u::dot, Property::back_colour, rt::kDefaultColour);
  EXPECT_EQ(sim.take_invalidated(), (rt::Rect{2, 1, 4, 4}));
  EXPECT_EQ(sim.screen().at(2, 1), 0xF0F0F0u);  // the button face
}

TEST_F(RuntimeTest, AnyPositionOrSizeIsDrawnAndHitWithoutOverflow) {
  // Every 32-bit value a position or size takes, on a unit and on its
  // parent, is clipped away safely (UBSan watches the arithmetic).
  load(false);
  const int32_t values[] = {INT32_MIN, INT32_MIN + 1, -1400, -1, 0, 199, INT32_MAX - 1, INT32_MAX};
  for (const rt::UnitId unit : {u::box, u::picture, u::dot, u::frame}) {
    for (const Property property :
         {Property::left, Property::top, Property::width, Property::height}) {
      for (const int32_t value : values) {
        const int32_t before = form.get(unit, property);
        form.set(unit, property, value);
        EXPECT_EQ(form.get(unit, property), value);
        sim.screen();
        sim.left_click({12, 20});
        sim.right_click({199, 41});
        sim.wheel({0, 0}, 120);
        form.set(unit, property, before);
      }
    }
  }
  // A picture box far to the right of its box leaves the box's own face; a
  // box placed far away takes its picture with it.
  form.set(u::picture, Property::left, INT32_MAX);
  EXPECT_EQ(sim.screen().at(15, 20), kWhite);
  form.set(u::picture, Property::left, 0);
  form.set(u::box, Property::left, INT32_MIN);
  form.set(u::picture, Property::left, INT32_MAX);  // adds up to -1 in the window
  EXPECT_EQ(sim.screen().at(15, 20), kWhite);       // but the box, far away, clips it
  form.set(u::box, Property::left, 8);
  form.set(u::picture, Property::left, 0);
  EXPECT_EQ(sim.screen().at(15, 20), kGrey);
}
