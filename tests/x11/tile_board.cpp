// tile_board.cpp — test tool: paints a picture of plain tiles, reads a dealt board from a screenshot, solves it.
//
//   tile_board picture OUT.png [N]
//                                 writes the 640 x 480 picture whose tile t is colour_of(t), cut as
//                                 the game cuts an N x N board (default 4): cells at x = 640k / N,
//                                 y = 480k / N
//   tile_board read SHOT.png N    reads an N x N board from a screenshot by the centre of each cell
//                                 and prints its tiles row by row on one line, 0 for the gap (black)
//                                 or tile 0; status 1 unless every cell shows a different tile
//   tile_board colour T           prints tile T's colour as r,g,b
//   tile_board count SHOT.png R,G,B X Y W H [TOLERANCE]
//                                 prints how many pixels of the rectangle have that colour, each
//                                 channel within TOLERANCE (default 0) of it
//   tile_board solve SHOT.png     reads the board in a screenshot of play and prints the arrow
//                                 keys (xdotool names) that bring it home, one line
//   tile_board plan SHOT.png      the same way home as keys and clicks, one per line: "key Up", or
//                                 "click X Y" on the tile whose line slides; runs of two or three
//                                 moves the same way become one click, and single moves take turns
//                                 between a key and a click on the tile beside the gap
//   tile_board offgrid SHOT.png   prints "T X Y" for each tile drawn away from every cell (T its
//                                 number, X Y its top-left pixel), as in the middle of a glide;
//                                 nothing when every tile stands in a cell
//   tile_board glide WINDOW OUT.png COMMAND...
//                                 runs COMMAND (an input) while grabbing the window's frames, and
//                                 writes the first frame with tiles between cells to OUT.png,
//                                 printing them as offgrid does; status 1 when none was seen
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "solver15.h"

namespace {

using board = solver15::tiles;

constexpr int MAX_SIDE = 8;

// Colours apart from each other, from black and the grid, and never as dark as the screens' text
// and strip (no channel above 79): tiles 16 to 63 repeat the red and green of tiles 0 to 15 with
// a blue of their own, which is all an exact read needs.
std::uint32_t colour_of(int tile) {
  const int r = 40 + 60 * (tile % 4), g = 40 + 60 * (tile / 4 % 4), b = 200 - 10 * (tile % 16) + 5 * (tile / 16);
  return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

// The game's cut: the part k of N of a side of `length` pixels starts at length * k / N.
int part_of(int at, int length, int side) {
  int k = 0;
  while (k + 1 < side && length * (k + 1) / side <= at) ++k;
  return k;
}

int write_picture(const char *path, int side) {
  if (side < 3 || side > MAX_SIDE) return 2;
  SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_XRGB8888);
  for (int y = 0; y < 480; ++y) {
    auto *row = reinterpret_cast<std::uint32_t *>(static_cast<unsigned char *>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 640; ++x) row[x] = colour_of(part_of(y, 480, side) * side + part_of(x, 640, side));
  }
  const int result = IMG_SavePNG(s, path);
  SDL_FreeSurface(s);
  return result == 0 ? 0 : 1;
}

SDL_Surface *read_screenshot(const char *path) {
  SDL_Surface *raw = IMG_Load(path);
  if (!raw) return nullptr;
  SDL_Surface *s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_XRGB8888, 0);
  SDL_FreeSurface(raw);
  return s;
}

std::uint32_t pixel_at(const SDL_Surface *s, int x, int y) {
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0xFF000000u;  // outside: matches no colour
  return reinterpret_cast<const std::uint32_t *>(static_cast<const unsigned char *>(s->pixels) + y * s->pitch)[x] &
         0xFFFFFF;
}

bool near(std::uint32_t pixel, unsigned r, unsigned g, unsigned b, int tolerance) {
  return std::abs(int(pixel >> 16 & 255) - int(r)) <= tolerance && std::abs(int(pixel >> 8 & 255) - int(g)) <= tolerance &&
         std::abs(int(pixel & 255) - int(b)) <= tolerance;
}

int count_colour(const char *path, const char *rgb, int left, int top, int width, int height, int tolerance) {
  unsigned r = 0, g = 0, b = 0;
  SDL_Surface *s = read_screenshot(path);
  if (!s || std::sscanf(rgb, "%u,%u,%u", &r, &g, &b) != 3) return 1;
  int count = 0;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) {
      const std::uint32_t pixel = pixel_at(s, x, y);
      count += pixel <= 0xFFFFFF && near(pixel, r, g, b, tolerance);
    }
  std::printf("%d\n", count);
  SDL_FreeSurface(s);
  return 0;
}

