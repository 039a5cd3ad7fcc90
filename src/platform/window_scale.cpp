// window_scale.cpp — the frame shown at any window size: where it goes, which window pixels a change reaches, where the mouse points.
//
// The frame takes the largest 4:3 rectangle that fits the window, centred on black. At 640 x 480 it
// is copied as it is; at any other size it is scaled by area (scale_filter.cpp). Either way only the
// window pixels that show the part of the frame that changed are made again and sent.
#include <algorithm>
#include <cstdint>

#include "platform/platform_internal.h"

namespace {

struct scale_state {
  int window_width = platform::SCREEN_WIDTH;  // the window's client area in pixels
  int window_height = platform::SCREEN_HEIGHT;
};

scale_state scale;

// The frame pixel under the centre of pixel `at` of a span of `size` pixels showing `source` pixels.
int source_of(int at, int size, int source) {
  return static_cast<int>((std::int64_t(2 * at + 1) * source) / (std::int64_t(2) * size));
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

// The frame's `area` into its place in the window: copied at 640 x 480, scaled otherwise.
SDL_Rect show_part(SDL_Surface *back, SDL_Surface *screen, const SDL_Rect &place, const SDL_Rect &area) {
  if (place.w == back->w && place.h == back->h) {
    SDL_Rect from = area, to{place.x + area.x, place.y + area.y, area.w, area.h};
    SDL_BlitSurface(back, &from, screen, &to);
    return SDL_Rect{place.x + area.x, place.y + area.y, area.w, area.h};
  }
  const SDL_Rect part = platform::scaled_area(back, area, place.w, place.h);
  if (SDL_MUSTLOCK(screen)) SDL_LockSurface(screen);
  platform::scale_frame_part(back, screen, place, part);
  if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  return SDL_Rect{place.x + part.x, place.y + part.y, part.w, part.h};
}

}  // namespace

namespace platform {

SDL_Rect frame_rectangle(int window_width, int window_height) {
  if (window_width <= 0 || window_height <= 0) return SDL_Rect{0, 0, 0, 0};
  int width = window_width, height = window_height;
  const std::int64_t across = frame_width(), down = frame_height();
  // Width-bound when the window is no wider than the frame's shape, height-bound otherwise.
  if (window_width * down <= window_height * across) {
    height = static_cast<int>(window_width * down / across);
  } else {
    width = static_cast<int>(window_height * across / down);
  }
  return SDL_Rect{(window_width - width) / 2, (window_height - height) / 2, width, height};
}

void window_size(int *width, int *height) {
  *width = scale.window_width;
  *height = scale.window_height;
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
  *frame_x = source_of(x - place.x, place.w, frame_width());
  *frame_y = source_of(y - place.y, place.h, frame_height());
  return true;
}

void show_frame(SDL_Surface *back, SDL_Surface *screen) {
  set_window_size(screen->w, screen->h);
  const SDL_Rect place = frame_rectangle(screen->w, screen->h);
  fill_border(screen, place);
  if (place.w <= 0 || place.h <= 0) return;
  if (screen->format->format != back->format->format && (place.w != back->w || place.h != back->h)) {
    // A window in another pixel format: rare, and SDL's own scaling is close enough there.
    SDL_Rect to = place;
    SDL_BlitScaled(back, nullptr, screen, &to);
    return;
  }
  show_part(back, screen, place, SDL_Rect{0, 0, back->w, back->h});
}

SDL_Rect show_frame_area(SDL_Surface *back, SDL_Surface *screen, const SDL_Rect &area) {
  const SDL_Rect place = frame_rectangle(screen->w, screen->h);
  if (area.w <= 0 || area.h <= 0 || place.w <= 0 || place.h <= 0) return SDL_Rect{0, 0, 0, 0};
  if (screen->format->format != back->format->format && (place.w != back->w || place.h != back->h)) {
    show_frame(back, screen);
    return SDL_Rect{0, 0, screen->w, screen->h};
  }
  return show_part(back, screen, place, area);
}

}  // namespace platform
