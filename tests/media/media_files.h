// media_files.h — fixture files for the media tests: a scratch folder, pictures written byte by byte, and pixel reads.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"

namespace media {

using bytes = std::vector<unsigned char>;
using pixels = std::vector<std::uint32_t>;

// One folder per test process, removed when the process ends.
inline const std::filesystem::path &scratch() {
  struct folder {
    std::filesystem::path path;
    folder() {
      path = std::filesystem::temp_directory_path() / ("tilora-media-" + std::to_string(getpid()));
      std::filesystem::create_directories(path);
    }
    ~folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static folder f;
  return f.path;
}

inline std::string write_file(const std::string &name, const bytes &content) {
  const std::filesystem::path path = scratch() / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(content.data()), static_cast<std::streamsize>(content.size()));
  return path.string();
}

inline bytes read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bytes cut(const bytes &b, std::size_t length) { return bytes(b.begin(), b.begin() + static_cast<long>(length)); }

inline void put16(bytes &b, std::size_t at, unsigned v) {
  b[at] = static_cast<unsigned char>(v);
  b[at + 1] = static_cast<unsigned char>(v >> 8);
}
inline void put32(bytes &b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
// A mono 16-bit WAV of a sine tone at `rate` samples a second.
inline bytes tone_wav(double seconds, double hertz = 440.0, double amplitude = 0.5, int rate = 22050) {
  const int samples = static_cast<int>(seconds * rate);
  bytes b(44 + 2 * std::size_t(samples), 0);
  std::memcpy(&b[0], "RIFF", 4);
  put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
  std::memcpy(&b[8], "WAVEfmt ", 8);
  put32(b, 16, 16);
  put16(b, 20, 1);  // plain PCM
  put16(b, 22, 1);  // mono
  put32(b, 24, static_cast<std::uint32_t>(rate));
  put32(b, 28, static_cast<std::uint32_t>(rate * 2));
  put16(b, 32, 2);
  put16(b, 34, 16);
  std::memcpy(&b[36], "data", 4);
  put32(b, 40, static_cast<std::uint32_t>(2 * samples));
  for (int i = 0; i < samples; ++i) {
    const auto v = static_cast<std::int16_t>(std::lround(32767 * amplitude * std::sin(2 * M_PI * hertz * i / rate)));
    put16(b, 44 + 2 * std::size_t(i), static_cast<std::uint16_t>(v));
  }
  return b;
}

inline void put32_be(bytes &b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}
inline void append(bytes &b, std::initializer_list<unsigned> values) {
  for (unsigned v : values) b.push_back(static_cast<unsigned char>(v));
}

// A PNG chunk with its length and check sum, as libpng expects it.
inline bytes png_chunk(const char *type, const std::string &data) {
  bytes c(8 + data.size(), 0);
  put32_be(c, 0, static_cast<std::uint32_t>(data.size()));
  std::memcpy(&c[4], type, 4);
  std::memcpy(&c[8], data.data(), data.size());
  const std::uint32_t crc = SDL_crc32(0, &c[4], c.size() - 4);
  c.resize(c.size() + 4);
  put32_be(c, c.size() - 4, crc);
  return c;
}

// A distinct opaque colour for every pixel of a picture up to 4096 x 4096.
inline std::uint32_t pattern(int x, int y) {
  return 0xFF000000u | std::uint32_t(x & 255) << 16 | std::uint32_t(y & 255) << 8 |
         std::uint32_t((x >> 8) | (y >> 8) << 4);
}

inline SDL_Surface *make_surface(int width, int height, const std::function<std::uint32_t(int, int)> &argb) {
  SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < height; ++y) {
    auto *row = reinterpret_cast<std::uint32_t *>(static_cast<unsigned char *>(s->pixels) + y * s->pitch);
    for (int x = 0; x < width; ++x) row[x] = argb(x, y);
  }
  return s;
}

// An opaque RGB picture saved by SDL_image as PNG, the way an ordinary picture file looks.
inline bytes png_of(int width, int height, const std::function<std::uint32_t(int, int)> &argb) {
  SDL_Surface *argb_surface = make_surface(width, height, argb);
  SDL_Surface *rgb = SDL_ConvertSurfaceFormat(argb_surface, SDL_PIXELFORMAT_RGB24, 0);
  const std::string path = (scratch() / "made.png").string();
  IMG_SavePNG(rgb, path.c_str());
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(argb_surface);
  return read_file(path);
}

inline std::string picture_file(const std::string &name, int width, int height) {
  return write_file(name, png_of(width, height, pattern));
}

// The pixels an image handle holds, row by row; empty when the handle names no image.
inline pixels pixels_of(int handle) {
  const SDL_Surface *s = platform::image_surface(handle);
  if (!s) return {};
  pixels out;
  for (int y = 0; y < s->h; ++y) {
    const auto *row = reinterpret_cast<const std::uint32_t *>(static_cast<const unsigned char *>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row, row + s->w);
  }
  return out;
}

inline pixels area_of(int left, int top, int w, int h,
                      const std::function<std::uint32_t(int, int)> &argb = pattern) {
  pixels out;
  for (int y = top; y < top + h; ++y) {
    for (int x = left; x < left + w; ++x) out.push_back(argb(x, y));
  }
  return out;
}

// Turns a hang into a failure: a load that is still running after a minute ends the process
// with the case's name, instead of holding the test run until its outer time-out.
class hang_guard {
 public:
  explicit hang_guard(std::string what) : what_(std::move(what)), thread_([this] { watch(); }) {}
  ~hang_guard() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