bool read_board(const char *path, board &cells) {
  SDL_Surface *s = read_screenshot(path);
  if (!s) return false;
  bool seen[16] = {};
  for (int cell = 0; cell < 16; ++cell) {
    const int x = 160 * (cell % 4) + 80, y = 120 * (cell / 4) + 60;
    const std::uint32_t pixel = pixel_at(s, x, y);
    int tile = pixel == 0 ? 0 : -1;  // the gap shows the cleared background during play
    for (int t = 0; t < 16 && tile < 0; ++t) {
      if (colour_of(t) == pixel) tile = t;
    }
    if (tile < 0 || seen[tile]) {
      std::fprintf(stderr, "cell %d shows %06x, no tile of the picture\n", cell, pixel);
      SDL_FreeSurface(s);
      return false;
    }
    seen[tile] = true;
    cells[std::size_t(cell)] = tile;
  }
  SDL_FreeSurface(s);
  return true;
}

// An N x N board read by the centre of each cell: the gap shows the cleared background during play,
// the finished picture shows tile 0 there.
int print_board(const char *path, int side) {
  if (side < 3 || side > MAX_SIDE) return 2;
  SDL_Surface *s = read_screenshot(path);
  if (!s) return 1;
  const int cells = side * side;
  std::vector<int> tiles(static_cast<std::size_t>(cells), -1);
  std::vector<bool> seen(static_cast<std::size_t>(cells), false);
  bool whole = true;
  for (int cell = 0; cell < cells && whole; ++cell) {
    const int column = cell % side, row = cell / side;
    const int x = (640 * column / side + 640 * (column + 1) / side) / 2;
    const int y = (480 * row / side + 480 * (row + 1) / side) / 2;
    const std::uint32_t pixel = pixel_at(s, x, y);
    int tile = pixel == 0 ? 0 : -1;
    for (int t = 0; t < cells && tile < 0; ++t) {
      if (colour_of(t) == pixel) tile = t;
    }
    whole = tile >= 0 && !seen[static_cast<std::size_t>(tile)];
    if (!whole) {
      std::fprintf(stderr, "cell %d (%d, %d) shows %06x, no tile of the picture or one seen before\n", cell, x, y, pixel);
    } else {
      seen[static_cast<std::size_t>(tile)] = true;
      tiles[static_cast<std::size_t>(cell)] = tile;
    }
  }
  SDL_FreeSurface(s);
  if (!whole) return 1;
  for (int cell = 0; cell < cells; ++cell) std::printf(cell ? " %d" : "%d", tiles[static_cast<std::size_t>(cell)]);
  std::printf("\n");
  return 0;
}

// xdotool's name for each arrow key.
const char *key_name(int key) {
  switch (key) {
    case KEY_UP: return "Up";
    case KEY_DOWN: return "Down";
    case KEY_LEFT: return "Left";
    default: return "Right";
  }
}

// The pixels of each tile's colour in a screenshot, as a bounding box and a count.
struct tile_extent {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, pixels = 0;
};

// The tiles drawn away from every cell, as "T X Y" lines. At home a tile fills its cell but for the
// grid line over its first column and row (none along the screen's edges).
std::string off_grid(const SDL_Surface *s) {
  tile_extent extents[16];
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const std::uint32_t pixel = pixel_at(s, x, y);
      for (int t = 1; t < 16; ++t) {
        if (colour_of(t) != pixel) continue;
        tile_extent &e = extents[t];
        e.left = std::min(e.left, x);
        e.top = std::min(e.top, y);
        e.right = std::max(e.right, x);
        e.bottom = std::max(e.bottom, y);
        ++e.pixels;
        break;
      }
    }
  }
  std::string out;
  for (int t = 1; t < 16; ++t) {
    const tile_extent &e = extents[t];
    if (e.pixels < 100) continue;  // not on screen, or a stray match
    bool in_a_cell = false;
    for (int cell = 0; cell < 16 && !in_a_cell; ++cell) {
      const int column = cell % 4, row = cell / 4;
      in_a_cell = e.left == 160 * column + (column > 0) && e.top == 120 * row + (row > 0) &&
                  e.right == 160 * column + 159 && e.bottom == 120 * row + 119;
    }
    if (!in_a_cell) out += std::to_string(t) + " " + std::to_string(e.left) + " " + std::to_string(e.top) + "\n";
  }
  return out;
}

int print_off_grid(const char *path) {
  SDL_Surface *s = read_screenshot(path);
  if (!s) return 1;
  std::fputs(off_grid(s).c_str(), stdout);
  SDL_FreeSurface(s);
  return 0;
}

