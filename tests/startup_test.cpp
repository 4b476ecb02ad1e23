#include "counter/startup.h"

#include "assets/roles.h"
#include "program_fixture.h"

namespace role = assets::role;
using rt::Property;

TEST_F(ProgramTest, StartShowsCreditLineCentredOnTop) {
  start();
  EXPECT_EQ(display(), "BY QUELT");
  EXPECT_EQ(sim.window_frame(), (rt::Rect{860, 519, 200, 42}));
  EXPECT_TRUE(sim.shown());
  EXPECT_TRUE(sim.topmost_before_show());
}
