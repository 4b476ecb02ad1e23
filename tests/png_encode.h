#pragma once
// Writes test pictures as PNG files in memory: whole pictures through libpng,
// and files put together chunk by chunk, as no encoder would write them.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/image.h"

std::vector<uint8_t> encode_png(const rt::Image& image);

// The eight bytes every PNG file starts with.
std::vector<uint8_t> png_signature();

// One chunk: its length, type, data and CRC.
std::vector<uint8_t> png_chunk(std::string_view type, std::span<const uint8_t> data = {});

// The data of an IHDR chunk (compression and filter method 0).
std::vector<uint8_t> ihdr_data(uint32_t width, uint32_t height, uint8_t bit_depth,
                               uint8_t colour_type, uint8_t interlace = 0);

// Scan lines (each with its filter byte) as a zlib stream, for IDAT.
std::vector<uint8_t> zlib_stream(std::span<const uint8_t> scan_lines);

// The signature followed by the given chunks.
std::vector<uint8_t> png_file(std::span<const std::vector<uint8_t>> chunks);
