// input.cpp — per-pass key counters and the key and mouse tests built on them.
#include <climits>

#include "app/input.h"
#include "platform/platform.h"

int key_hold[256];
int mouse_left_hold;
int mouse_right_hold;
bool left_button_ignored;

void sample_keyboard() {
  char keys[256];
  GetKeyboardState(keys);
  for (int k = 0; k < 256; ++k) {
    if (keys[k] != 1) {
      key_hold[k] = 0;
    } else if (key_hold[k] < INT_MAX) {
      // A key held for over a year of passes just stays "held"; wrapping would fake a fresh press.
      ++key_hold[k];
    }
  }
  // A press spent elsewhere (on the game's menu) is no press on the screen until it is let go.
  if ((GetMouseButtons() & MOUSE_BUTTON_LEFT) == 0) left_button_ignored = false;
  // The left button is counted alongside the keys, so that play can tell a click from a held button.
  if (!mouse_left_down()) {
    mouse_left_hold = 0;
  } else if (mouse_left_hold < INT_MAX) {
    ++mouse_left_hold;
  }
  if ((GetMouseButtons() & MOUSE_BUTTON_RIGHT) == 0) {
    mouse_right_hold = 0;
  } else if (mouse_right_hold < INT_MAX) {
    ++mouse_right_hold;
  }
}

bool key_just_pressed(int scan_code) { return key_hold[scan_code] == 1; }

bool key_repeat_pulse(int scan_code) {
  const int held = key_hold[scan_code];
  return held == 1 || (held > 30 && held % 5 == 0);
}

bool mouse_left_down() { return !left_button_ignored && (GetMouseButtons() & MOUSE_BUTTON_LEFT) != 0; }

bool mouse_right_just_pressed() { return mouse_right_hold == 1; }

void ignore_left_button_until_released() {
  if ((GetMouseButtons() & MOUSE_BUTTON_LEFT) == 0) return;
  left_button_ignored = true;
  mouse_left_hold = 0;
}

bool mouse_left_just_pressed() { return mouse_left_hold == 1; }
