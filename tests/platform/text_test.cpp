// text_test.cpp — fonts and text in the back buffer: the default font, edges, handles, the UTF-8 mend.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/platform_testing.h"

namespace {

// Draws text into the back buffer of a headless platform and judges it by reading pixels back.
// Each test starts and shuts down its own platform, so no font handle or ink carries over. A test
// clears or paints the buffer, draws, then asks lit() for the amount of ink in a rectangle or
// has() for one exact colour. Both leave out the right and bottom edges.
class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessPlatform({});
    ASSERT_EQ(StartPlatform(), 0);
  }
  void TearDown() override { ShutPlatform(); }

  // Pixels inside the rectangle that are not black, and whether any is exactly the colour.
  static int lit(int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) count += BackBufferPixel(x, y) != 0;
    }
    return count;
  }
  static bool has(int left, int top, int right, int bottom, std::uint32_t color) {
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        if (BackBufferPixel(x, y) == color) return true;
      }
    }
    return false;
  }
};

TEST_F(Text, TheDefaultFontDrawsJapaneseInSixteenPixelCellsWithoutSmoothing) {
  ClearDrawTarget();
  EXPECT_EQ(DrawFormatText(0, 0, MakeColor(255, 255, 255), "検索失敗"), 0);
  EXPECT_GT(lit(0, 0, 64, 16), 60) << "four glyphs of ink";
  EXPECT_EQ(lit(64, 0, 640, 480) + lit(0, 17, 64, 480), 0) << "nothing outside four 16-pixel cells";
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 64; ++x) {
      const std::uint32_t p = BackBufferPixel(x, y);
      EXPECT_TRUE(p == 0 || p == 0xFFFFFF) << "no smoothed pixel at " << x << "," << y;
    }
  }
}

TEST_F(Text, AnEdgedFontDrawsABlackEdgeAroundTheColour) {
  const std::vector<std::uint32_t> grey(640 * 480, 0xFF808080);
  // The ground is grey because on a black one the font's black edge could not be told from the
  // background.
  DrawImage(0, 0, CreateImageFromPixels(640, 480, grey.data()), 0);
  const int font = CreateFontToHandle(nullptr, 20, 7, FONT_TYPE_ANTIALIASED_EDGE, -1, -1, 0);
  ASSERT_GE(font, 0);
  DrawFormatTextToHandle(210, 250, MakeColor(255, 5, 255), font, "congratulation!!");
  DeleteFontToHandle(font);
  EXPECT_TRUE(has(210, 250, 400, 275, 0xFF05FF));
  // The area starts one pixel further left and up and ends one lower, since the edge lies outside
  // the coloured strokes.
  EXPECT_TRUE(has(209, 249, 400, 276, 0x000000));
}

TEST_F(Text, TheUnderscoreOfZKeyIsDrawn) {
  const int font = CreateFontToHandle(nullptr, -1, 3, FONT_TYPE_ANTIALIASED, -1, -1, 0);
  ClearDrawTarget();
  DrawFormatTextToHandle(0, 0, MakeColor(255, 255, 255), font, "_");
  EXPECT_GT(lit(0, 0, 16, 20), 3) << "a thin glyph must survive hinting";
  DeleteFontToHandle(font);
}

TEST_F(Text, FontHandlesAreReusedFrameAfterFrame) {
  // Creating and deleting a font in every frame must hand back the same handle each time, or
  // handles would run out or pile up over a long game.
  int first = -1;
  for (int frame = 0; frame < 100; ++frame) {
    const int font = CreateFontToHandle(nullptr, -1, 3, FONT_TYPE_ANTIALIASED, -1, -1, 0);
    if (frame == 0) first = font;
    EXPECT_EQ(font, first);
    EXPECT_EQ(DrawFormatTextToHandle(0, 0, 0x050505, font, "%d/%d", 1, 2), 0);
    EXPECT_EQ(DeleteFontToHandle(font), 0);
  }
  EXPECT_EQ(DeleteFontToHandle(first), -1) << "a deleted font is gone";
  EXPECT_EQ(DrawFormatTextToHandle(0, 0, 0, first, "x"), -1);
}

TEST_F(Text, InvalidUtf8DrawsAsReplacementCharacters) {
  ClearDrawTarget();
  // These bytes are U+FFFD twice. Below, FF can never start a character and C3 lacks its second
  // byte, so each must become one replacement character.
  DrawFormatText(0, 0, 0xFFFFFF, "%s", "\xEF\xBF\xBD\xEF\xBF\xBD");
  // Copied, because the next clear and draw overwrite the same buffer.
  std::vector<std::uint32_t> expected(BackBufferPixels(), BackBufferPixels() + 640 * 16);
  ClearDrawTarget();
  DrawFormatText(0, 0, 0xFFFFFF, "%s", "\xFF\xC3");
  std::vector<std::uint32_t> seen(BackBufferPixels(), BackBufferPixels() + 640 * 16);
  EXPECT_EQ(seen, expected);
}

}  // namespace
