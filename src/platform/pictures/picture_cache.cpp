// picture_cache.cpp — pictures cut into tiles whose pixels live in a cache of bounded size and are decoded again when needed.
//
// A picture is asked for when its tiles are drawn or its state is read, and wanted soon when the
// game names it. What is on screen comes first, then what is asked, then what is wanted, in the
// game's order, as far as the cache holds. A picture on screen is never evicted, so whatever the
// game names, the cache settles: with the screen still, it decodes each needed picture once and
// stops. In a headless run a picture asked for is decoded at once on the main thread (or, when the
// test holds decoding, when it lets go), so runs on the virtual clock repeat exactly; a test may
// also ask for the real workers.
#include <algorithm>
#include <string>

#include "platform/pictures/pictures.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"
#include "platform/system/system.h"

namespace {

// Room for three fitted pictures of 640 x 480: the chosen one and the list rows nearest the cursor.
// Each more would cost 1.2 MiB of the memory budget; decoding one again takes a few milliseconds
// for a 640 x 480 picture and well under a tenth of a second for a 12-megapixel JPEG. A frame
// larger than the classic one (a phone's, at its own pixels) shows more pictures at once, a grid
// of them or one opened at the screen's size: the cache then holds twice the frame's pixels.
constexpr std::size_t CLASSIC_CACHE_BYTES = 3 * 640 * 480 * 4;

std::size_t cache_bytes() {
  const std::size_t frame = std::size_t(platform::frame_width()) * std::size_t(platform::frame_height()) * 4;
  return std::max(CLASSIC_CACHE_BYTES, 2 * frame);
}

enum class status { idle, queued, ready, failed };

struct picture {
  std::string path;
  int width = 0, height = 0;  // as fitted
  std::vector<SDL_Rect> cuts;  // each tile's part of the picture, by tile number
  status state = status::idle;
  // The file as it was when its decode was asked for; a ready picture whose file changed since is
  // stale: still shown, and decoded again.
  std::string stamp;
  bool stale = false;
  SDL_Surface *pixels = nullptr;
  std::vector<SDL_Surface *> tiles;  // views into the pixels, one per cut, while ready
  std::uint64_t drawn_in_pass = 0;  // 0: never drawn
  int decodes = 0;                  // decodes taken in, for the tests

