// draw.cpp — colours, images at their own size or stretched, and lines, painted into the back buffer.
//
// The loops are our own rather than SDL's blitters: SDL_BlitScaled resamples differently when a
// rectangle runs off the screen (the title's ninth column does), and a plain loop with a colour
// key is several times faster. Every pixel written here is exact and the same on every machine.
// Each routine paints only inside the back buffer's clip rectangle, the whole screen or the part of
// it that frame.cpp paints again, and a pixel's value never depends on where the clipping cut.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace {

using platform::pixel_row;

// The source column of each window column a stretched image covers, kept between calls so that
// painting allocates nothing once the widest image has been painted.
struct drawing_state {
  std::vector<int> columns;
};

drawing_state drawing;

// With transparency, pure black is left undrawn, and so is a pixel that its own alpha channel
// makes mostly transparent; the rest is drawn opaque, as the back buffer has no alpha.
bool transparent_pixel(std::uint32_t argb) { return (argb & 0xFFFFFFu) == 0 || (argb >> 24) < 128; }

// One row of an image onto the back buffer. Both loops are written as plain selects so that the
// compiler turns them into vector code (draw.cpp is built with -O3 for this): the full-screen
// background and the panels' strips are most of every painted frame.
void copy_row(const std::uint32_t *from, std::uint32_t *to, int count, bool transparent) {
  if (!transparent) {
    for (int i = 0; i < count; ++i) to[i] = from[i] & 0xFFFFFFu;
    return;
  }
  for (int i = 0; i < count; ++i) {
    const std::uint32_t argb = from[i];
    to[i] = transparent_pixel(argb) ? to[i] : argb & 0xFFFFFFu;
  }
}

// The clip rectangle comes by value: read through the surface, it would be read again after every
// pixel written, as the compiler cannot tell the pixels from it.
void put_pixel(SDL_Surface *back, const SDL_Rect clip, int x, int y, std::uint32_t rgb) {
  if (x >= clip.x && y >= clip.y && x < clip.x + clip.w && y < clip.y + clip.h) pixel_row(back, y)[x] = rgb;
}

// A line along a row or a column (the game draws no other: the grid, the badges, the strip's bands)
// is a run of pixels, of which only the part inside the clip rectangle is written; false for any
// other line. The end point is left out, as Bresenham leaves it.
bool paint_straight_line(SDL_Surface *back, const SDL_Rect clip, const platform::draw_command &line) {
  if (line.y1 == line.y2) {
    if (line.y1 < clip.y || line.y1 >= clip.y + clip.h) return true;
    const int first = std::max(line.x1 < line.x2 ? line.x1 : line.x2 + 1, clip.x);
    const int last = std::min(line.x1 < line.x2 ? line.x2 - 1 : line.x1, clip.x + clip.w - 1);
    std::uint32_t *row = pixel_row(back, line.y1);
    for (int x = first; x <= last; ++x) row[x] = line.color;
    return true;
  }
  if (line.x1 == line.x2) {
    if (line.x1 < clip.x || line.x1 >= clip.x + clip.w) return true;
    const int first = std::max(line.y1 < line.y2 ? line.y1 : line.y2 + 1, clip.y);
    const int last = std::min(line.y1 < line.y2 ? line.y2 - 1 : line.y1, clip.y + clip.h - 1);
    for (int y = first; y <= last; ++y) pixel_row(back, y)[line.x1] = line.color;
    return true;
  }
  return false;
}

// An image's command in the frame (x2 and y2 only for a stretched one); a handle that holds no
// image notes nothing and fails. One still being decoded is noted without waiting: the painting
// waits for it, and the title's painting happens during the title's own wait.
int add_image_command(platform::command_kind kind, int x1, int y1, int x2, int y2, int image, int transparent) {
  if (!platform::image_may_draw(image)) return -1;
  platform::draw_command &command = platform::add_command(kind);
  command.x1 = x1;
  command.y1 = y1;
  command.x2 = x2;
  command.y2 = y2;
  command.handle = image;
  command.flag = transparent != 0;
  return 0;
}

}  // namespace