 private:
  void watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!wake_.wait_for(lock, std::chrono::seconds(60), [this] { return done_; })) {
      std::fprintf(stderr, "hung: %s\n", what_.c_str());
      std::_Exit(3);
    }
  }
  std::string what_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

// Small pictures written byte by byte, each with the pixels it must load to.
namespace fixtures {

// A 4 x 2 picture of 8-bit run-length rows: the bottom row (stored first) blue, the top row red.
inline bytes rle8_bmp(bool whole) {
  bytes b(54 + 8, 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 10, 54 + 8);
  put32(b, 14, 40);
  put32(b, 18, 4);
  put32(b, 22, 2);
  put16(b, 26, 1);
  put16(b, 28, 8);
  put32(b, 30, 1);  // run-length coded, 8 bits
  put32(b, 46, 2);  // colours used
  const unsigned char palette[8] = {255, 0, 0, 0, 0, 0, 255, 0};  // blue, red (B, G, R, 0)
  std::memcpy(&b[54], palette, 8);
  append(b, {4, 0, 0, 0});   // four of blue, end of line
  if (whole) append(b, {4, 1, 0, 1});  // four of red, end of picture
  put32(b, 2, static_cast<std::uint32_t>(b.size()));
  put32(b, 34, static_cast<std::uint32_t>(b.size() - 62));
  return b;
}

inline bytes tga_header(unsigned type, unsigned bits, int width, int height, unsigned descriptor, unsigned map_length = 0) {
  bytes b(18, 0);
  b[1] = map_length ? 1 : 0;
  b[2] = static_cast<unsigned char>(type);
  put16(b, 5, map_length);
  b[7] = map_length ? 24 : 0;
  put16(b, 12, static_cast<unsigned>(width));
  put16(b, 14, static_cast<unsigned>(height));
  b[16] = static_cast<unsigned char>(bits);
  b[17] = static_cast<unsigned char>(descriptor);
  return b;
}

struct picture_case {
  const char *name;
  bytes file;
  int width, height;
  pixels want;
};

inline std::vector<picture_case> tga_cases() {
  std::vector<picture_case> cases;
  {
    // Rows stored bottom first, as TGA does unless told otherwise; blue, green, red bytes.
    bytes b = tga_header(2, 24, 3, 2, 0);
    append(b, {0, 0, 0, 255, 255, 255, 0x56, 0x34, 0x12});    // bottom: black, white, #123456
    append(b, {0, 0, 255, 0, 255, 0, 255, 0, 0});             // top: red, green, blue
    cases.push_back({"tga_24_bottom_up", b, 3, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000, 0xFFFFFFFF, 0xFF123456}});
  }
  {
    // Run-length packets, top row first, 8 bits of alpha.
    bytes b = tga_header(10, 32, 4, 2, 0x28);
    append(b, {0x82, 0, 0, 255, 255});        // a run of three opaque red
    append(b, {0x00, 0x30, 0x20, 0x10, 0x80});  // one raw pixel, half transparent
    append(b, {0x83, 0, 0, 0, 0});            // a run of four transparent black
    cases.push_back({"tga_rle_32", b, 4, 2, {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0x80102030, 0, 0, 0, 0}});
  }
  {
    // Colour-mapped: a 24-bit map of two entries and one index byte a pixel.
    bytes b = tga_header(1, 8, 2, 2, 0x20, 2);
    append(b, {0, 255, 255, 80, 0, 0});  // yellow, dark blue
    append(b, {0, 1, 1, 0});
    cases.push_back({"tga_mapped", b, 2, 2, {0xFFFFFF00, 0xFF000050, 0xFF000050, 0xFFFFFF00}});
  }
  return cases;
}

