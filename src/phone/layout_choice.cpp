// layout_choice.cpp — the phone's layout for tall or small windows, the classic screens for the rest.
#include "phone/layout_choice.h"

#include <algorithm>

namespace {

// The classic screens' height: a window's shorter side below it, in CSS pixels, would show them
// shrunk, their text too small to read and their rows too thin to tap.
constexpr double CLASSIC_HEIGHT = 480;

}  // namespace

bool phone_layout_fits(int width, int height, double pixel_ratio) {
  if (width <= 0 || height <= 0) return false;
  const double ratio = pixel_ratio > 0 ? pixel_ratio : 1.0;
  return height > width || std::min(width, height) / ratio < CLASSIC_HEIGHT;
}
