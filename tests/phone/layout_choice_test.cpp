// layout_choice_test.cpp — which windows get the phone's layout: tall ones and small ones, by CSS pixels.
#include <gtest/gtest.h>

#include "phone/layout_choice.h"

namespace {

// Checks phone_layout_fits against a table of window sizes in pixels, each with its pixel ratio.
// The limit applies after dividing by the ratio: 1280 x 958 at ratio 2 is 479 CSS pixels high and
// gets the phone's layout, while 960 gives exactly 480 and does not. A zero size or ratio expects
// false.
const struct {
  const char *name;
  int width, height;
  double ratio;
  bool phone;
} windows[] = {
    {"as opened", 640, 480, 1, false},
    {"full HD", 1920, 1080, 1, false},
    {"square, tall enough", 600, 600, 1, false},
    {"4:3 at ratio 2, 480 CSS pixels high", 1280, 960, 2, false},
    {"a phone upright, ratio 2.625", 1082, 2402, 2.625, true},
    {"the same phone turned", 2402, 1082, 2.625, true},
    {"a desktop window one pixel taller than wide", 700, 701, 1, true},
    {"a wide desktop window under 480 high", 800, 479, 1, true},
    {"4:3 at ratio 2, one CSS pixel short", 1280, 958, 2, true},
    {"a landscape tablet, 800 CSS pixels high", 2560, 1600, 2, false},
    {"no window yet", 0, 0, 1, false},
    {"a ratio not reported", 640, 480, 0, false},
};

TEST(LayoutChoice, TallWindowsAndThoseUnder480CssPixelsGetThePhonesLayout) {
  for (const auto &w : windows) EXPECT_EQ(phone_layout_fits(w.width, w.height, w.ratio), w.phone) << w.name;
}

}  // namespace
