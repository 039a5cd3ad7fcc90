// image.cpp — the image table: loading images, cutting pictures into tiles, and the handles that name them.
#include <SDL.h>

#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"

namespace {

// Slot 0 stays empty: the game's tile table is zero where it was never filled, and 0 must draw nothing.
std::vector<SDL_Surface *> images(1, nullptr);

int add_image(SDL_Surface *surface) {
  if (!surface) return -1;
  images.push_back(surface);
  return static_cast<int>(images.size() - 1);
}

}  // namespace

namespace platform {

SDL_Surface *image_surface(int handle) {
  if (handle <= 0 || handle >= static_cast<int>(images.size())) return nullptr;
  return images[static_cast<std::size_t>(handle)];
}

void release_images() {
  for (SDL_Surface *surface : images) SDL_FreeSurface(surface);
  images.assign(1, nullptr);
}

}  // namespace platform

int LoadImage(const char *) { return -1; }
int LoadSplitImage(const char *, int, int, int, int, int, int *) { return -1; }

int GetImageSize(int image, int *width, int *height) {
  SDL_Surface *surface = platform::image_surface(image);
  if (!surface) return -1;
  if (width) *width = surface->w;
  if (height) *height = surface->h;
  return 0;
}

int CreateImageFromPixels(int width, int height, const std::uint32_t *argb) {
  if (width <= 0 || height <= 0 || !argb) return -1;
  SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return -1;
  for (int y = 0; y < height; ++y) {
    auto *row = reinterpret_cast<std::uint32_t *>(static_cast<unsigned char *>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) row[x] = argb[y * width + x];
  }
  return add_image(surface);
}
