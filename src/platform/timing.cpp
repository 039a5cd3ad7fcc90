// timing.cpp — the platform clock, blocking waits and the random numbers, real or virtual for tests.
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"

namespace {

struct clock_state {
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::int64_t virtual_now = 0;  // microseconds, headless runs only
  std::uint64_t random_state = 0x853c49e6748fea9bULL;
  std::function<int(int)> scripted_draws;  // tests only: replaces the generator
};

clock_state clk;

// PCG32 (O'Neill): small, fast and good enough that every tile position is equally likely.
std::uint32_t next_random() {
  const std::uint64_t old = clk.random_state;
  clk.random_state = old * 6364136223846793005ULL + 1442695040888963407ULL;
  const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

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
    paint_before_waiting();
    std::this_thread::sleep_until(until);
  }
}

void reset_clock() {
  clk.start = std::chrono::steady_clock::now();
  clk.virtual_now = 0;
}

// Seed 0 asks for a seed from the clock, so every run deals differently.
void seed_random(std::uint32_t seed) {
  std::uint64_t value = seed;
  if (seed == 0) {
    value = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  clk.random_state = 0;
  next_random();
  clk.random_state += value;
  next_random();
}

}  // namespace platform

int WaitMilliseconds(int milliseconds) {
  platform::wait_microseconds(std::int64_t(milliseconds) * 1000);
  return 0;
}

// The top bits of the generator scaled to the range: for a bound of 15 they are its top four bits.
int RandomInt(int bound) {
  if (bound <= 0) return 0;
  if (clk.scripted_draws) return clk.scripted_draws(bound);
  return static_cast<int>((std::uint64_t(next_random()) * (std::uint64_t(bound) + 1)) >> 32);
}

std::int64_t PlatformMilliseconds() { return platform::clock_microseconds() / 1000; }

void UseScriptedRandom(std::function<int(int bound)> draws) { clk.scripted_draws = std::move(draws); }
