// frame_size.cpp — the frame's size: the classic 640 x 480, scaled into the window, or the window's own pixels, drawn 1:1; and the window's shape as the game may lay itself out in it.
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"
#include "platform/system/system.h"

namespace {

// Larger than any screen: a size past it is a mistake, not a window.
constexpr int LARGEST_SIDE = 16384;

}  // namespace

namespace platform {

double window_ratio() {
  if (headless()) return headless_options().pixel_ratio > 0 ? headless_options().pixel_ratio : 1.0;
  return window_pixel_ratio();
}

int frame_width() {
  const SDL_Surface *back = back_buffer();
  return back ? back->w : SCREEN_WIDTH;
}

int frame_height() {
  const SDL_Surface *back = back_buffer();
  return back ? back->h : SCREEN_HEIGHT;
}

bool set_frame_size(int width, int height) {
  if (width < 1 || height < 1 || width > LARGEST_SIDE || height > LARGEST_SIDE) return false;
  SDL_Surface *back = back_buffer();
  if (back && back->w == width && back->h == height) return true;
  SDL_Surface *made = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
  if (!made) return false;
  replace_back_buffer(made);
  // Nothing painted for the old size holds for the new one, on the back buffer or in the window.
  forget_shown_frame();
  return true;
}

}  // namespace platform

int SetFrameSize(int width, int height) {
  if (!platform::back_buffer()) return -1;
  return platform::set_frame_size(width, height) ? 0 : -1;
}

int GetFrameSize(int *width, int *height) {
  if (width) *width = platform::frame_width();
  if (height) *height = platform::frame_height();
  return 0;
}

int GetWindowShape(int *width, int *height, double *pixel_ratio) {
  int w = 0, h = 0;
  platform::window_size(&w, &h);
  if (width) *width = w;
  if (height) *height = h;
  if (pixel_ratio) *pixel_ratio = platform::window_ratio();
  return 0;
}
