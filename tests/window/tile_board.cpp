// tile_board.cpp — test tool: paints a picture of sixteen plain tiles, reads a dealt board from a screenshot, solves it.
//
//   tile_board picture OUT.png    writes the 640 x 480 picture whose tile t is colour_of(t)
//   tile_board colour T           prints tile T's colour as r,g,b
//   tile_board count SHOT.png R,G,B X Y W H [TOLERANCE]
//                                 prints how many pixels of the rectangle have that colour, each
//                                 channel within TOLERANCE (default 0) of it
//   tile_board solve SHOT.png     reads the board in a screenshot of play and prints the arrow
//                                 keys (xdotool names) that bring it home, one line
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/solver15.h"

namespace {

using board = solver15::tiles;

// Colours far apart from each other, from black, and from the grid.
std::uint32_t colour_of(int tile) {
  const int r = 40 + 60 * (tile % 4), g = 40 + 60 * (tile / 4), b = 200 - 10 * tile;
  return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

int write_picture(const char *path) {
  SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_XRGB8888);
  for (int y = 0; y < 480; ++y) {
    auto *row = reinterpret_cast<std::uint32_t *>(static_cast<unsigned char *>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 640; ++x) row[x] = colour_of(y / 120 * 4 + x / 160);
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
  if (s && (s->w < 640 || s->h < 480)) {
    SDL_FreeSurface(s);
    return nullptr;
  }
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

// xdotool's name for each arrow key.
const char *key_name(int key) {
  switch (key) {
    case KEY_UP: return "Up";
    case KEY_DOWN: return "Down";
    case KEY_LEFT: return "Left";
    default: return "Right";
  }
}

}  // namespace

int main(int argc, char **argv) {
  if (argc == 3 && std::strcmp(argv[1], "picture") == 0) return write_picture(argv[2]);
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
  std::fprintf(stderr, "usage: tile_board picture OUT.png | colour T | count SHOT.png R,G,B X Y W H [TOLERANCE] | solve SHOT.png\n");
  return 2;
}
