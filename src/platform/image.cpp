// image.cpp — the image table: screen images, the tiles of pictures, and the handles that name them.
//
// In a window the screen images are read and decoded on a thread of their own, one after another
// in the order asked for, while the start goes on (they took a fifth of it on the main thread):
// an image's first use waits for it, and the title's first use is its painting, during its own
// wait. Where there are no threads (the page) each is decoded at its first use, or in a timed wait
// that has room for it, whichever comes first: the title's own wait takes in the rest. Without a
// window (a headless run, a tool) they are decoded on the spot, so that a bad file fails its load
// as before.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/pictures/pictures.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"
#include "platform/system/system.h"

namespace {

// An image is a surface of its own (a screen image) or a tile of a picture in the picture cache.
struct image_entry {
  SDL_Surface *surface = nullptr;
  int picture = -1;
  int tile = 0;
  std::shared_future<SDL_Surface *> decoding;  // a screen image not yet taken from its thread
};

// Slot 0 stays empty: the game's tile table is zero where it was never filled, and 0 must draw nothing.
std::vector<image_entry> images(1);
std::shared_future<SDL_Surface *> last_decoding;
std::vector<int> put_off;  // screen images left to their first use, by handle, in the order asked for

SDL_Surface *surface_of(image_entry &entry) {
  if (entry.decoding.valid()) {
    const char *step = platform::start_mark("waiting for screen images");
    entry.surface = entry.decoding.get();
    entry.decoding = {};
    platform::start_mark(step);
  }
  return entry.surface;
}

int add_image(SDL_Surface *surface) {
  if (!surface) return -1;
  images.push_back({surface, -1, 0, {}});
  return static_cast<int>(images.size() - 1);
}

int add_tile_image(int picture, const SDL_Rect &cut) {
  const int tile = platform::add_picture_tile(picture, cut);
  if (tile < 0) return -1;
  images.push_back({nullptr, picture, tile, {}});
  return static_cast<int>(images.size() - 1);
}

// The largest picture a split may make; its tiles' pixels live in the picture cache.
constexpr int MAX_SPLIT_SIDE = 4096;
// A screen image is decoded in a wait only while this much of it is left, so that the wait still ends on time.
constexpr std::chrono::milliseconds ROOM_FOR_A_DECODE{12};

SDL_Surface *load_surface(const std::string &path) {
  platform::byte_vector bytes;
  if (!platform::read_image_file(path.c_str(), bytes)) return nullptr;
  return platform::decode_image(bytes);
}

}  // namespace

namespace platform {

SDL_Surface *image_surface(int handle) {
  if (handle <= 0 || handle >= static_cast<int>(images.size())) return nullptr;
  image_entry &entry = images[static_cast<std::size_t>(handle)];
  return entry.picture >= 0 ? picture_tile(entry.picture, entry.tile) : surface_of(entry);
}

bool image_may_draw(int handle) {
  if (handle > 0 && handle < static_cast<int>(images.size()) && images[static_cast<std::size_t>(handle)].decoding.valid()) {
    return true;
  }
  return image_surface(handle) != nullptr;
}

int picture_of_image(int handle) {
  if (handle <= 0 || handle >= static_cast<int>(images.size())) return -1;
  return images[static_cast<std::size_t>(handle)].picture;
}

// A screen image put off to its first use costs nothing until then; one is decoded here while the
// wait has room for it. A decoding thread's images are left to their thread.
void decode_images_before(std::chrono::steady_clock::time_point until) {
  while (!put_off.empty() && until - std::chrono::steady_clock::now() >= ROOM_FOR_A_DECODE) {
    const auto handle = static_cast<std::size_t>(put_off.front());
    put_off.erase(put_off.begin());
    if (handle < images.size()) surface_of(images[handle]);
  }
}

void release_images() {
  release_pictures();
  for (image_entry &entry : images) SDL_FreeSurface(surface_of(entry));
  images.assign(1, image_entry{});
  last_decoding = {};
  put_off.clear();
}

}  // namespace platform

int LoadImage(const char *path) {
  platform::start_mark("screen images");
  if (!path) return -1;
  if (!platform::main_window()) return add_image(load_surface(path));
  if (!platform::THREADS) {
    images.push_back({nullptr, -1, 0, std::async(std::launch::deferred, load_surface, std::string(path)).share()});
    put_off.push_back(static_cast<int>(images.size() - 1));
    return put_off.back();
  }
  last_decoding = std::async(std::launch::async, [previous = last_decoding, file = std::string(path)] {
                    if (previous.valid()) previous.wait();
                    return load_surface(file);
                  }).share();
  images.push_back({nullptr, -1, 0, last_decoding});
  return static_cast<int>(images.size() - 1);
}

// The picture is only named here: it is read, decoded, fitted to the tiles' whole and cut when it
// is first needed, so that a folder of a thousand photos costs no time at start-up. A file that
// turns out not to be a picture draws nothing, like a tile that was never made.
int LoadSplitImage(const char *path, int count, int across, int down, int tile_width,
                   int tile_height, int *handles) {
  platform::start_mark("picture list");
  if (!handles || !path || count <= 0 || across <= 0 || down <= 0 || tile_width <= 0 || tile_height <= 0 ||
      count > static_cast<long long>(across) * down ||
      static_cast<long long>(across) * tile_width > MAX_SPLIT_SIDE ||
      static_cast<long long>(down) * tile_height > MAX_SPLIT_SIDE || !platform::is_regular_file(path)) {
    return -1;
  }
  const int picture = platform::register_picture(path, across * tile_width, down * tile_height);
  for (int k = 0; k < count; ++k) {
    const SDL_Rect cut{tile_width * (k % across), tile_height * (k / across), tile_width, tile_height};
    handles[k] = add_tile_image(picture, cut);
  }
  return 0;
}

namespace {

// Where the k-th of `parts` even cuts of `side` pixels starts: the sizes differ by at most one pixel.
int cut_edge(int side, int parts, int k) { return static_cast<int>(static_cast<long long>(side) * k / parts); }

}  // namespace

int SplitPictureImage(int image, int across, int down, int *handles) {
  const int picture = platform::picture_of_image(image);
  if (picture < 0 || !handles || across <= 0 || down <= 0) return -1;
  const SDL_Rect whole = platform::picture_size(picture);
  if (across > whole.w || down > whole.h) return -1;
  for (int k = 0; k < across * down; ++k) {
    const int column = k % across, row = k / across;
    const int left = cut_edge(whole.w, across, column), top = cut_edge(whole.h, down, row);
    const SDL_Rect cut{left, top, cut_edge(whole.w, across, column + 1) - left, cut_edge(whole.h, down, row + 1) - top};
    handles[k] = add_tile_image(picture, cut);
  }
  return 0;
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
    std::uint32_t *row = platform::pixel_row(surface, y);
    for (int x = 0; x < width; ++x) row[x] = argb[y * width + x];
  }
  return add_image(surface);
}
