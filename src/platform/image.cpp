// image.cpp — the image table: loading images, cutting pictures into tiles, and the handles that name them.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"
#include "platform/system.h"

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

// The pixels of every tile, packed in large blocks that the kernel may back with 2 MB pages. At
// start-up each picture's tiles are fresh memory, and taking it one 4 KB page fault at a time
// cost more than decoding the picture (about 70 ms for 13 pictures on a virtual machine, against
// 2 ms with large pages). Memory is only claimed where tiles are written.
class tile_store {
 public:
  struct mark {
    std::size_t blocks = 0;
    std::size_t used = 0;
  };

  ~tile_store() { release(); }

  // Room for one tile, 64-byte aligned; nullptr when the machine has no memory left.
  unsigned char *take(std::size_t bytes) {
    bytes = (bytes + 63) & ~std::size_t(63);
    if (blocks_.empty() || blocks_.back().size - blocks_.back().used < bytes) {
      if (!add_block(bytes)) return nullptr;
    }
    block &last = blocks_.back();
    unsigned char *room = last.start + last.used;
    last.used += bytes;
    return room;
  }

  mark here() const { return blocks_.empty() ? mark{} : mark{blocks_.size(), blocks_.back().used}; }

  // Gives back everything taken since the mark.
  void rewind(const mark &to) {
    while (blocks_.size() > to.blocks) {
      platform::release_block(blocks_.back().start, blocks_.back().size);
      blocks_.pop_back();
    }
    if (!blocks_.empty()) blocks_.back().used = to.used;
  }

  void release() { rewind(mark{}); }

 private:
  static constexpr std::size_t LARGE_PAGE = 2u << 20;
  static constexpr std::size_t BLOCK_BYTES = 64u << 20;

  struct block {
    unsigned char *start;
    std::size_t size;
    std::size_t used;
  };

  bool add_block(std::size_t at_least) {
    const std::size_t size = std::max(BLOCK_BYTES, (at_least + LARGE_PAGE - 1) / LARGE_PAGE * LARGE_PAGE);
    unsigned char *start = platform::reserve_block(size);
    if (!start) return false;
    blocks_.push_back({start, size, 0});
    return true;
  }

  std::vector<block> blocks_;
};

tile_store tiles;

SDL_Surface *load_surface(const char *path, bool converted) {
  std::vector<unsigned char> bytes;
  if (!platform::read_regular_file(path, MAX_IMAGE_FILE_BYTES, bytes)) return nullptr;
  return converted ? platform::decode_image(bytes) : platform::decode_image_unconverted(bytes);
}

// A tile is a copy of its own pixels, so the whole picture need not stay in memory; it is
// converted to ARGB8888 on the way, straight from the decoder's format.
SDL_Surface *cut_tile(const SDL_Surface *picture, int left, int top, int width, int height) {
  const int pitch = width * 4;
  unsigned char *pixels = tiles.take(std::size_t(pitch) * height);
  if (!pixels) return nullptr;
  const auto *from = static_cast<const unsigned char *>(picture->pixels) + top * picture->pitch +
                     left * picture->format->BytesPerPixel;
  if (SDL_ConvertPixels(width, height, picture->format->format, from, picture->pitch,
                        SDL_PIXELFORMAT_ARGB8888, pixels, pitch) != 0) {
    return nullptr;
  }
  // The surface does not own these pixels (SDL_PREALLOC): the store gives them back.
  return SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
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
  tiles.release();
}

}  // namespace platform

int LoadImage(const char *path) { return add_image(load_surface(path, true)); }

int LoadSplitImage(const char *path, int count, int across, int down, int tile_width,
                   int tile_height, int *handles) {
  if (!handles || count <= 0 || across <= 0 || down <= 0 || tile_width <= 0 || tile_height <= 0 ||
      count > static_cast<long long>(across) * down) {
    return -1;
  }
  SDL_Surface *picture = load_surface(path, false);
  if (!picture) return -1;
  const tile_store::mark before = tiles.here();
  int result = 0;
  for (int k = 0; k < count; ++k) {
    const long long left = static_cast<long long>(tile_width) * (k % across);
    const long long top = static_cast<long long>(tile_height) * (k / across);
    // A tile that starts on the picture is cut short at its edge; one that starts beyond the edge
    // fails the whole split, and the tiles made so far are taken back.
    SDL_Surface *tile = nullptr;
    if (left < picture->w && top < picture->h) {
      tile = cut_tile(picture, static_cast<int>(left), static_cast<int>(top),
                       static_cast<int>(std::min<long long>(tile_width, picture->w - left)),
                       static_cast<int>(std::min<long long>(tile_height, picture->h - top)));
    }
    handles[k] = add_image(tile);
    if (handles[k] < 0) {
      for (int made = 0; made < k; ++made) delete_image(handles[made]);
      tiles.rewind(before);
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
