// window_scale.cpp — the 640 x 480 frame shown at any window size: where it goes, how it is scaled, where the mouse points.
//
// The frame takes the largest 4:3 rectangle that fits the window, centred on black. Each window
// pixel shows the frame pixel under its centre (nearest neighbour), so at whole multiples every
// frame pixel becomes an exact square, and at 640 x 480 the frame is copied as it is.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/platform_internal.h"

namespace {

struct scale_state {
  int window_width = platform::SCREEN_WIDTH;  // the window's client area in pixels
  int window_height = platform::SCREEN_HEIGHT;
  // Source column of each column of the rectangle, and source row of each row, for its size.
  std::vector<int> columns;
  std::vector<int> rows;
};

scale_state scale;

// The frame pixel under the centre of pixel `at` of a span of `size` pixels showing `source` pixels.
int source_of(int at, int size, int source) {
  return static_cast<int>((std::int64_t(2 * at + 1) * source) / (std::int64_t(2) * size));
}

void fill_map(std::vector<int> &map, int size, int source) {
  map.resize(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) map[static_cast<std::size_t>(i)] = source_of(i, size, source);
}

// Black everywhere in the window but the frame's rectangle.
void fill_border(SDL_Surface *screen, const SDL_Rect &place) {
  const SDL_Rect border[] = {
      {0, 0, screen->w, place.y},
      {0, place.y + place.h, screen->w, screen->h - place.y - place.h},
      {0, place.y, place.x, place.h},
      {place.x + place.w, place.y, screen->w - place.x - place.w, place.h},
  };
  for (const SDL_Rect &rect : border) {
    if (rect.w > 0 && rect.h > 0) SDL_FillRect(screen, &rect, SDL_MapRGB(screen->format, 0, 0, 0));
  }
}

// Nearest-neighbour scaling between two surfaces of the same 32-bit format. A window row that
// shows the same frame row as the one above it is copied from there.
void scale_into(SDL_Surface *back, SDL_Surface *screen, const SDL_Rect &place) {
  if (scale.columns.size() != static_cast<std::size_t>(place.w)) fill_map(scale.columns, place.w, back->w);
  if (scale.rows.size() != static_cast<std::size_t>(place.h)) fill_map(scale.rows, place.h, back->h);
  for (int y = 0; y < place.h; ++y) {
    std::uint32_t *to = platform::pixel_row(screen, place.y + y) + place.x;
    const int source_row = scale.rows[static_cast<std::size_t>(y)];
    if (y > 0 && source_row == scale.rows[static_cast<std::size_t>(y - 1)]) {
      std::memcpy(to, platform::pixel_row(screen, place.y + y - 1) + place.x, std::size_t(place.w) * 4);
      continue;
    }
    const std::uint32_t *from = platform::pixel_row(back, source_row);
    for (int x = 0; x < place.w; ++x) to[x] = from[scale.columns[static_cast<std::size_t>(x)]];
  }
}

}  // namespace

namespace platform {

SDL_Rect frame_rectangle(int window_width, int window_height) {
  if (window_width <= 0 || window_height <= 0) return SDL_Rect{0, 0, 0, 0};
  int width = window_width, height = window_height;
  // Width-bound when the window is no wider than 4:3, height-bound otherwise.
  if (std::int64_t(window_width) * 3 <= std::int64_t(window_height) * 4) {
    height = static_cast<int>(std::int64_t(window_width) * 3 / 4);
  } else {
    width = static_cast<int>(std::int64_t(window_height) * 4 / 3);
  }
  return SDL_Rect{(window_width - width) / 2, (window_height - height) / 2, width, height};
}

void set_window_size(int width, int height) {
  scale.window_width = width;
  scale.window_height = height;
}

bool window_to_frame(int x, int y, int *frame_x, int *frame_y) {
  const SDL_Rect place = frame_rectangle(scale.window_width, scale.window_height);
  if (place.w <= 0 || place.h <= 0 || x < place.x || y < place.y || x >= place.x + place.w ||
      y >= place.y + place.h) {
    *frame_x = POINTER_OUTSIDE;
    *frame_y = POINTER_OUTSIDE;
    return false;
  }
  *frame_x = source_of(x - place.x, place.w, SCREEN_WIDTH);
  *frame_y = source_of(y - place.y, place.h, SCREEN_HEIGHT);
  return true;
}

void show_frame(SDL_Surface *back, SDL_Surface *screen) {
  set_window_size(screen->w, screen->h);
  const SDL_Rect place = frame_rectangle(screen->w, screen->h);
  fill_border(screen, place);
  if (place.w == back->w && place.h == back->h) {
    SDL_Rect to = place;
    SDL_BlitSurface(back, nullptr, screen, &to);
  } else if (screen->format->format == back->format->format) {
    if (SDL_MUSTLOCK(screen)) SDL_LockSurface(screen);
    scale_into(back, screen, place);
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  } else {
    // A window in another pixel format: rare, and SDL's own scaling is close enough there.
    SDL_Rect to = place;
    SDL_BlitScaled(back, nullptr, screen, &to);
  }
}

}  // namespace platform
