// frames.h — frames as PNG files: writing one, reading one back, and the picture of where two differ.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct frame_pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row by row
};

bool save_frame(const frame_pixels &frame, const std::string &path);
bool load_frame(const std::string &path, frame_pixels &frame);

// Unchanged pixels dimmed to grey, changed ones magenta; says how many differ and where. Frames of
// two sizes have no such picture: false, and the summary names the sizes.
bool save_difference(const frame_pixels &expected, const frame_pixels &actual, const std::string &path,
                     std::string &summary);
