// frame_size_test.cpp — a frame of the window's own size, drawn and pointed at pixel for pixel, and the classic 640 x 480 frame as before once it is back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"

namespace {

constexpr int PHONE_WIDTH = 1082, PHONE_HEIGHT = 2402;

class FrameSize : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessOptions options;
    options.window_width = PHONE_WIDTH;
    options.window_height = PHONE_HEIGHT;
    options.pixel_ratio = 2.625;
    UseHeadlessPlatform(options);
    ASSERT_EQ(StartPlatform(), 0);
    const std::vector<std::uint32_t> green(12 * 12, 0xFF00FF00u);
    square = CreateImageFromPixels(12, 12, green.data());
  }
  void TearDown() override { ShutPlatform(); }

  // A frame with the square in its bottom right corner and a line across its top.
  void draw_corner_frame(int width, int height) {
    ClearDrawTarget();
    DrawImage(width - 12, height - 12, square, 0);
    DrawLine(0, 0, width, 0, MakeColor(255, 0, 0), 1);
    PresentFrame();
  }

  int square = -1;
};

TEST_F(FrameSize, AWindowSizedFrameIsShownAndPointedAtOneToOneAndTheClassicFrameReturnsUnchanged) {
  int width = 0, height = 0;
  double ratio = 0;
  GetWindowShape(&width, &height, &ratio);
  EXPECT_EQ(width, PHONE_WIDTH);
  EXPECT_EQ(height, PHONE_HEIGHT);
  EXPECT_DOUBLE_EQ(ratio, 2.625);

  draw_corner_frame(640, 480);
  const std::vector<std::uint32_t> classic(BackBufferPixels(), BackBufferPixels() + 640 * 480);

  ASSERT_EQ(SetFrameSize(PHONE_WIDTH, PHONE_HEIGHT), 0);
  GetFrameSize(&width, &height);
  EXPECT_EQ(width, PHONE_WIDTH);
  EXPECT_EQ(height, PHONE_HEIGHT);
  const SDL_Rect whole = platform::frame_rectangle(PHONE_WIDTH, PHONE_HEIGHT);
  EXPECT_TRUE(whole.x == 0 && whole.y == 0 && whole.w == PHONE_WIDTH && whole.h == PHONE_HEIGHT);
  int x = 0, y = 0;
  ASSERT_TRUE(platform::window_to_frame(PHONE_WIDTH - 1, PHONE_HEIGHT - 1, &x, &y));
  EXPECT_EQ(x, PHONE_WIDTH - 1);
  EXPECT_EQ(y, PHONE_HEIGHT - 1);
  draw_corner_frame(PHONE_WIDTH, PHONE_HEIGHT);
  EXPECT_EQ(BackBufferPixel(PHONE_WIDTH - 1, PHONE_HEIGHT - 1), 0x00FF00u);
  EXPECT_EQ(BackBufferPixel(PHONE_WIDTH - 1, 0), 0xFF0000u);
  EXPECT_EQ(BackBufferPixel(PHONE_WIDTH - 13, PHONE_HEIGHT - 1), 0u);

  // Sizes no window has are refused, and the frame keeps its own.
  EXPECT_EQ(SetFrameSize(0, 100), -1);
  EXPECT_EQ(SetFrameSize(100, 20000), -1);
  GetFrameSize(&width, &height);
  EXPECT_EQ(width, PHONE_WIDTH);

  ASSERT_EQ(SetFrameSize(640, 480), 0);
  const SDL_Rect fitted = platform::frame_rectangle(PHONE_WIDTH, PHONE_HEIGHT);
  EXPECT_TRUE(fitted.x == 0 && fitted.w == PHONE_WIDTH && fitted.h == PHONE_WIDTH * 3 / 4) << fitted.h;
  draw_corner_frame(640, 480);
  EXPECT_EQ(std::vector<std::uint32_t>(BackBufferPixels(), BackBufferPixels() + 640 * 480), classic);
}

}  // namespace
