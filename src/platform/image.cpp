// image.cpp — the image table: loading images, cutting pictures into tiles, and the handles that name them.
#include <SDL.h>

#include <algorithm>
#include <cstring>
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

// The handle stops naming an image; other handles keep their numbers.
void delete_image(int handle) {
  if (handle <= 0 || handle >= static_cast<int>(images.size())) return;
  SDL_FreeSurface(images[static_cast<std::size_t>(handle)]);
  images[static_cast<std::size_t>(handle)] = nullptr;
}

// Room for the largest picture we decode as an uncompressed 32-bit file, plus its headers.
constexpr std::size_t MAX_IMAGE_FILE_BYTES =
    std::size_t(platform::MAX_IMAGE_SIDE) * platform::MAX_IMAGE_SIDE * 4 + (1u << 20);

SDL_Surface *load_surface(const char *path) {
  std::vector<unsigned char> bytes;
  if (!platform::read_regular_file(path, MAX_IMAGE_FILE_BYTES, bytes)) return nullptr;
  return platform::decode_image(bytes);
}

// A tile is a copy of its own pixels, so the whole picture need not stay in memory.
SDL_Surface *copy_area(const SDL_Surface *picture, int left, int top, int width, int height) {
  SDL_Surface *tile = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!tile) return nullptr;
  for (int y = 0; y < height; ++y) {
    const auto *from = static_cast<const unsigned char *>(picture->pixels) + (top + y) * picture->pitch + left * 4;
    std::memcpy(static_cast<unsigned char *>(tile->pixels) + y * tile->pitch, from, std::size_t(width) * 4);
  }
  return tile;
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

int LoadImage(const char *path) { return add_image(load_surface(path)); }

int LoadSplitImage(const char *path, int count, int across, int down, int tile_width,
                   int tile_height, int *handles) {
  if (!handles || count <= 0 || across <= 0 || down <= 0 || tile_width <= 0 || tile_height <= 0 ||
      count > static_cast<long long>(across) * down) {
    return -1;
  }
  SDL_Surface *picture = load_surface(path);
  if (!picture) return -1;
  int result = 0;
  for (int k = 0; k < count; ++k) {
    const long long left = static_cast<long long>(tile_width) * (k % across);
    const long long top = static_cast<long long>(tile_height) * (k / across);
    // A tile that starts on the picture is cut short at its edge; one that starts beyond the edge
    // fails the whole split, and the tiles made so far are taken back.
    SDL_Surface *tile = nullptr;
    if (left < picture->w && top < picture->h) {
      tile = copy_area(picture, static_cast<int>(left), static_cast<int>(top),
                       static_cast<int>(std::min<long long>(tile_width, picture->w - left)),
                       static_cast<int>(std::min<long long>(tile_height, picture->h - top)));
    }
    handles[k] = add_image(tile);
    if (handles[k] < 0) {
      for (int made = 0; made < k; ++made) delete_image(handles[made]);
      result = -1;
      break;
    }
  }
  SDL_FreeSurface(picture);
  return result;
}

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
