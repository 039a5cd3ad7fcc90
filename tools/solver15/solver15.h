// solver15.h — a quick 15-puzzle solver for the tests and the replay tool: the arrow keys that bring a board home, found by weighted A*.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/platform.h"

// Quick rather than short: the tests need some way home from any deal, not the best one. The tables
// are allocated and touched once, in the constructor, so that a test measuring the game's resident
// memory sees the solver's searches neither grow nor shrink it.
class solver15 {
 public:
  using tiles = std::array<int, 16>;  // row by row, 0 the gap; tile t's home is cell t

  solver15() : slots_(SLOTS), open_(NODE_LIMIT) {}

  // The arrow keys (KEY_UP and so on) to press, or an empty list when the board is already home or
  // the search gives up (an unsolvable board always ends there, so ask solvable() first to tell them apart).
  std::vector<int> solve(const tiles &start) {
    constexpr int WEIGHT = 4;
    const packed first = pack(start);
    ++generation_;
    std::size_t seen = 0, open_size = 0;
    auto push = [&](int priority, int cost, packed position) {
      open_[open_size++] = {priority, cost, position};
      std::push_heap(open_.begin(), open_.begin() + static_cast<long>(open_size), later);
    };
    mark(first, first, -1);
    push(WEIGHT * estimate(first), 0, first);
    ++seen;
    while (open_size > 0) {
      std::pop_heap(open_.begin(), open_.begin() + static_cast<long>(open_size), later);
      const open_entry here = open_[--open_size];
      if (here.position == HOME) {
        std::vector<int> keys;
        for (packed p = here.position; p != first;) {
          const slot &s = *find(p);
          keys.push_back(arrows[s.arrow_index].key);
          p = s.parent;
        }
        return {keys.rbegin(), keys.rend()};
      }
      int gap = 0;
      while (tile_at(here.position, gap) != 0) ++gap;
      for (int a = 0; a < 4; ++a) {
        if (!arrows[a].allowed(gap)) continue;
        const int source = gap + arrows[a].source_offset;
        const packed moved = packed(tile_at(here.position, source));
        const packed next = (here.position & ~(packed(15) << (4 * source))) | (moved << (4 * gap));
        if (find(next)->generation == generation_) continue;
        if (seen == NODE_LIMIT) return {};
        mark(next, here.position, a);
        push(here.cost + 1 + WEIGHT * estimate(next), here.cost + 1, next);
        ++seen;
      }
    }
    return {};
  }

  // A board can be brought home only when its permutation's parity matches the gap's distance from home.
  static bool solvable(const tiles &t) {
    bool seen[16] = {};
    int cycles = 0, gap = 0;
    for (int start = 0; start < 16; ++start) {
      if (t[start] == 0) gap = start;
      if (seen[start]) continue;
      ++cycles;
      for (int i = start; !seen[i]; i = t[i]) seen[i] = true;
    }
    return (16 - cycles) % 2 == (gap % 4 + gap / 4) % 2;
  }

 private:
  static constexpr std::size_t NODE_LIMIT = 100'000;  // a deal needs under 20,000 at most
  static constexpr std::size_t SLOTS = 1u << 18;      // a power of two, under half full at the limit

  using packed = std::uint64_t;  // four bits per cell: the tile standing there

  static constexpr packed HOME = 0xFEDCBA9876543210ull;

  static int tile_at(packed p, int n) { return static_cast<int>((p >> (4 * n)) & 15u); }

  static packed pack(const tiles &t) {
    packed p = 0;
    for (int n = 0; n < 16; ++n) p |= packed(t[n] & 15) << (4 * n);
    return p;
  }

  // Manhattan distance plus two for each pair of tiles in their home row or column standing in the
  // wrong order: one of them must leave the line to let the other pass.
  static int estimate(packed p) {
    int sum = 0;
    for (int n = 0; n < 16; ++n) {
      const int t = tile_at(p, n);
      if (t == 0) continue;
      sum += std::abs(n % 4 - t % 4) + std::abs(n / 4 - t / 4);
      for (int m = n + 1; m < 16; ++m) {
        const int u = tile_at(p, m);
        if (u == 0 || t < u) continue;
        if ((n / 4 == m / 4 && t / 4 == n / 4 && u / 4 == n / 4) || (n % 4 == m % 4 && t % 4 == n % 4 && u % 4 == n % 4)) {
          sum += 2;
        }
      }
    }
    return sum;
  }

  // An arrow names the way its tile travels into the gap, so the gap moves the other way.
  struct arrow {
    int key;
    int source_offset;  // cell of the travelling tile, from the gap's
    bool (*allowed)(int gap);
  };
  static constexpr arrow arrows[4] = {
      {KEY_UP, 4, [](int gap) { return gap / 4 < 3; }},
      {KEY_RIGHT, -1, [](int gap) { return gap % 4 > 0; }},
      {KEY_DOWN, -4, [](int gap) { return gap / 4 > 0; }},
      {KEY_LEFT, 1, [](int gap) { return gap % 4 < 3; }},
  };

  struct slot {
    packed position = 0;
    packed parent = 0;
    std::uint32_t generation = 0;  // slots of earlier searches count as free
    int arrow_index = 0;
  };
  struct open_entry {
    int priority = 0, cost = 0;
    packed position = 0;
  };
  static bool later(const open_entry &a, const open_entry &b) {
    return a.priority != b.priority ? a.priority > b.priority : a.cost < b.cost;
  }

  std::vector<slot> slots_;
  std::vector<open_entry> open_;
  std::uint32_t generation_ = 0;

  // The position's slot in this search, or the free slot where it would go.
  slot *find(packed position) {
    std::size_t i = static_cast<std::size_t>((position * 0x9E3779B97F4A7C15ull) >> 40) & (SLOTS - 1);
    while (slots_[i].generation == generation_ && slots_[i].position != position) i = (i + 1) & (SLOTS - 1);
    return &slots_[i];
  }
  void mark(packed position, packed parent, int arrow_index) { *find(position) = {position, parent, generation_, arrow_index}; }
};
