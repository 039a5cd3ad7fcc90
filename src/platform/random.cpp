// random.cpp — the random numbers: PCG32, seeded from the clock or by a test, or scripted draws.
#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"

namespace {

struct random_state {
  std::uint64_t state = 0x853c49e6748fea9bULL;
  std::function<int(int)> scripted_draws;  // tests only: replaces the generator
};

random_state rng;

// PCG32 (O'Neill): small, fast and good enough that every tile position is equally likely.
std::uint32_t next_random() {
  const std::uint64_t old = rng.state;
  rng.state = old * 6364136223846793005ULL + 1442695040888963407ULL;
  const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

}  // namespace

namespace platform {

// Seed 0 asks for a seed from the clock, so every run deals differently.
void seed_random(std::uint32_t seed) {
  std::uint64_t value = seed;
  if (seed == 0) {
    value = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  rng.state = 0;
  next_random();
  rng.state += value;
  next_random();
}

}  // namespace platform

// The top bits of the generator scaled to the range: for a bound of 15 they are its top four bits.
int RandomInt(int bound) {
  if (bound <= 0) return 0;
  if (rng.scripted_draws) return rng.scripted_draws(bound);
  return static_cast<int>((std::uint64_t(next_random()) * (std::uint64_t(bound) + 1)) >> 32);
}

void UseScriptedRandom(std::function<int(int bound)> draws) { rng.scripted_draws = std::move(draws); }
