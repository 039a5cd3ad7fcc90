// solver_test.cpp — hundreds of seeded deals, each solved by a small search and played through the real moves to the result state.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <queue>
#include <unordered_map>
#include <vector>

#include "board_testing.h"

namespace {

using namespace board_testing;

// A position packed four bits per interior number: the tile standing there, 0 for the gap.
using packed = std::uint64_t;

int tile_at(packed p, int n) { return static_cast<int>((p >> (4 * n)) & 15u); }

packed pack(const tiles &t) {
  packed p = 0;
  for (int n = 0; n < 16; ++n) p |= packed(t[n]) << (4 * n);
  return p;
}

// Manhattan distance plus two moves for each pair of tiles in their home row (or column) that
// stand in the wrong order there: one of them must leave the line to let the other pass.
int distance(packed p) {
  int sum = 0;
  for (int n = 0; n < 16; ++n) {
    const int t = tile_at(p, n);
    if (t == 0) continue;
    sum += std::abs(n % 4 - t % 4) + std::abs(n / 4 - t / 4);
    for (int m = n + 1; m < 16; ++m) {
      const int u = tile_at(p, m);
      if (u == 0) continue;
      const bool same_row = n / 4 == m / 4 && t / 4 == n / 4 && u / 4 == n / 4 && t > u;
      const bool same_column = n % 4 == m % 4 && t % 4 == n % 4 && u % 4 == n % 4 && t > u;
      if (same_row || same_column) sum += 2;
    }
  }
  return sum;
}

struct step {
  int key;
  int source_offset;  // interior number of the tile that travels into the gap, from the gap's
  bool (*allowed)(int gap);
};

// The player's view of the arrows: each names the way its tile travels into the gap.
const step steps[4] = {
    {KEY_UP, 4, [](int gap) { return gap / 4 < 3; }},
    {KEY_RIGHT, -1, [](int gap) { return gap % 4 > 0; }},
    {KEY_DOWN, -4, [](int gap) { return gap / 4 > 0; }},
    {KEY_LEFT, 1, [](int gap) { return gap % 4 < 3; }},
};

// Weighted A* on that distance: far from the shortest solutions, but it finds one for any
// solvable position quickly. Returns the arrow keys to press, or an empty list when the search gives
// up (an unsolvable position exhausts half the state space long before that).
std::vector<int> solve(const tiles &start) {
  constexpr int WEIGHT = 4;
  constexpr std::size_t NODE_LIMIT = 1'000'000;
  struct seen_entry {
    packed parent;
    int step_index;
    int cost;
  };
  struct open_entry {
    int priority;
    int cost;
    packed position;
    bool operator<(const open_entry &o) const {
      return priority != o.priority ? priority > o.priority : cost < o.cost;
    }
  };
  const packed goal = pack(solved);
  const packed first = pack(start);
  std::unordered_map<packed, seen_entry> seen;
  std::priority_queue<open_entry> open;
  seen[first] = {first, -1, 0};
  open.push({WEIGHT * distance(first), 0, first});
  while (!open.empty() && seen.size() < NODE_LIMIT) {
    const open_entry here = open.top();
    open.pop();
    if (here.position == goal) {
      std::vector<int> keys;
      for (packed p = goal; p != first;) {
        const seen_entry &e = seen.at(p);
        keys.insert(keys.begin(), steps[e.step_index].key);
        p = e.parent;
      }
      return keys;
    }
    int gap = 0;
    while (tile_at(here.position, gap) != 0) ++gap;
    for (int s = 0; s < 4; ++s) {
      if (!steps[s].allowed(gap)) continue;
      const int source = gap + steps[s].source_offset;
      const packed moved_tile = packed(tile_at(here.position, source));
      const packed next = (here.position & ~(packed(15) << (4 * source))) | (moved_tile << (4 * gap));
      if (seen.count(next)) continue;
      seen[next] = {here.position, s, here.cost + 1};
      open.push({here.cost + 1 + WEIGHT * distance(next), here.cost + 1, next});
    }
  }
  return {};
}

constexpr int GAMES = 300;

// Game after game as the player would play them: the board left solved by one game is dealt again
// for the next, and every press goes through the real keyboard sampling and update_moves.
TEST(Solver, EverySeededDealIsSolvedByArrowPressesAndReachesTheResult) {
  headless_platform platform(424242);
  ASSERT_TRUE(platform.started);
  std::fill(std::begin(key_hold), std::end(key_hold), 0);
  board = {};
  setup_board();
  long total_presses = 0;
  for (int game = 0; game < GAMES; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    shuffle_board();
    func_state = STATE_PLAY;
    const tiles dealt = interior_tiles();
    const std::vector<int> keys = solve(dealt);
    ASSERT_TRUE(!keys.empty() || dealt == solved) << "the search found no solution";
    // A play pass as the frame loop runs it, then one with every key up so the next press is fresh.
    auto play_pass = [&](std::initializer_list<int> down) {
      platform.sample(down);
      update_moves();
      check_completion();
    };
    play_pass({});
    for (std::size_t k = 0; k < keys.size(); ++k) {
      ASSERT_EQ(func_state, STATE_PLAY) << "complete before press " << k << " of " << keys.size();
      play_pass({keys[k]});
      play_pass({});
    }
    ASSERT_EQ(func_state, STATE_RESULT);
    ASSERT_EQ(interior_tiles(), solved);
    ASSERT_EQ(gap_cell(), 7);
    total_presses += static_cast<long>(keys.size());
  }
  RecordProperty("presses", std::to_string(total_presses));
}

}  // namespace
