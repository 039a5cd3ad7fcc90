// area_shrink_test.cpp — shrinking fits against an exact area average computed here in doubles, over sizes, ratios, channels and turns.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pictures/pictures.h"
#include "platform/platform_internal.h"

namespace {

// An upright picture as 4 bytes a pixel (B, G, R, A), whatever the channels it is later stored with.
struct upright {
  int width, height;
  std::vector<std::array<int, 4>> at;  // row by row
};

// Noise: every weight of an area average shows in it, where a smooth ramp would hide most errors.
upright noise(int width, int height, bool translucent) {
  upright u{width, height, {}};
  std::uint32_t state = 12345u + std::uint32_t(width) * 7919u + std::uint32_t(height);
  for (int i = 0; i < width * height; ++i) {
    std::array<int, 4> p{};
    for (int &c : p) {
      state = state * 1664525u + 1013904223u;
      c = static_cast<int>(state >> 24);
    }
    if (!translucent) p[3] = 255;
    u.at.push_back(p);
  }
  return u;
}

// Where the upright pixel (x, y) lies in the picture as a camera stores it under an EXIF orientation.
void stored_place(int orientation, int w, int h, int x, int y, int &sx, int &sy) {
  switch (orientation) {
    case 2: sx = w - 1 - x, sy = y; break;
    case 3: sx = w - 1 - x, sy = h - 1 - y; break;
    case 4: sx = x, sy = h - 1 - y; break;
    case 5: sx = y, sy = x; break;
    case 6: sx = y, sy = w - 1 - x; break;
    case 7: sx = h - 1 - y, sy = w - 1 - x; break;
    case 8: sx = h - 1 - y, sy = x; break;
    default: sx = x, sy = y;
  }
}

// The picture stored turned, with 3 or 4 channels in B, G, R or R, G, B order, and rows a little
// longer than their pixels.
std::vector<unsigned char> stored_bytes(const upright &u, int orientation, int channels, bool rgb_order, int &width,
                                        int &height, std::ptrdiff_t &stride) {
  const bool sideways = orientation >= 5;
  width = sideways ? u.height : u.width;
  height = sideways ? u.width : u.height;
  stride = std::ptrdiff_t(width) * channels + 5;
  std::vector<unsigned char> bytes(std::size_t(stride) * height, 0xEE);
  for (int y = 0; y < u.height; ++y) {
    for (int x = 0; x < u.width; ++x) {
      int sx = 0, sy = 0;
      stored_place(orientation, u.width, u.height, x, y, sx, sy);
      const std::array<int, 4> &p = u.at[std::size_t(y) * u.width + x];
      unsigned char *to = &bytes[std::size_t(sy * stride + std::ptrdiff_t(sx) * channels)];
      for (int c = 0; c < channels; ++c) to[c] = static_cast<unsigned char>(p[rgb_order && c < 3 ? 2 - c : c]);
    }
  }
  return bytes;
}

// Per output pixel of one axis, the source pixels it covers and how much of each.
std::vector<std::vector<std::pair<int, double>>> overlaps(int sources, int outputs, double start, double span) {
  std::vector<std::vector<std::pair<int, double>>> all(static_cast<std::size_t>(outputs));
  for (int o = 0; o < outputs; ++o) {
    const double from = start + o * span, to = from + span;
    for (int i = 0; i < sources; ++i) {
      const double overlap = std::min(to, i + 1.0) - std::max(from, double(i));
      if (overlap > 0) all[std::size_t(o)].emplace_back(i, overlap);
    }
  }
  return all;
}

// The covering fit by the book: scale so both sides cover, centre, and give each output pixel the
// average of the area it covers, colours weighted by their alpha as a compositor would.
std::vector<std::array<int, 4>> exact_fit(const upright &u, int width, int height) {
  const double scale = std::max(double(width) / u.width, double(height) / u.height), span = 1 / scale;
  const auto across = overlaps(u.width, width, (u.width - width * span) / 2, span);
  const auto down = overlaps(u.height, height, (u.height - height * span) / 2, span);
  std::vector<std::array<int, 4>> out;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double colour[3] = {}, alpha = 0, area = 0, plain[3] = {};
      for (const auto &[sy, wy] : down[std::size_t(y)]) {
        for (const auto &[sx, wx] : across[std::size_t(x)]) {
          const std::array<int, 4> &p = u.at[std::size_t(sy) * u.width + sx];
          const double w = wx * wy;
          for (int c = 0; c < 3; ++c) {
            colour[c] += w * p[3] * p[c];
            plain[c] += w * p[c];
          }
          alpha += w * p[3];
          area += w;
        }
      }
      std::array<int, 4> pixel{};
      for (int c = 0; c < 3; ++c) pixel[c] = static_cast<int>(std::lround(alpha > 0 ? colour[c] / alpha : plain[c] / area));
      pixel[3] = static_cast<int>(std::lround(alpha / area));
      out.push_back(pixel);
    }
  }
  return out;
}

