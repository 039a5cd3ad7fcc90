// solver_test.cpp — hundreds of seeded deals, each solved by a small search and played through the real moves to the result state.
#include <gtest/gtest.h>

#include <vector>

#include "board_testing.h"
#include "solver15.h"

namespace {

using namespace board_testing;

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
  solver15 solver;
  for (int game = 0; game < GAMES; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    shuffle_board();
    func_state = STATE_PLAY;
    const tiles dealt = interior_tiles();
    const std::vector<int> keys = solver.solve(dealt);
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
