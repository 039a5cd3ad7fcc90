// image_fuzz.cpp — libFuzzer target: any bytes through the image loader and the photo decoders, and a picture cut into tiles.
//
// decode_image is the screen images' path from bytes: format recognition, our header and length
// checks, SDL_image for PNG, JPEG, BMP and TGA, our own DDS reader. The same bytes as a picture
// file go through the photo path (libjpeg-turbo with EXIF, libwebp, libheif, then the fit), which
// must give 640 x 480 or nothing. A picture of 640 x 480 is also split with the game's own tile
// sizes, and every tile must be the very pixels of the picture it was cut from.
#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/pictures/pictures.h"
#include "platform/platform_internal.h"

namespace {

// The bytes go to a file in memory: no disk writes at thousands of runs a second.
int memory_file = -1;
std::string memory_file_path;

void expect(bool condition, const char *what) {
  if (condition) return;
  std::fprintf(stderr, "image_fuzz: %s\n", what);
  std::abort();
}

std::uint32_t pixel(const SDL_Surface *surface, int x, int y) {
  std::uint32_t value;
  std::memcpy(&value, static_cast<const unsigned char *>(surface->pixels) + y * surface->pitch + x * 4, 4);
  return value;
}

void check_surface(const SDL_Surface *surface) {
  expect(surface->format->format == SDL_PIXELFORMAT_ARGB8888, "a decoded picture is not ARGB8888");
  expect(surface->w >= 1 && surface->w <= platform::MAX_IMAGE_SIDE && surface->h >= 1 &&
             surface->h <= platform::MAX_IMAGE_SIDE,
         "a decoded picture's size is outside the loader's limit");
  expect(surface->pitch >= surface->w * 4, "a decoded picture's rows are shorter than its width");
  // Every pixel read once, so a buffer shorter than its size says ends the run under ASan.
  std::uint32_t sum = 0;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) sum += pixel(surface, x, y);
  }
  volatile std::uint32_t keep = sum;
  (void)keep;
}

void write_memory_file(const std::vector<unsigned char> &bytes) {
  if (ftruncate(memory_file, 0) != 0 || pwrite(memory_file, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size())) {
    std::perror("image_fuzz: writing the picture file");
    std::abort();
  }
}

void check_photo() {
  SDL_Surface *fitted = platform::decode_picture_file(memory_file_path, 640, 480);
  if (!fitted) return;
  expect(fitted->w == 640 && fitted->h == 480, "a fitted photo is not 640 x 480");
  check_surface(fitted);
  SDL_FreeSurface(fitted);
}

// Only an exact 640 x 480 picture keeps its pixels; any other is fitted (checked in check_photo).
void check_split(const std::vector<unsigned char> &bytes, const SDL_Surface *picture) {
  if (picture->w != 640 || picture->h != 480) return;
  if (platform::is_jpeg(bytes) && platform::jpeg_exif_orientation(bytes) != 1) return;  // turned upright first
  constexpr int across = 4, down = 4, tile_width = 160, tile_height = 120;
  int handles[across * down];
  std::fill(std::begin(handles), std::end(handles), 0);
  const int result = LoadSplitImage(memory_file_path.c_str(), across * down, across, down, tile_width,
                                    tile_height, handles);
  expect(result == 0, "a 640 x 480 picture was not split");
  {
    for (int k = 0; k < across * down; ++k) {
      const int left = tile_width * (k % across), top = tile_height * (k / across);
      int width = 0, height = 0;
      expect(GetImageSize(handles[k], &width, &height) == 0, "a tile of a split picture names no image");
      expect(width == tile_width && height == tile_height, "a tile's size is not the part of the picture it covers");
      const SDL_Surface *tile = platform::image_surface(handles[k]);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          expect(pixel(tile, x, y) == pixel(picture, left + x, top + y), "a tile's pixel differs from the picture");
        }
      }
    }
  }
  platform::release_images();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  memory_file = memfd_create("image_fuzz", MFD_CLOEXEC);
  if (memory_file < 0) {
    std::perror("image_fuzz: memfd_create");
    std::abort();
  }
  memory_file_path = "/proc/self/fd/" + std::to_string(memory_file);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::vector<unsigned char> bytes(data, data + size);
  write_memory_file(bytes);
  check_photo();
  SDL_Surface *picture = platform::decode_image(bytes);
  if (!picture) return 0;
  check_surface(picture);
  check_split(bytes, picture);
  SDL_FreeSurface(picture);
  return 0;
}
