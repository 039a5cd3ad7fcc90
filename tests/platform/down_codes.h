// down_codes.h — the scan codes the keyboard state the game reads shows down, for the platform's input tests.
#pragma once

#include <vector>

#include "platform/platform.h"

inline std::vector<int> down_codes() {
  char keys[256];
  GetKeyboardState(keys);
  std::vector<int> down;
  for (int k = 0; k < 256; ++k) {
    if (keys[k]) down.push_back(k);
  }
  return down;
}