  std::size_t bytes() const { return std::size_t(width) * height * 4; }
};

struct cache_record {
  std::vector<picture> pictures;
  std::vector<int> asked;   // drawn or looked at while not ready, oldest first
  std::vector<int> wanted;  // named by the game, nearest to need first
  std::size_t held_bytes = 0;
  std::uint64_t pass = 2;  // so that a picture never drawn is never taken as drawn in the last pass
  bool held_back = false;   // a headless test holds decoding until it lets go
};

cache_record cache;

// Decoding runs on the workers in a real window (or a headless run that asks for them); other
// headless runs, and images loaded before the platform starts (tools, tests of the loader), decode
// at once on the asking thread.
bool in_background() {
  if (platform::headless()) return platform::headless_options().background_decoding;
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool valid(int id) { return id >= 0 && id < static_cast<int>(cache.pictures.size()); }

void drop_pixels(picture &p) {
  for (SDL_Surface *tile : p.tiles) SDL_FreeSurface(tile);
  p.tiles.clear();
  SDL_FreeSurface(p.pixels);
  p.pixels = nullptr;
  cache.held_bytes -= p.bytes();
  p.state = status::idle;
  p.stale = false;
}

// Drawn in this pass or the one before: the pass counter moves before anything is drawn, so a
// picture drawn in every pass is seen as drawn in the last one while the decoded ones come in.
bool on_screen(const picture &p) { return p.state == status::ready && p.drawn_in_pass + 1 >= cache.pass; }

// The pictures in order of need: on screen first, then asked, then wanted; each once.
std::vector<int> order_of_need() {
  std::vector<int> order;
  for (int id = 0; id < static_cast<int>(cache.pictures.size()); ++id) {
    if (on_screen(cache.pictures[static_cast<std::size_t>(id)])) order.push_back(id);
  }
  for (const std::vector<int> *list : {&cache.asked, &cache.wanted}) {
    for (int id : *list) {
      if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
    }
  }
  return order;
}

// The ready picture least needed, never one on screen; -1 when there is none.
int eviction_victim(int incoming) {
  const std::vector<int> order = order_of_need();
  int victim = -1;
  std::size_t victim_rank = 0;
  for (int id = 0; id < static_cast<int>(cache.pictures.size()); ++id) {
    const picture &p = cache.pictures[static_cast<std::size_t>(id)];
    if (id == incoming || p.state != status::ready || on_screen(p)) continue;
    const auto at = std::find(order.begin(), order.end(), id);
    const std::size_t rank = at == order.end() ? order.size() + 1 : static_cast<std::size_t>(at - order.begin());
    if (victim < 0 || rank > victim_rank ||
        (rank == victim_rank && p.drawn_in_pass < cache.pictures[static_cast<std::size_t>(victim)].drawn_in_pass)) {
      victim = id;
      victim_rank = rank;
    }
  }
  return victim;
}

// A tile is a view into the picture's own pixels.
SDL_Surface *view_of(SDL_Surface *pixels, const SDL_Rect &cut) {
  auto *at = static_cast<unsigned char *>(pixels->pixels) + std::ptrdiff_t(cut.y) * pixels->pitch + std::ptrdiff_t(cut.x) * 4;
  return SDL_CreateRGBSurfaceWithFormatFrom(at, cut.w, cut.h, 32, pixels->pitch, SDL_PIXELFORMAT_ARGB8888);
}

// Evicts the least needed pictures until `bytes` more fit. When all that is held is on screen the
// cache holds more for now, and gives the excess back once those pictures leave the screen.
void make_room(std::size_t bytes, int incoming) {
  while (cache.held_bytes + bytes > cache_bytes()) {
    const int victim = eviction_victim(incoming);
    if (victim < 0) return;
    drop_pixels(cache.pictures[static_cast<std::size_t>(victim)]);
  }
}

// A decoded picture (or its failure) taken in, over the one it had when that was stale; the frame
// on screen is no longer what it shows. A file that changed while it was decoded is stale at once.
void install(int id, SDL_Surface *pixels) {
  picture &p = cache.pictures[static_cast<std::size_t>(id)];
  if (p.state == status::ready) drop_pixels(p);
  std::erase(cache.asked, id);
  ++p.decodes;
  platform::forget_shown_frame();
  if (!pixels || pixels->w != p.width || pixels->h != p.height) {
    SDL_FreeSurface(pixels);
    p.state = status::failed;
    return;
  }
  make_room(p.bytes(), id);
  p.pixels = pixels;
  for (const SDL_Rect &cut : p.cuts) p.tiles.push_back(view_of(pixels, cut));
  p.state = status::ready;
  cache.held_bytes += p.bytes();
  p.stale = platform::file_stamp(p.path.c_str()) != p.stamp;
}

// Queues what the cache can hold in the order of need; jobs no longer among them are dropped.
void schedule() {
  if (!in_background()) return;
  std::vector<platform::decode_job> jobs;
  std::size_t room = 0;
  bool first = true;
  for (int id : order_of_need()) {
    picture &p = cache.pictures[static_cast<std::size_t>(id)];
    if (p.state == status::failed) continue;
    room += p.bytes();
    // The picture needed most is decoded even when it alone overflows the cache; after it only
    // what fits. Queuing one more than fits whenever the cache is full of needed pictures would
    // evict one of them for it, queue that one again, and so decode for ever.
    if (room > cache_bytes() && !first) break;
    first = false;
    if (p.state == status::ready && !p.stale) continue;
    jobs.push_back({id, p.path, p.width, p.height});
  }
  for (const platform::decode_job &job : jobs) {
    picture &p = cache.pictures[static_cast<std::size_t>(job.picture)];
    if (p.state != status::idle) continue;  // queued already, or ready and stale
    p.stamp = platform::file_stamp(p.path.c_str());
    p.state = status::queued;
  }
  for (int id : platform::replace_decode_queue(std::move(jobs))) {
    if (cache.pictures[static_cast<std::size_t>(id)].state == status::queued) cache.pictures[static_cast<std::size_t>(id)].state = status::idle;
  }
}

void decode_now(int id) {
  picture &p = cache.pictures[static_cast<std::size_t>(id)];
  p.stamp = platform::file_stamp(p.path.c_str());
  install(id, platform::decode_picture_file(p.path, p.width, p.height));
}

void ask(int id) {
  picture &p = cache.pictures[static_cast<std::size_t>(id)];
  if (p.state == status::ready || p.state == status::failed) return;
  if (!in_background()) {
    if (!cache.held_back) {
      decode_now(id);
      return;
    }
    if (std::find(cache.asked.begin(), cache.asked.end(), id) == cache.asked.end()) cache.asked.push_back(id);
    return;
  }
  if (std::find(cache.asked.begin(), cache.asked.end(), id) != cache.asked.end()) return;
  cache.asked.push_back(id);
  schedule();
}

}  // namespace

namespace platform {

int register_picture(const std::string &path, int width, int height) {
  if (cache.pictures.empty()) cache.held_back = headless() && headless_options().hold_picture_decoding;
  picture p;
  p.path = path;
  p.width = width;
  p.height = height;
  cache.pictures.push_back(std::move(p));
  return static_cast<int>(cache.pictures.size() - 1);
}

int add_picture_tile(int id, const SDL_Rect &cut) {
  if (!valid(id)) return -1;
  picture &p = cache.pictures[static_cast<std::size_t>(id)];
  if (cut.x < 0 || cut.y < 0 || cut.w <= 0 || cut.h <= 0 || cut.x + cut.w > p.width || cut.y + cut.h > p.height) return -1;
  p.cuts.push_back(cut);
  if (p.state == status::ready) p.tiles.push_back(view_of(p.pixels, cut));
  return static_cast<int>(p.cuts.size() - 1);
}

SDL_Rect picture_size(int id) {
  if (!valid(id)) return SDL_Rect{};
  return SDL_Rect{0, 0, cache.pictures[static_cast<std::size_t>(id)].width, cache.pictures[static_cast<std::size_t>(id)].height};
}

SDL_Surface *picture_tile(int id, int tile) {
  if (!valid(id)) return nullptr;
  picture &p = cache.pictures[static_cast<std::size_t>(id)];
  ask(id);
  if (p.state != status::ready || tile < 0 || tile >= static_cast<int>(p.tiles.size())) return nullptr;
  p.drawn_in_pass = cache.pass;
  return p.tiles[static_cast<std::size_t>(tile)];
}

int picture_state(int id) {
  if (!valid(id)) return IMAGE_FAILED;
  ask(id);
  switch (cache.pictures[static_cast<std::size_t>(id)].state) {
    case status::ready: return IMAGE_READY;
    case status::failed: return IMAGE_FAILED;
    default: return IMAGE_PENDING;
  }
}

void want_pictures(const std::vector<int> &pictures) {
  std::vector<int> wanted;
  for (int id : pictures) {
    if (valid(id)) wanted.push_back(id);
  }
  if (wanted == cache.wanted) return;
  cache.wanted = std::move(wanted);
  schedule();
}

void collect_decoded_pictures() {
  ++cache.pass;
  make_room(0, -1);
  int id = 0;
  SDL_Surface *surface = nullptr;
  bool any = false;
  while (take_decoded(id, surface)) {
    const picture *p = valid(id) ? &cache.pictures[static_cast<std::size_t>(id)] : nullptr;
    if (p && (p->state == status::queued || (p->state == status::ready && p->stale))) {
      install(id, surface);
      any = true;
    } else {
      SDL_FreeSurface(surface);
    }
  }
  if (any) schedule();
}

void release_pictures() {
  stop_decoders();
  for (picture &p : cache.pictures) {
    if (p.state == status::ready) drop_pixels(p);
  }
  cache = cache_record{};
}

void recheck_pictures() {
  for (picture &p : cache.pictures) {
    if (p.state == status::failed) p.state = status::idle;
    if (p.state != status::ready) continue;
    std::string stamp = platform::file_stamp(p.path.c_str());
    if (stamp == p.stamp) continue;
    // Decoded at once when next asked for where there are no workers; else shown until the new one comes.
    if (in_background()) {
      p.stamp = std::move(stamp);
      p.stale = true;
    } else {
      drop_pixels(p);
    }
  }
  schedule();
}

bool pictures_pending() {
  if (!in_background()) return !cache.asked.empty();
  return decoders_busy();
}

}  // namespace platform

int SetPicturesWanted(const int *images, int count) {
  std::vector<int> pictures;
  for (int i = 0; images && i < count; ++i) {
    const int id = platform::picture_of_image(images[i]);
    if (id >= 0 && std::find(pictures.begin(), pictures.end(), id) == pictures.end()) pictures.push_back(id);
  }
  platform::want_pictures(pictures);
  return 0;
}

int GetImageState(int image) {
  if (platform::picture_of_image(image) >= 0) return platform::picture_state(platform::picture_of_image(image));
  return platform::image_surface(image) ? IMAGE_READY : IMAGE_FAILED;
}

void FinishPictureDecoding() {
  const std::vector<int> asked = cache.asked;
  const bool held = cache.held_back;
  cache.held_back = false;
  for (int id : asked) {
    if (valid(id)) decode_now(id);
  }
  cache.held_back = held;
}

int PictureDecodeCount(int image) {
  const int id = platform::picture_of_image(image);
  return valid(id) ? cache.pictures[static_cast<std::size_t>(id)].decodes : 0;
}

bool WaitForPictureDecoding(int timeout_milliseconds) { return platform::wait_decoders_idle(timeout_milliseconds); }

int CachedPictureCount() {
  return static_cast<int>(std::count_if(cache.pictures.begin(), cache.pictures.end(),
                                        [](const picture &p) { return p.state == status::ready; }));
}