constexpr std::uint32_t ALPHA_PIXELS = 0x1, FOUR_CC = 0x4, RGB = 0x40;

inline bytes dds_header(int width, int height, std::uint32_t format_flags, const char *four_cc, unsigned bits = 0,
                 std::uint32_t r = 0, std::uint32_t g = 0, std::uint32_t b = 0, std::uint32_t a = 0) {
  bytes d(128, 0);
  std::memcpy(d.data(), "DDS ", 4);
  put32(d, 4, 124);
  put32(d, 8, 0x1007);  // caps, height, width, pixel format
  put32(d, 12, static_cast<std::uint32_t>(height));
  put32(d, 16, static_cast<std::uint32_t>(width));
  put32(d, 76, 32);
  put32(d, 80, format_flags);
  if (four_cc) std::memcpy(&d[84], four_cc, 4);
  put32(d, 88, bits);
  put32(d, 92, r);
  put32(d, 96, g);
  put32(d, 100, b);
  put32(d, 104, a);
  put32(d, 108, 0x1000);  // a texture
  return d;
}

// A DXT colour block: two 5:6:5 end points and a 2-bit index for each of the 16 pixels.
inline void colour_block(bytes &d, unsigned c0, unsigned c1, const std::function<unsigned(int x, int y)> &index) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 16; ++i) bits |= std::uint32_t(index(i % 4, i / 4)) << (2 * i);
  const std::size_t at = d.size();
  d.resize(at + 8);
  put16(d, at, c0);
  put16(d, at + 2, c1);
  put32(d, at + 4, bits);
}

constexpr unsigned RED565 = 0xF800, GREEN565 = 0x07E0, BLUE565 = 0x001F, WHITE565 = 0xFFFF;

