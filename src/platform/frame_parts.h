// frame_parts.h — the few separate rectangles where a frame changed.
//
// A move's count at the top of a phone's screen and its tiles near the bottom change in the same
// frame: one rectangle around both would repaint and send everything between them.
#pragma once

#include <SDL.h>

namespace platform {

struct frame_parts {
  static constexpr int MOST = 4;
  SDL_Rect rects[MOST] = {};
  int count = 0;

  // Overlapping or touching rectangles become one; past MOST, the new one joins the rectangle it
  // grows least.
  void add(SDL_Rect rect);
  void clip(const SDL_Rect &to);
  SDL_Rect bounds() const;
  long long pixels() const;
};

}  // namespace platform
