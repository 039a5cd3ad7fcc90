// frames.h — frames as PNG files: writing one, reading one back, and the picture of where two differ.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using frame_pixels = std::vector<std::uint32_t>;  // 640 x 480, 0x00RRGGBB, row by row

bool save_frame(const frame_pixels &pixels, const std::string &path);
bool load_frame(const std::string &path, frame_pixels &pixels);

// Unchanged pixels dimmed to grey, changed ones magenta; says how many differ and where.
bool save_difference(const frame_pixels &expected, const frame_pixels &actual, const std::string &path,
                     std::string &summary);
