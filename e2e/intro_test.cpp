// The start-up animation as the screen shows it: every frame in order,
// nothing in between, on time, and then the prompt for good.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "e2e/counter_display.h"
#include "e2e/counter_fixture.h"
#include "e2e/reference_images.h"

namespace e2e {
namespace {

using IntroTest = CounterTest;

constexpr double kFirstFrameMs = 600;  // the credit line's time on the display
constexpr double kPromptMs = 2100;
// How long the display is watched after mapping: past the prompt by more
// than a second, so that a later change would show.
constexpr auto kWatch = 3500ms;

TEST_F(IntroTest, ShowsEveryFrameInOrderOnTimeThenStaysOnThePrompt) {
  const std::vector<Image> frames = start_timeline(3000);
  ASSERT_EQ(frames.size(), kIntroDisplays.size()) << "the reference timeline";

  start_counter();
  const Clock::time_point mapped = Clock::now();
  const DisplayWatch watch(x, window.frame, display_reader);
  std::vector<Reading> seen = watch.follow(kWatch, {}, 0ms);

  // Until Wine has put the first frame on the screen, the window shows the
  // desktop beneath it.
  size_t first_painted = 0;
  while (first_painted < seen.size() && unpainted(seen[first_painted].image, kDesktopColour))
    ++first_painted;
  seen.erase(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(first_painted));
  ASSERT_FALSE(seen.empty()) << "the window was never painted";

  // Exactly the program's frames, each one pixel for pixel as the reference
  // renderer paints it: no other picture in between, none after the prompt.
  EXPECT_EQ(texts(seen), kIntroDisplays) << describe(seen, mapped);
  for (size_t i = 0; i < std::min(seen.size(), frames.size()); ++i) {
    EXPECT_TRUE(same_image(seen[i].image, frames[i], "frame_" + std::to_string(i)))
        << "\"" << seen[i].text << "\"";
  }
  ASSERT_EQ(seen.size(), kIntroDisplays.size());

  const double painted_ms = ms_between(mapped, seen.front().at);
  const double first_frame_ms = ms_between(mapped, seen[1].at);
  const double prompt_ms = ms_between(mapped, seen.back().at);
  RecordProperty("first_paint_ms", static_cast<int>(painted_ms));
  RecordProperty("first_frame_ms", static_cast<int>(first_frame_ms));
  RecordProperty("prompt_ms", static_cast<int>(prompt_ms));
  EXPECT_NEAR(first_frame_ms, kFirstFrameMs, kTimingToleranceMs)
      << "\"IVELNOXA\" after mapping" << describe(seen, mapped);
  EXPECT_NEAR(prompt_ms, kPromptMs, kTimingToleranceMs)
      << "\"F6 START\" after mapping" << describe(seen, mapped);
}

}  // namespace
}  // namespace e2e
