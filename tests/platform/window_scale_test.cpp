// window_scale_test.cpp — the frame in windows of any size: its rectangle, the pointer mapped back, and the scaled pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace {

struct point {
  int x, y;
};

const struct size_case {
  const char *name;
  int width, height;     // the window's client area
  SDL_Rect frame;        // where the frame goes
  point window, mapped;  // a window pixel and the frame pixel it shows
} size_cases[] = {
    {"as opened", 640, 480, {0, 0, 640, 480}, {401, 60}, {401, 60}},
    {"last pixel", 640, 480, {0, 0, 640, 480}, {639, 479}, {639, 479}},
    {"twice", 1280, 960, {0, 0, 1280, 960}, {803, 121}, {401, 60}},
    {"three times", 1920, 1440, {0, 0, 1920, 1440}, {1919, 1439}, {639, 479}},
    {"full HD, bars left and right", 1920, 1080, {240, 0, 1440, 1080}, {240 + 903, 135}, {401, 60}},
    {"wide, one pixel more", 641, 480, {0, 0, 640, 480}, {0, 0}, {0, 0}},
    {"tall, bars above and below", 640, 600, {0, 60, 640, 480}, {401, 120}, {401, 60}},
    {"1.25 times, bars left and right", 1000, 600, {100, 0, 800, 600}, {100 + 500, 75}, {400, 60}},
    {"laptop 1366 x 768", 1366, 768, {171, 0, 1024, 768}, {171 + 1023, 767}, {639, 479}},
    {"smaller than the frame", 320, 240, {0, 0, 320, 240}, {200, 30}, {401, 61}},
    {"odd sizes", 1001, 1000, {0, 125, 1001, 750}, {1000, 125}, {639, 0}},
};

TEST(WindowScale, EachWindowSizeGetsTheLargestCentred4To3RectangleAndThePointerItsFramePixel) {
  for (const size_case &c : size_cases) {
    const SDL_Rect frame = platform::frame_rectangle(c.width, c.height);
    EXPECT_EQ(frame.x, c.frame.x) << c.name;
    EXPECT_EQ(frame.y, c.frame.y) << c.name;
    EXPECT_EQ(frame.w, c.frame.w) << c.name;
    EXPECT_EQ(frame.h, c.frame.h) << c.name;
    platform::set_window_size(c.width, c.height);
    point mapped{};
    EXPECT_TRUE(platform::window_to_frame(c.window.x, c.window.y, &mapped.x, &mapped.y)) << c.name;
    EXPECT_EQ(mapped.x, c.mapped.x) << c.name;
    EXPECT_EQ(mapped.y, c.mapped.y) << c.name;
  }
  platform::set_window_size(platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT);
}

// Every pixel of the border reads as one point that no area of any screen contains.
TEST(WindowScale, APointerOnTheBorderIsOutsideTheFrame) {
  const struct {
    int width, height;
    point window;
  } border[] = {
      {1920, 1080, {239, 500}}, {1920, 1080, {1680, 500}}, {640, 600, {300, 59}},
      {640, 600, {300, 540}},   {1000, 600, {0, 0}},       {640, 480, {640, 10}},
  };
  for (const auto &b : border) {
    platform::set_window_size(b.width, b.height);
    point mapped{};
    EXPECT_FALSE(platform::window_to_frame(b.window.x, b.window.y, &mapped.x, &mapped.y));
    EXPECT_EQ(mapped.x, platform::POINTER_OUTSIDE);
    EXPECT_EQ(mapped.y, platform::POINTER_OUTSIDE);
  }
  platform::set_window_size(platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT);
}

SDL_Surface *surface(int width, int height) {
  return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
}

std::uint32_t at(SDL_Surface *s, int x, int y) {
  return static_cast<const std::uint32_t *>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFFu;
}

// A frame where every pixel differs from its neighbours, so a pixel taken from the wrong place shows.
SDL_Surface *patterned_frame() {
  SDL_Surface *frame = surface(platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT);
  for (int y = 0; y < frame->h; ++y) {
    auto *row = reinterpret_cast<std::uint32_t *>(static_cast<unsigned char *>(frame->pixels) + y * frame->pitch);
    for (int x = 0; x < frame->w; ++x) row[x] = static_cast<std::uint32_t>((x * 7919 + y * 104729) & 0xFFFFFF);
  }
  return frame;
}

TEST(WindowScale, WholeMultiplesShowEveryFramePixelAsAnExactSquareAndTheBorderBlack) {
  SDL_Surface *frame = patterned_frame();
  for (const int scale : {1, 2, 3}) {
    // Bars of 100 pixels left and right of the frame.
    SDL_Surface *window = surface(640 * scale + 200, 480 * scale);
    SDL_FillRect(window, nullptr, 0x123456);  // whatever was there before
    platform::show_frame(frame, window);
    bool exact = true, black = true;
    for (int y = 0; y < window->h; ++y) {
      for (int x = 0; x < window->w; ++x) {
        if (x < 100 || x >= 100 + 640 * scale) {
          black = black && at(window, x, y) == 0;
        } else {
          exact = exact && at(window, x, y) == at(frame, (x - 100) / scale, y / scale);
        }
      }
    }
    EXPECT_TRUE(exact) << "scale " << scale;
    EXPECT_TRUE(black) << "scale " << scale;
    SDL_FreeSurface(window);
  }
  SDL_FreeSurface(frame);
  platform::set_window_size(platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT);
}

// At sizes between whole multiples each window pixel shows the frame pixel the pointer maps it to,
// so a click lands on exactly what is drawn under it.
TEST(WindowScale, BetweenMultiplesTheDrawnPixelIsThePixelThePointerMapsTo) {
  SDL_Surface *frame = patterned_frame();
  for (const auto &size : {point{1000, 600}, point{1366, 768}, point{400, 300}}) {
    SDL_Surface *window = surface(size.x, size.y);
    platform::show_frame(frame, window);
    int wrong = 0;
    for (int y = 0; y < window->h; y += 7) {
      for (int x = 0; x < window->w; x += 5) {
        point mapped{};
        if (platform::window_to_frame(x, y, &mapped.x, &mapped.y)) {
          wrong += at(window, x, y) != at(frame, mapped.x, mapped.y);
        } else {
          wrong += at(window, x, y) != 0;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << size.x << " x " << size.y;
    SDL_FreeSurface(window);
  }
  SDL_FreeSurface(frame);
  platform::set_window_size(platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT);
}

}  // namespace