TEST(Fitting, AShrinkIsTheAreaAverageWithinALevel) {
  struct Case {
    const char *what;
    int width, height;  // upright
    int channels;
    bool rgb_order, translucent;
    int to_width, to_height;
  };
  std::vector<Case> cases = {
      {"a 12-megapixel JPEG at a quarter", 1008, 756, 3, false, false, 640, 480},
      {"2:1, cut at the sides, R G B", 2000, 1000, 3, true, false, 640, 480},
      {"a pixel too large each way, 4 channels", 641, 481, 4, false, false, 640, 480},
      {"odd sides, cut above and below", 1001, 997, 3, false, false, 640, 480},
      {"a tall portrait", 700, 3000, 4, true, false, 640, 480},
      {"a hundred to one, more taps than unrolled", 1000, 760, 3, false, false, 10, 7},
      {"translucent", 900, 700, 4, false, true, 640, 480},
  };
  for (int orientation = 1; orientation <= 8; ++orientation) {
    for (const int channels : {3, 4}) cases.push_back({"37 x 23 stored turned", 37, 23, channels, false, channels == 4, 16, 12});
  }
  // The small turned cases take orientations 1 to 8 in turn, two each; the others stand upright.
  int turned = 0;
  for (const Case &c : cases) {
    const int turn = std::string(c.what).find("turned") != std::string::npos ? 1 + turned++ / 2 : 1;
    const std::string what = std::string(c.what) + ", orientation " + std::to_string(turn);
    const upright u = noise(c.width, c.height, c.translucent);
    int w = 0, h = 0;
    std::ptrdiff_t stride = 0;
    const std::vector<unsigned char> bytes = stored_bytes(u, turn, c.channels, c.rgb_order, w, h, stride);
    SDL_Surface *fitted = platform::fit_picture({bytes.data(), w, h, stride, c.channels, c.rgb_order, turn}, c.to_width, c.to_height);
    ASSERT_NE(fitted, nullptr) << what;
    const std::vector<std::array<int, 4>> expected = exact_fit(u, c.to_width, c.to_height);
    int worst = 0, worst_x = 0, worst_y = 0;
    for (int y = 0; y < c.to_height; ++y) {
      for (int x = 0; x < c.to_width; ++x) {
        const std::uint32_t p = platform::pixel_row(fitted, y)[x];
        const std::array<int, 4> &e = expected[std::size_t(y) * c.to_width + x];
        for (int ch = 0; ch < 4; ++ch) {
          const int d = std::abs(static_cast<int>(p >> (8 * ch) & 255) - (c.channels == 3 && ch == 3 ? 255 : e[ch]));
          if (d > worst) worst = d, worst_x = x, worst_y = y;
        }
      }
    }
    SDL_FreeSurface(fitted);
    EXPECT_LE(worst, 1) << what << ": at " << worst_x << ", " << worst_y;
  }
}

}  // namespace