namespace platform {

void paint_image(const draw_command &command) {
  SDL_Surface *back = back_buffer();
  const SDL_Surface *image = image_surface(command.handle);
  if (!back || !image) return;
  const SDL_Rect &clip = back->clip_rect;
  const int left = std::max(command.x1, clip.x), right = std::min(command.x1 + image->w, clip.x + clip.w);
  const int top = std::max(command.y1, clip.y), bottom = std::min(command.y1 + image->h, clip.y + clip.h);
  if (left >= right) return;
  for (int y = top; y < bottom; ++y) {
    copy_row(pixel_row(image, y - command.y1) + (left - command.x1), pixel_row(back, y) + left, right - left,
             command.flag != 0);
  }
}

// Nearest-neighbour sampling at pixel centres: destination column i of a rectangle w wide takes
// source column floor((2i + 1) * source_w / (2w)), and rows likewise. The rule depends only on the
// whole rectangle, so a rectangle cut by the screen's edge shows exactly the pixels it would show
// if the screen were larger.
void paint_stretched_image(const draw_command &command) {
  SDL_Surface *back = back_buffer();
  const SDL_Surface *image = image_surface(command.handle);
  const int width = command.x2 - command.x1, height = command.y2 - command.y1;
  if (!back || !image || width <= 0 || height <= 0) return;
  // At the image's own size the rule takes every pixel once: paint it as a plain image.
  if (width == image->w && height == image->h) {
    paint_image(command);
    return;
  }
  const SDL_Rect &clip = back->clip_rect;
  const int left = std::max(command.x1, clip.x), right = std::min(command.x2, clip.x + clip.w);
  const int top = std::max(command.y1, clip.y), bottom = std::min(command.y2, clip.y + clip.h);
  if (left >= right || top >= bottom) return;

  std::vector<int> &columns = drawing.columns;
  columns.resize(static_cast<std::size_t>(right - left));
  for (int x = left; x < right; ++x) {
    const std::int64_t i = x - command.x1;
    columns[static_cast<std::size_t>(x - left)] = static_cast<int>((2 * i + 1) * image->w / (2 * std::int64_t(width)));
  }
  for (int y = top; y < bottom; ++y) {
    const std::int64_t j = y - command.y1;
    const std::uint32_t *from = pixel_row(image, static_cast<int>((2 * j + 1) * image->h / (2 * std::int64_t(height))));
    std::uint32_t *to = pixel_row(back, y);
    for (int x = left; x < right; ++x) {
      const std::uint32_t argb = from[columns[static_cast<std::size_t>(x - left)]];
      if (!command.flag || !transparent_pixel(argb)) to[x] = argb & 0xFFFFFFu;
    }
  }
}

// A box painted as a filled rectangle, clipped like every other command.
void paint_box(const draw_command &command) {
  SDL_Surface *back = back_buffer();
  if (!back || command.x2 <= command.x1 || command.y2 <= command.y1) return;
  SDL_Rect box{command.x1, command.y1, command.x2 - command.x1, command.y2 - command.y1};
  SDL_FillRect(back, &box, command.color);
}

// Bresenham from the first point towards the second, which is not drawn: lines laid end to end
// then never paint their shared corner twice.
void paint_line(const draw_command &command) {
  SDL_Surface *back = back_buffer();
  if (!back) return;
  const SDL_Rect clip = back->clip_rect;
  if (paint_straight_line(back, clip, command)) return;
  int x = command.x1, y = command.y1;
  const int dx = std::abs(command.x2 - x), dy = -std::abs(command.y2 - y);
  const int step_x = x < command.x2 ? 1 : -1, step_y = y < command.y2 ? 1 : -1;
  int error = dx + dy;
  while (x != command.x2 || y != command.y2) {
    put_pixel(back, clip, x, y, command.color);
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x += step_x;
    }
    if (doubled <= dx) {
      error += dx;
      y += step_y;
    }
  }
}

}  // namespace platform

int MakeColor(int red, int green, int blue) { return (red & 255) << 16 | (green & 255) << 8 | (blue & 255); }

int DrawImage(int x, int y, int image, int transparent) {
  return add_image_command(platform::command_kind::image, x, y, 0, 0, image, transparent);
}

int DrawStretchedImage(int left, int top, int right, int bottom, int image, int transparent) {
  return add_image_command(platform::command_kind::stretched_image, left, top, right, bottom, image, transparent);
}

int DrawLine(int x1, int y1, int x2, int y2, int color, int) {
  platform::draw_command &command = platform::add_command(platform::command_kind::line);
  command.x1 = x1;
  command.y1 = y1;
  command.x2 = x2;
  command.y2 = y2;
  command.color = static_cast<std::uint32_t>(color) & 0xFFFFFFu;
  return 0;
}

int DrawFilledBox(int left, int top, int right, int bottom, int color) {
  if (right <= left || bottom <= top) return 0;
  platform::draw_command &command = platform::add_command(platform::command_kind::box);
  command.x1 = left;
  command.y1 = top;
  command.x2 = right;
  command.y2 = bottom;
  command.color = static_cast<std::uint32_t>(color) & 0xFFFFFFu;
  return 0;
}
