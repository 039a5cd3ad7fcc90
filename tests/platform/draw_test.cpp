// draw_test.cpp — images, stretched images and lines as exact back-buffer pixels, and unchanged frames skipped.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"

namespace {

constexpr std::uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, WHITE = 0xFFFFFFFF;
constexpr std::uint32_t BLACK = 0xFF000000, CLEAR_WHITE = 0x00FFFFFF;

class Draw : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessPlatform({});
    ASSERT_EQ(StartPlatform(), 0);
    ClearDrawTarget();
  }
  void TearDown() override { ShutPlatform(); }

  // An image whose pixel (x, y) is made by `pixel`.
  template <typename F>
  int image(int width, int height, F pixel) {
    std::vector<std::uint32_t> argb(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) argb[std::size_t(y) * width + x] = pixel(x, y);
    return CreateImageFromPixels(width, height, argb.data());
  }
  // Column x of this image encodes x in its blue channel, row y in its green channel.
  int coordinates_image(int width, int height) {
    return image(width, height, [](int x, int y) { return 0xFF800000u | std::uint32_t(y) << 8 | std::uint32_t(x); });
  }
};

TEST_F(Draw, ImageAtItsOwnSizeCopiesEveryPixelOrLeavesBlackAndClearPixelsOut) {
  const int pattern = image(3, 1, [](int x, int) { return std::vector{RED, BLACK, CLEAR_WHITE}[x]; });
  DrawImage(0, 0, image(3, 1, [](int, int) { return GREEN; }), 0);
  DrawImage(0, 0, pattern, 1);
  DrawImage(10, 0, pattern, 0);
  EXPECT_EQ(BackBufferPixel(0, 0), 0xFF0000u);
  EXPECT_EQ(BackBufferPixel(1, 0), 0x00FF00u) << "black is transparent";
  EXPECT_EQ(BackBufferPixel(2, 0), 0x00FF00u) << "a clear alpha pixel is transparent";
  EXPECT_EQ(BackBufferPixel(11, 0), 0x000000u);
  EXPECT_EQ(BackBufferPixel(12, 0), 0xFFFFFFu) << "without transparency the colour is copied";
}

TEST_F(Draw, ImagesAreClippedAtEveryEdge) {
  const int picture = coordinates_image(20, 20);
  DrawImage(-5, -7, picture, 0);
  DrawImage(630, 470, picture, 0);
  EXPECT_EQ(BackBufferPixel(0, 0), 0x800705u);
  EXPECT_EQ(BackBufferPixel(639, 479), 0x800909u);
  EXPECT_EQ(BackBufferPixel(15, 0), 0u);
}

TEST_F(Draw, InvalidHandlesDrawNothing) {
  for (int handle : {-1, 0, 12345}) {
    EXPECT_EQ(DrawImage(0, 0, handle, 0), -1);
    EXPECT_EQ(DrawStretchedImage(0, 0, 640, 480, handle, 0), -1);
  }
  for (int i = 0; i < 640 * 480; ++i) ASSERT_EQ(BackBufferPixels()[i] & 0xFFFFFF, 0u);
}

// Destination column i of a rectangle w wide shows source column floor((2i + 1) * source_w / (2w)).
TEST_F(Draw, StretchingSamplesTheNearestPixelCentre) {
  struct Case {
    int source, destination;
    std::vector<int> columns;
  };
  const Case cases[] = {
      {2, 4, {0, 0, 1, 1}},
      {4, 2, {1, 3}},
      {3, 5, {0, 0, 1, 2, 2}},
      {160, 45, {1, 5, 8}},  // a preview tile: the first three columns
  };
  for (const Case &c : cases) {
    ClearDrawTarget();
    DrawStretchedImage(0, 0, c.destination, 1, coordinates_image(c.source, 1), 0);
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
      EXPECT_EQ(int(BackBufferPixel(int(i), 0) & 0xFF), c.columns[i]) << c.source << " -> " << c.destination;
    }
    EXPECT_EQ(BackBufferPixel(c.destination, 0), 0u) << "the right edge is exclusive";
  }
}

