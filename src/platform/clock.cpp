// clock.cpp — the platform clock and blocking waits, real or virtual for tests.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"
#include "platform/system/system.h"

namespace {

struct clock_state {
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::int64_t virtual_now = 0;  // microseconds, headless runs only
};

clock_state clk;

}  // namespace

namespace platform {

std::int64_t clock_microseconds() {
  if (headless()) return clk.virtual_now;
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - clk.start)
      .count();
}

void wait_microseconds(std::int64_t microseconds) {
  if (microseconds <= 0) return;
  if (headless()) {
    clk.virtual_now += microseconds;
  } else {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
    const char *step = start_mark("painting in a wait");
    paint_before_waiting();
    decode_images_before(until);
    start_mark("waiting");
    if (THREADS) {
      std::this_thread::sleep_until(until);
    } else {
      // The page's one thread must not be held: there a sleep would spin, with no input, sound or
      // painting meanwhile. SDL_Delay gives the browser its turn for the time.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() > 0) SDL_Delay(static_cast<Uint32>(left.count()));
    }
    start_mark(step);
  }
}

void reset_clock() {
  clk.start = std::chrono::steady_clock::now();
  clk.virtual_now = 0;
}

}  // namespace platform

int WaitMilliseconds(int milliseconds) {
  platform::wait_microseconds(std::int64_t(milliseconds) * 1000);
  return 0;
}

std::int64_t PlatformMilliseconds() { return platform::clock_microseconds() / 1000; }
