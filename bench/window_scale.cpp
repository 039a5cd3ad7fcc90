// window_scale.cpp — making the window's pixels from the frame at each window size: a glide's two cells, and the whole frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/platform_internal.h"

namespace {

SDL_Surface *surface(int width, int height) {
  return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
}

// A frame with detail everywhere, as a photo's tiles have.
SDL_Surface *patterned_frame() {
  SDL_Surface *frame = surface(platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT);
  for (int y = 0; y < frame->h; ++y) {
    std::uint32_t *row = platform::pixel_row(frame, y);
    for (int x = 0; x < frame->w; ++x) row[x] = static_cast<std::uint32_t>((x * 7919 + y * 104729) & 0xFFFFFF);
  }
  return frame;
}

// Arguments: window width and height, and 1 for a glide's area (two cells of a 4 x 4 board side by
// side) or 0 for the whole frame.
void BM_show(benchmark::State &state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const SDL_Rect area = state.range(2) ? SDL_Rect{160, 120, 320, 120} : SDL_Rect{0, 0, 640, 480};
  SDL_Surface *frame = patterned_frame();
  SDL_Surface *window = surface(width, height);
  platform::show_frame(frame, window);
  for (auto _ : state) {
    const SDL_Rect sent = platform::show_frame_area(frame, window, area);
    benchmark::DoNotOptimize(sent);
    benchmark::ClobberMemory();
  }
  const SDL_Rect sent = platform::show_frame_area(frame, window, area);
  state.counters["window_pixels"] = double(sent.w) * sent.h;
  SDL_FreeSurface(window);
  SDL_FreeSurface(frame);
}

BENCHMARK(BM_show)
    ->ArgNames({"width", "height", "glide"})
    ->Args({640, 480, 1})
    ->Args({1280, 960, 1})
    ->Args({1440, 1080, 1})
    ->Args({2560, 1920, 1})
    ->Args({640, 480, 0})
    ->Args({1280, 960, 0})
    ->Args({1440, 1080, 0})
    ->Args({2560, 1920, 0})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