TEST_F(Draw, ARectangleCutByTheScreenEdgeKeepsItsSampling) {
  const int column = coordinates_image(78, 120);
  DrawStretchedImage(0, 0, 78, 480, column, 0);
  DrawStretchedImage(624, 0, 702, 480, column, 0);  // the title's ninth column
  for (int y : {0, 1, 4, 239, 479})
    for (int x = 0; x < 16; ++x) ASSERT_EQ(BackBufferPixel(624 + x, y), BackBufferPixel(x, y)) << x << "," << y;
}

TEST_F(Draw, StretchingWithTransparencyLeavesBlackOut) {
  DrawStretchedImage(0, 0, 4, 4, image(1, 1, [](int, int) { return BLUE; }), 0);
  DrawStretchedImage(0, 0, 4, 4, image(2, 1, [](int x, int) { return x ? WHITE : BLACK; }), 1);
  EXPECT_EQ(BackBufferPixel(1, 3), 0x0000FFu);
  EXPECT_EQ(BackBufferPixel(2, 3), 0xFFFFFFu);
}

TEST_F(Draw, LinesStopShortOfTheirEndPoint) {
  const int black_on_white = image(1, 1, [](int, int) { return WHITE; });
  DrawStretchedImage(0, 0, 640, 480, black_on_white, 0);
  DrawLine(160, 0, 160, 480, MakeColor(0, 0, 0), 1);
  DrawLine(0, 120, 640, 120, MakeColor(0, 0, 0), 1);
  DrawLine(10, 10, 13, 13, MakeColor(255, 0, 0), 1);
  int black = 0;
  for (int i = 0; i < 640 * 480; ++i) black += (BackBufferPixels()[i] & 0xFFFFFF) == 0;
  EXPECT_EQ(black, 480 + 640 - 1);
  EXPECT_EQ(BackBufferPixel(160, 479), 0u);
  EXPECT_EQ(BackBufferPixel(639, 120), 0u);
  EXPECT_EQ(BackBufferPixel(12, 12), 0xFF0000u);
  EXPECT_EQ(BackBufferPixel(13, 13), 0xFFFFFFu);
}

// Lines along a row or a column are painted as runs; they keep Bresenham's pixels whichever way they
// run, and where the screen cuts them.
TEST_F(Draw, StraightLinesLeaveOutTheirEndPointWhicheverWayTheyRun) {
  struct line_case {
    const char *name;
    int x1, y1, x2, y2;
    std::vector<std::pair<int, int>> painted, unpainted;
    int count;
  };
  const line_case cases[] = {
      {"rightwards", 10, 5, 14, 5, {{10, 5}, {13, 5}}, {{14, 5}, {9, 5}}, 4},
      {"leftwards", 14, 5, 10, 5, {{14, 5}, {11, 5}}, {{10, 5}, {15, 5}}, 4},
      {"downwards", 3, 10, 3, 13, {{3, 10}, {3, 12}}, {{3, 13}}, 3},
      {"upwards", 3, 13, 3, 10, {{3, 13}, {3, 11}}, {{3, 10}}, 3},
      {"across the whole screen and beyond", -20, 479, 700, 479, {{0, 479}, {639, 479}}, {}, 640},
      {"leftwards from beyond the right edge", 700, 0, 630, 0, {{639, 0}, {631, 0}}, {{630, 0}}, 9},
      {"a row below the screen", 0, 480, 640, 480, {}, {}, 0},
      {"a point", 7, 7, 7, 7, {}, {{7, 7}}, 0},
  };
  for (const line_case &c : cases) {
    SCOPED_TRACE(c.name);
    ClearDrawTarget();
    DrawLine(c.x1, c.y1, c.x2, c.y2, MakeColor(255, 255, 255), 1);
    for (auto [x, y] : c.painted) EXPECT_EQ(BackBufferPixel(x, y), 0xFFFFFFu) << x << "," << y;
    for (auto [x, y] : c.unpainted) EXPECT_EQ(BackBufferPixel(x, y), 0u) << x << "," << y;
    int count = 0;
    for (int i = 0; i < 640 * 480; ++i) count += (BackBufferPixels()[i] & 0xFFFFFF) != 0;
    EXPECT_EQ(count, c.count);
  }
}