inline std::vector<picture_case> dds_cases() {
  std::vector<picture_case> cases;
  {
    bytes d = dds_header(2, 2, RGB | ALPHA_PIXELS, nullptr, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    append(d, {0x30, 0x20, 0x10, 0xFF, 0, 0, 0, 0, 255, 255, 255, 0x80, 0, 0, 255, 255});
    cases.push_back({"dds_argb32", d, 2, 2, {0xFF102030, 0x00000000, 0x80FFFFFF, 0xFFFF0000}});
  }
  {
    // Red in the low byte: the masks, not a fixed order, say where each channel is.
    bytes d = dds_header(2, 1, RGB, nullptr, 32, 0x000000FF, 0x0000FF00, 0x00FF0000);
    append(d, {0x10, 0x20, 0x30, 0x00, 255, 0, 0, 0});
    cases.push_back({"dds_xbgr32", d, 2, 1, {0xFF102030, 0xFFFF0000}});
  }
  {
    // Rows of an odd width follow each other with no padding.
    bytes d = dds_header(3, 2, RGB, nullptr, 24, 0xFF0000, 0x00FF00, 0x0000FF);
    append(d, {0, 0, 255, 0, 255, 0, 255, 0, 0, 0x56, 0x34, 0x12, 255, 255, 255, 0, 0, 0});
    cases.push_back({"dds_rgb24", d, 3, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456, 0xFFFFFFFF, 0xFF000000}});
  }
  auto fill = [](std::function<std::uint32_t(int, int)> colour, int w, int h) {
    pixels p;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) p.push_back(colour(x, y));
    }
    return p;
  };
  {
    bytes d = dds_header(4, 4, FOUR_CC, "DXT1");
    colour_block(d, RED565, BLUE565, [](int x, int y) { return unsigned((x + y) % 2); });
    cases.push_back({"dds_dxt1", d, 4, 4, fill([](int x, int y) { return (x + y) % 2 ? 0xFF0000FFu : 0xFFFF0000u; }, 4, 4)});
  }
  {
    // First end point not above the second: index 3 is transparent black.
    bytes d = dds_header(4, 4, FOUR_CC, "DXT1");
    colour_block(d, BLUE565, WHITE565, [](int x, int) { return x < 2 ? unsigned(x) : 3u; });
    cases.push_back({"dds_dxt1_transparent", d, 4, 4,
                     fill([](int x, int) { return x == 0 ? 0xFF0000FFu : x == 1 ? 0xFFFFFFFFu : 0u; }, 4, 4)});
  }
  {
    // A 6 x 5 picture: the blocks on the right and at the bottom are cut at the picture's edge.
    bytes d = dds_header(6, 5, FOUR_CC, "DXT1");
    for (unsigned c : {RED565, GREEN565, BLUE565, WHITE565}) colour_block(d, c, 0, [](int, int) { return 0u; });
    cases.push_back({"dds_dxt1_partial_blocks", d, 6, 5, fill([](int x, int y) {
                       static const std::uint32_t c[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
                       return c[(y / 4) * 2 + x / 4];
                     }, 6, 5)});
  }
  {
    // Four bits of alpha a pixel (0, 5, 10, 15 across each row), then a colour block.
    bytes d = dds_header(4, 4, FOUR_CC, "DXT3");
    for (int row = 0; row < 4; ++row) append(d, {0x50, 0xF0 | 0x0A});
    colour_block(d, WHITE565, GREEN565, [](int, int y) { return y < 2 ? 0u : 1u; });
    cases.push_back({"dds_dxt3", d, 4, 4, fill([](int x, int y) {
                       return std::uint32_t(x * 85) << 24 | (y < 2 ? 0xFFFFFFu : 0x00FF00u);
                     }, 4, 4)});
  }
  {
    // Two alpha end points (200, 40) and a 3-bit index a pixel; colours in four-colour mode even
    // though the first end point is lower.
    bytes d = dds_header(4, 4, FOUR_CC, "DXT5");
    append(d, {200, 40});
    std::uint64_t indices = 0;
    for (int i = 0; i < 16; ++i) indices |= std::uint64_t(i % 4 < 2 ? 0 : 1) << (3 * i);
    for (int i = 0; i < 6; ++i) d.push_back(static_cast<unsigned char>(indices >> (8 * i)));
    colour_block(d, BLUE565, RED565, [](int, int y) { return unsigned(y % 2); });
    cases.push_back({"dds_dxt5", d, 4, 4, fill([](int x, int y) {
                       return std::uint32_t(x < 2 ? 200 : 40) << 24 | (y % 2 ? 0xFF0000u : 0x0000FFu);
                     }, 4, 4)});
  }
  return cases;
}

}  // namespace fixtures

}  // namespace media
