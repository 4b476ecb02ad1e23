#pragma once
// Writes test pictures as PNG files in memory.
#include <cstdint>
#include <vector>

#include "runtime/image.h"

std::vector<uint8_t> encode_png(const rt::Image& image);
