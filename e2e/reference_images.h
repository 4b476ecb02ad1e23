#pragma once
// What the window should show, painted by the program's own renderer on the
// simulated platform: the same code that paints the real window.
#include <map>
#include <string_view>
#include <vector>

#include "counter/program.h"
#include "e2e/harness/image.h"
#include "runtime/form.h"
#include "runtime/renderer.h"
#include "runtime/sim/sim_backend.h"

namespace e2e {

Image to_image(const rt::Framebuffer& fb);

// The program on the simulated platform, run through its start sequence:
// at virtual time 0 it is in the state the window is first shown in.
class ReferenceCounter {
 public:
  ReferenceCounter();
  ReferenceCounter(const ReferenceCounter&) = delete;
  ReferenceCounter& operator=(const ReferenceCounter&) = delete;

  // The window's 200x42 pixels now.
  Image image();

  rt::sim::SimBackend sim;
  rt::Form form{sim};
  counter::Program program{form};
};

// Every distinct picture the window shows from its start to `until_ms`
// (virtual milliseconds) with no input, in the order they appear.
std::vector<Image> start_timeline(uint64_t until_ms);
// The 16x28 glyph rows of a cell for every character the display can show.
std::map<char, Image> reference_cells();

}  // namespace e2e