TEST_F(Draw, MakeColorPacksRedGreenBlue) { EXPECT_EQ(MakeColor(255, 5, 255), 0xFF05FF); }

TEST_F(Draw, AFrameLikeTheLastOneIsNotUploadedAgain) {
  const int picture = coordinates_image(8, 8);
  auto pass = [&](int x) {
    ClearDrawTarget();
    DrawImage(x, 0, picture, 0);
    DrawFormatText(0, 100, MakeColor(255, 255, 255), "%d", 7);
    PresentFrame();
  };
  pass(0);
  pass(0);
  pass(0);
  EXPECT_EQ(UploadedFrameCount(), 1);
  EXPECT_EQ(SkippedFrameCount(), 2);
  pass(1);
  EXPECT_EQ(UploadedFrameCount(), 2);
  EXPECT_EQ(BackBufferPixel(1, 0), 0x800000u);
}

// What changed between the shown frame and the next, as the upload to the window sends it: the old
// and the new places of the commands that differ, and of the commands only one frame has; the
// whole screen where that cannot be told.
TEST_F(Draw, OnlyThePlacesOfTheCommandsThatDifferAreSentAgain) {
  const int tile = coordinates_image(160, 120);
  constexpr int GLYPH = -1;  // a width or height of one rendered digit of the default face, whatever the face
  struct change_case {
    const char *name;
    bool shown;          // the first frame reached the window
    int tile_x;          // where the second frame draws the tile (the first at 160, 120)
    int line_y;          // and its line (the first at 300)
    const char *text;    // and its text (the first "7" at 0, 400)
    bool extra_line;     // one command more, a line from (0, 0) to (10, 0)
    SDL_Rect expected;
  };
  const change_case cases[] = {
      {"nothing", true, 160, 300, "7", false, {0, 0, 0, 0}},
      {"a tile gliding left", true, 111, 300, "7", false, {111, 120, 209, 120}},
      {"a line moved", true, 160, 310, "7", false, {0, 300, 640, 11}},
      {"the tile off the screen's left edge", true, -50, 300, "7", false, {0, 120, 320, 120}},
      {"text changed", true, 160, 300, "8", false, {0, 400, GLYPH, GLYPH}},
      {"a command more", true, 160, 300, "7", true, {0, 0, 11, 1}},
      {"no frame shown yet", false, 160, 300, "7", false, {0, 0, 640, 480}},
  };
  for (const change_case &c : cases) {
    SCOPED_TRACE(c.name);
    platform::forget_shown_frame();
    ClearDrawTarget();
    DrawImage(160, 120, tile, 0);
    DrawLine(0, 300, 640, 300, 0xFFFFFF, 1);
    DrawFormatText(0, 400, 0xFFFFFF, "7");
    if (c.shown) platform::mark_frame_shown();
    ClearDrawTarget();
    DrawImage(c.tile_x, 120, tile, 0);
    DrawLine(0, c.line_y, 640, c.line_y, 0xFFFFFF, 1);
    DrawFormatText(0, 400, 0xFFFFFF, "%s", c.text);
    if (c.extra_line) DrawLine(0, 0, 10, 0, 0xFFFFFF, 1);
    const SDL_Rect area = platform::changed_area();
    EXPECT_EQ(area.x, c.expected.x);
    EXPECT_EQ(area.y, c.expected.y);
    for (auto [size, expected] : {std::pair{area.w, c.expected.w}, std::pair{area.h, c.expected.h}}) {
      if (expected == GLYPH) {
        EXPECT_GT(size, 0);
        EXPECT_LE(size, 24) << "one digit of a 16-pixel face";
      } else {
        EXPECT_EQ(size, expected);
      }
    }
  }
}

}  // namespace