// Runs `command` (the input to send) and grabs the window's picture as fast as X gives it, from
// just before the command starts until a frame shows tiles between cells or 400 ms after the
// command has ended. A glide lasts about 100 ms, shorter than starting a screenshot program takes on a busy
// machine, so the frames are grabbed here, in one X connection. The first such frame goes to
// `out`, its tiles are printed as off_grid does; exit status 1 when no frame showed one.
int catch_glide(unsigned long window, const char *out, char **command) {
  Display *display = XOpenDisplay(nullptr);
  if (!display) return 2;
  SDL_Surface *frame = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_XRGB8888);
  auto grab = [&] {
    XImage *image = XGetImage(display, window, 0, 0, 640, 480, AllPlanes, ZPixmap);
    if (!image) return false;
    for (int y = 0; y < 480; ++y) {
      auto *row = reinterpret_cast<std::uint32_t *>(static_cast<unsigned char *>(frame->pixels) + y * frame->pitch);
      if (image->bits_per_pixel == 32) {
        std::memcpy(row, image->data + y * image->bytes_per_line, 640 * 4);
      } else {
        for (int x = 0; x < 640; ++x) row[x] = static_cast<std::uint32_t>(XGetPixel(image, x, y));
      }
    }
    XDestroyImage(image);
    return true;
  };
  if (!grab()) return 2;
  pid_t child = 0;
  if (posix_spawnp(&child, command[0], nullptr, nullptr, command, environ) != 0) return 2;
  // The input may take a while to start on a busy machine: the span runs from its end.
  auto end = std::chrono::steady_clock::time_point::max();
  bool running = true;
  int frames = 0, status = 0;
  std::string tiles;
  std::chrono::steady_clock::duration grabbing{}, reading{};
  for (;;) {
    const auto t0 = std::chrono::steady_clock::now();
    if (tiles.size() || t0 >= end || !grab()) break;
    const auto t1 = std::chrono::steady_clock::now();
    ++frames;
    tiles = off_grid(frame);
    grabbing += t1 - t0;
    reading += std::chrono::steady_clock::now() - t1;
    if (running && waitpid(child, &status, WNOHANG) == child) {
      running = false;
      end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    }
  }
  if (running) waitpid(child, &status, 0);
  if (!tiles.empty()) {
    IMG_SavePNG(frame, out);
    std::fputs(tiles.c_str(), stdout);
  }
  std::fprintf(stderr, "%d frames grabbed, %.1f ms grabbing and %.1f ms reading each\n", frames,
               std::chrono::duration<double, std::milli>(grabbing).count() / std::max(frames, 1),
               std::chrono::duration<double, std::milli>(reading).count() / std::max(frames, 1));
  SDL_FreeSurface(frame);
  XCloseDisplay(display);
  return tiles.empty() ? 1 : 0;
}

// The cell (0 to 15) the gap moves to when `key` moves a tile: the tile beyond the gap comes in.
int gap_after(int gap, int key) {
  switch (key) {
    case KEY_UP: return gap + 4;
    case KEY_DOWN: return gap - 4;
    case KEY_LEFT: return gap + 1;
    default: return gap - 1;
  }
}

int print_plan(const char *path) {
  board cells{};
  if (!read_board(path, cells)) return 1;
  if (!solver15::solvable(cells)) {
    std::fprintf(stderr, "the board cannot be brought home\n");
    return 3;
  }
  const std::vector<int> keys = solver15().solve(cells);
  int gap = static_cast<int>(std::find(cells.begin(), cells.end(), 0) - cells.begin());
  bool click_next_single = true;
  for (std::size_t i = 0; i < keys.size();) {
    std::size_t run = 1;
    while (run < 3 && i + run < keys.size() && keys[i + run] == keys[i]) ++run;
    int far = gap;
    for (std::size_t k = 0; k < run; ++k) far = gap_after(far, keys[i]);
    if (run == 1 && !click_next_single) {
      std::printf("key %s\n", key_name(keys[i]));
    } else {
      std::printf("click %d %d\n", 160 * (far % 4) + 80, 120 * (far / 4) + 60);
    }
    if (run == 1) click_next_single = !click_next_single;
    gap = far;
    i += run;
  }
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "picture") == 0) {
    return write_picture(argv[2], argc == 4 ? std::atoi(argv[3]) : 4);
  }
  if (argc == 4 && std::strcmp(argv[1], "read") == 0) return print_board(argv[2], std::atoi(argv[3]));
  if (argc == 3 && std::strcmp(argv[1], "colour") == 0) {
    const std::uint32_t c = colour_of(std::atoi(argv[2]));
    std::printf("%u,%u,%u\n", c >> 16, c >> 8 & 255, c & 255);
    return 0;
  }
  if ((argc == 8 || argc == 9) && std::strcmp(argv[1], "count") == 0) {
    return count_colour(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]),
                        std::atoi(argv[7]), argc == 9 ? std::atoi(argv[8]) : 0);
  }
  if (argc == 3 && std::strcmp(argv[1], "solve") == 0) {
    board cells{};
    if (!read_board(argv[2], cells)) return 1;
    if (!solver15::solvable(cells)) {
      std::fprintf(stderr, "the board cannot be brought home\n");
      return 3;
    }
    for (int key : solver15().solve(cells)) std::printf("%s ", key_name(key));
    std::printf("\n");
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "plan") == 0) return print_plan(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "offgrid") == 0) return print_off_grid(argv[2]);
  if (argc >= 5 && std::strcmp(argv[1], "glide") == 0) return catch_glide(std::strtoul(argv[2], nullptr, 0), argv[3], argv + 4);
  std::fprintf(stderr,
               "usage: tile_board picture OUT.png [N] | read SHOT.png N | colour T | count SHOT.png R,G,B X Y W H [TOLERANCE] | solve SHOT.png"
               " | plan SHOT.png | offgrid SHOT.png | glide WINDOW OUT.png COMMAND...\n");
  return 2;
}
