// harness.h — runs the real game loop headless on scripted input, for the tests of the application frame.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "app/app.h"
#include "app/assets.h"
#include "app/catalogue.h"
#include "app/input.h"
#include "app/states.h"
#include "app/texts.h"
#include "board/board.h"
#include "menus/menus.h"
#include "platform/platform.h"
#include "platform/platform_testing.h"

struct scripted_run {
  std::function<ScriptedInput(int pass)> input;
  std::function<void(int frame)> on_present;
  std::uint32_t seed = 1;
  bool hold_pictures = false;        // pictures stay pending until FinishPictureDecoding
  bool background_pictures = false;  // pictures decoded on the worker threads, as in a real window
  std::string data_folder;           // the player's data folder; empty: none
  std::string language;              // a gettext LANGUAGE list ("en"); empty, the texts as written
  bool cannot_end = false;           // as in a browser's page: Escape shows the title again
  int window_width = 640;            // the window, in its own pixels, and its pixels to a CSS pixel
  int window_height = 480;
  double pixel_ratio = 1.0;
  int system_reduce_motion = 0;      // what the system says of motion
  int frames = 0;
  int exit_code = 0;

  int run() {
    reset_game_records();
    HeadlessOptions options;
    options.seed = seed;
    options.hold_picture_decoding = hold_pictures;
    options.background_decoding = background_pictures;
    options.data_folder = data_folder;
    options.language = language;
    options.cannot_end = cannot_end;
    options.window_width = window_width;
    options.window_height = window_height;
    options.pixel_ratio = pixel_ratio;
    options.reduce_motion = system_reduce_motion;
    options.locale_folder = TILORA_BUILD_LOCALE_DIR;
    options.input = input;
    options.on_present = [this](int frame) {
      frames = frame + 1;
      if (on_present) on_present(frame);
    };
    UseHeadlessPlatform(options);
    exit_code = run_game();
    return exit_code;
  }
};

// A file's whole text; empty when it cannot be read.
inline std::string file_text(const std::filesystem::path &path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

inline ScriptedInput keys_down(std::initializer_list<int> codes) {
  ScriptedInput input;
  for (int code : codes) input.keys[code] = 1;
  return input;
}
inline ScriptedInput key(int code) { return keys_down({code}); }
inline ScriptedInput pointer_at(int x, int y, bool left_down = false) {
  ScriptedInput input;
  input.mouse_x = x;
  input.mouse_y = y;
  input.mouse_buttons = left_down ? MOUSE_BUTTON_LEFT : 0;
  return input;
}

// The board's interior row by row as tile numbers (0 the gap), as the tests' solver takes it.
inline std::array<int, 16> board_tiles() {
  std::array<int, 16> tiles{};
  for (int k = 0; k < 16; ++k) tiles[k] = board.cells[7 + 6 * (k / 4) + k % 4].tile;
  return tiles;
}

// A 640 x 480 picture of one colour, written as a PNG; false when it could not be.
inline bool write_plain_picture(const char *path, std::uint32_t rgb) {
  SDL_Surface *plain = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!plain) return false;
  SDL_FillRect(plain, nullptr, 0xFF000000u | rgb);
  const bool written = IMG_SavePNG(plain, path) == 0;
  SDL_FreeSurface(plain);
  return written;
}

// A data folder of the test's own under /tmp, with an empty dat/img, current while the object lives.
class game_folder {
 public:
  game_folder() {
    char pattern[] = "/tmp/tilora-test-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    path_ = pattern;
    std::filesystem::create_directories(path_ / "dat/img");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~game_folder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  game_folder(const game_folder &) = delete;
  game_folder &operator=(const game_folder &) = delete;
  const std::filesystem::path &path() const { return path_; }

 private:
  std::filesystem::path path_, previous_;
};
