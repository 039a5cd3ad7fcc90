// window_scale_test.cpp — the frame in windows of any size: its rectangle, the pointer mapped back, and the scaled pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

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

// The area rule, computed plainly: a window pixel is the mean of the frame pixels under its square,
// each weighted by the part of the square it covers.
std::uint32_t area_reference(SDL_Surface *frame, const SDL_Rect &place, int x, int y) {
  const double sx = double(frame->w) / place.w, sy = double(frame->h) / place.h;
  const double left = (x - place.x) * sx, right = left + sx, top = (y - place.y) * sy, bottom = top + sy;
  double sum[3] = {0, 0, 0};
  for (int fy = static_cast<int>(top); fy < frame->h && fy < bottom; ++fy) {
    const double cover_y = std::min(bottom, fy + 1.0) - std::max(top, double(fy));
    for (int fx = static_cast<int>(left); fx < frame->w && fx < right; ++fx) {
      const double cover = cover_y * (std::min(right, fx + 1.0) - std::max(left, double(fx)));
      const std::uint32_t pixel = at(frame, fx, fy);
      for (int c = 0; c < 3; ++c) sum[c] += cover * ((pixel >> (16 - 8 * c)) & 0xFF);
    }
  }
  std::uint32_t out = 0;
  for (int c = 0; c < 3; ++c) out |= std::uint32_t(std::lround(sum[c] / (sx * sy))) << (16 - 8 * c);
  return out;
}

int channel_distance(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift : {0, 8, 16}) most = std::max(most, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
  return most;
}

// Between whole multiples every window pixel is its square's area mean of the frame, within one level
// of rounding, and the border stays black.
TEST(WindowScale, BetweenMultiplesEachWindowPixelIsTheAreaMeanOfTheFrameUnderIt) {
  SDL_Surface *frame = patterned_frame();
  const struct {
    const char *name;
    int width, height;
  } sizes[] = {{"1.5 times", 960, 720},       {"2.25 times, a full HD screen", 1920, 1080},
               {"1.25 times", 1000, 600},      {"laptop 1366 x 768", 1366, 768},
               {"odd sizes", 1001, 1000},      {"smaller, 0.625 times", 400, 300},
               {"far smaller", 100, 75}};
  for (const auto &size : sizes) {
    SDL_Surface *window = surface(size.width, size.height);
    SDL_FillRect(window, nullptr, 0x123456);
    platform::show_frame(frame, window);
    const SDL_Rect place = platform::frame_rectangle(size.width, size.height);
    int worst = 0, border = 0;
    for (int y = 0; y < window->h; ++y) {
      for (int x = 0; x < window->w; ++x) {
        const bool inside = x >= place.x && x < place.x + place.w && y >= place.y && y < place.y + place.h;
        if (inside)
          worst = std::max(worst, channel_distance(at(window, x, y), area_reference(frame, place, x, y)));
        else
          border += at(window, x, y) != 0;
      }
    }
    EXPECT_LE(worst, 1) << size.name;
    EXPECT_EQ(border, 0) << size.name;
    SDL_FreeSurface(window);
  }
  SDL_FreeSurface(frame);
  platform::set_window_size(platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT);
}

// A flat colour stays flat at any size, and a one-pixel line on it keeps its full weight: at 2.25
// times every frame column shows as 2.25 window columns' worth of colour, never two or three.
TEST(WindowScale, ALineKeepsItsWeightAtEveryColumnBetweenMultiples) {
  SDL_Surface *frame = surface(platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT);
  SDL_FillRect(frame, nullptr, 0);
  SDL_Surface *window = surface(1440, 1080);
  for (const int column : {0, 1, 2, 3, 101, 638, 639}) {
    SDL_FillRect(frame, nullptr, 0);
    const SDL_Rect line{column, 0, 1, platform::SCREEN_HEIGHT};
    SDL_FillRect(frame, &line, 0xFFFFFF);
    platform::show_frame(frame, window);
    int light = 0;
    for (int x = 0; x < window->w; ++x) light += at(window, x, 500) & 0xFF;
    EXPECT_NEAR(light, 255 * 2.25, 2) << "column " << column;
  }
  SDL_FreeSurface(window);
  SDL_FreeSurface(frame);
  platform::set_window_size(platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT);
}

// A window that shows one frame, sent only the part where the next frame differs, ends up exactly as a
// window sent the whole next frame.
TEST(WindowScale, SendingOnlyTheChangedAreaGivesTheSameWindowAsSendingTheWholeFrame) {
  const SDL_Rect changes[] = {{160, 120, 320, 120}, {0, 0, 1, 1}, {639, 479, 1, 1}, {37, 401, 93, 79}, {0, 0, 640, 480}};
  for (const auto &size : {point{640, 480}, point{1000, 600}, point{1440, 1080}, point{1920, 1080}, point{2560, 1920},
                           point{1366, 768}, point{400, 300}}) {
    for (const SDL_Rect &change : changes) {
      SDL_Surface *frame = patterned_frame();
      SDL_Surface *partly = surface(size.x, size.y), *wholly = surface(size.x, size.y);
      platform::show_frame(frame, partly);
      SDL_FillRect(frame, &change, 0xA0B0C0);
      const SDL_Rect sent = platform::show_frame_area(frame, partly, change);
      platform::show_frame(frame, wholly);
      int differ = 0;
      for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) differ += at(partly, x, y) != at(wholly, x, y);
      EXPECT_EQ(differ, 0) << size.x << " x " << size.y << ", change at " << change.x << "," << change.y;
      // What was made is what is sent, and no more than the change's reach.
      const SDL_Rect place = platform::frame_rectangle(size.x, size.y);
      EXPECT_LE(sent.w, change.w * place.w / 640 + 2) << size.x << " x " << size.y;
      EXPECT_LE(sent.h, change.h * place.h / 480 + 2) << size.x << " x " << size.y;
      SDL_FreeSurface(partly);
      SDL_FreeSurface(wholly);
      SDL_FreeSurface(frame);
    }
  }
  platform::set_window_size(platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT);
}

}  // namespace
