// harness.h — runs the real game loop headless on scripted input, for the tests of the application frame.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>

#include "app/app.h"
#include "board/board.h"
#include "menus/menus.h"
#include "platform/platform.h"
#include "platform/platform_testing.h"

struct scripted_run {
  std::function<ScriptedInput(int pass)> input;
  std::function<void(int frame)> on_present;
  std::uint32_t seed = 1;
  bool hold_pictures = false;  // pictures stay pending until FinishPictureDecoding
  int frames = 0;
  int exit_code = 0;

  int run() {
    reset_game_records();
    HeadlessOptions options;
    options.seed = seed;
    options.hold_picture_decoding = hold_pictures;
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
