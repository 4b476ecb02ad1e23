/*
 * Runs the program on the simulated platform and copies the form's framebuffer into images, as a
 * timeline of changes or cut into single cells.
 */
#include "e2e/reference_images.h"

#include <string>

#include "assets/glyph_strip.h"
#include "counter/display.h"
#include "e2e/counter_display.h"

namespace e2e {

Image to_image(const rt::Framebuffer& fb) {
  Image image(fb.width, fb.height);
  // The mask clears the top byte, which carries no colour in a 0x00RRGGBB pixel.
  for (int y = 0; y < fb.height; ++y)
    for (int x = 0; x < fb.width; ++x) image.at(x, y) = fb.at(x, y) & 0xFFFFFFu;
  return image;
}

ReferenceCounter::ReferenceCounter() {
  sim.attach(form);
  counter::start(program);
}

Image ReferenceCounter::image() { return to_image(form.paint()); }

std::vector<Image> start_timeline(uint64_t until_ms) {
  ReferenceCounter reference;
  std::vector<Image> frames{reference.image()};
  for (uint64_t t = 1; t <= until_ms; ++t) {
    reference.sim.advance_to(t);
    Image now = reference.image();
    // Compares with the last frame only, so a picture that returns after a different one is listed
    // again.
    if (!(now == frames.back())) frames.push_back(std::move(now));
  }
  return frames;
}

std::map<char, Image> reference_cells() {
  ReferenceCounter reference;
  std::map<char, Image> cells;
  const std::string_view alphabet = assets::glyph_alphabet;
  for (size_t first = 0; first < alphabet.size(); first += kCellCount) {
    const std::string_view group = alphabet.substr(first, kCellCount);
    counter::show_text(reference.program, group);
    const Image window = reference.image();
    for (size_t i = 0; i < group.size(); ++i) {
      // Character 0 of a group comes from cell 1; a group shorter than kCellCount leaves the later
      // cells unread.
      cells[group[i]] = window.crop(cell_area(static_cast<int>(i) + 1));
    }
  }
  return cells;
}

}  // namespace e2e
