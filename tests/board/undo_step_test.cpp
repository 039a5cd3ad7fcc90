// undo_step_test.cpp — moves taken back to the deal, the solution's step to the solved board, and the game's moves and time, at several sizes.
#include <vector>

#include "app/choices.h"
#include "board/board_testing.h"
#include "board/solver.h"

using namespace board_testing;

namespace {

// A seeded deal at `side`, as a game starts it.
void deal(int side) {
  choices.board_side = side;
  lay_out_board(side);
  shuffle_board();
  func_state = STATE_PLAY;
}

// One pass of play with `input`, then one with nothing held, so that the next press is fresh.
void tap(headless_platform &platform, const ScriptedInput &input) {
  platform.sample(input);
  update_moves();
  check_completion();
  platform.sample({});
  update_moves();
  check_completion();
}

ScriptedInput arrow(int key) {
  ScriptedInput input;
  input.keys[key] = 1;
  return input;
}

// A click in the middle of the cell in interior row `row`, column `column` of the board as it is.
ScriptedInput click_cell(int row, int column) {
  ScriptedInput input;
  input.mouse_x = (cut_edge(640, column) + cut_edge(640, column + 1)) / 2;
  input.mouse_y = (cut_edge(480, row) + cut_edge(480, row + 1)) / 2;
  input.mouse_buttons = MOUSE_BUTTON_LEFT;
  return input;
}

// A key, or (key 0) a click on the cell in interior row `row`, column `column`.
struct press {
  int key;
  int row = 0, column = 0;
};

struct sequence_case {
  const char *what;
  int side;
  std::vector<press> presses;
  int moves;  // tiles moved, each counted
};

TEST(Undo, BackspaceTakesEveryMoveBackToTheDeal) {
  const sequence_case cases[] = {
      {"arrows, one refused", 4, {{KEY_UP}, {KEY_LEFT}, {KEY_DOWN}, {KEY_DOWN}, {KEY_UP}}, 4},
      {"a click moving three tiles", 4, {{0, 0, 3}}, 3},
      {"clicks down and across", 5, {{0, 4, 0}, {0, 4, 4}, {KEY_DOWN}}, 9},
      {"3 x 3", 3, {{KEY_UP}, {KEY_UP}, {KEY_LEFT}, {KEY_LEFT}, {KEY_DOWN}}, 5},
      {"8 x 8, a whole row", 8, {{0, 0, 7}, {KEY_UP}, {0, 7, 7}}, 14},
  };
  for (const sequence_case &c : cases) {
    SCOPED_TRACE(c.what);
    headless_platform platform(7);
    deal(c.side);
    const std::vector<int> dealt = tiles_of_board();
    for (const press &p : c.presses) tap(platform, p.key != 0 ? arrow(p.key) : click_cell(p.row, p.column));
    ASSERT_EQ(static_cast<int>(board.history.size()), c.moves);
    ASSERT_NE(tiles_of_board(), dealt);
    // Taken back in turns: one while the last move still glides, then one after it came to rest.
    for (int k = c.moves; k > 0; --k) {
      if (k % 2 == 0) {
        tap(platform, arrow(KEY_BACKSPACE));
      } else {
        platform.sample({KEY_BACKSPACE});
        update_moves();
        EXPECT_NE(board.glide_step, 0) << "a move taken back glides";
        for (int pass = 0; pass < GLIDE_PASSES + 1; ++pass) {
          platform.sample({});
          update_moves();
        }
        EXPECT_EQ(board.glide_step, 0);
      }
      EXPECT_EQ(static_cast<int>(board.history.size()), k - 1) << "a move taken back is no longer counted";
    }
    EXPECT_EQ(tiles_of_board(), dealt);
    EXPECT_EQ(board.cells[interior_cell(0)].occupied, 0);
    tap(platform, arrow(KEY_BACKSPACE));
    EXPECT_EQ(tiles_of_board(), dealt) << "nothing before the deal";
    EXPECT_EQ(func_state, STATE_PLAY);
  }
}

TEST(Step, HoldingSSolvesADealAtEverySizeAndMarksTheGameHelped) {
  for (int side = MIN_SIDE; side <= MAX_SIDE; ++side) {
    SCOPED_TRACE("side " + std::to_string(side));
    headless_platform platform(100 + static_cast<std::uint32_t>(side));
    deal(side);
    tap(platform, arrow(KEY_UP));  // a move of the player's own first
    EXPECT_EQ(board.helped, 0);
    const std::size_t steps = solve_board(tiles_of_board(), side).size();
    ASSERT_GT(steps, 0u);
    // Held: the first pass moves, then nothing until the repeat starts, then a move every few passes.
    int passes = 0;
    while (func_state == STATE_PLAY && passes < 40 + 5 * static_cast<int>(steps) + 10) {
      platform.sample({KEY_S});
      update_moves();
      check_completion();
      ++passes;
    }
    EXPECT_EQ(func_state, STATE_RESULT) << "after " << passes << " passes";
    EXPECT_EQ(board.helped, 1);
    EXPECT_EQ(board.history.size(), steps + 1) << "each step is a move";
  }
}

TEST(Step, TappingSFollowsAShortestWayOn3x3EvenAfterUndo) {
  headless_platform platform(3);
  deal(3);
  for (int k = 0; k < 4; ++k) tap(platform, arrow(KEY_S));
  tap(platform, arrow(KEY_BACKSPACE));
  tap(platform, arrow(KEY_BACKSPACE));
  const std::size_t left = solve_board(tiles_of_board(), 3).size();
  for (std::size_t k = 0; k < left; ++k) tap(platform, arrow(KEY_S));
  EXPECT_EQ(func_state, STATE_RESULT);
}

TEST(Clock, TheTimeRunsFromTheFirstMoveToTheCompletingOne) {
  headless_platform platform(11);
  deal(3);
  WaitMilliseconds(2000);
  EXPECT_EQ(play_milliseconds(), 0) << "before the first move";
  tap(platform, arrow(KEY_S));
  WaitMilliseconds(1500);
  EXPECT_EQ(play_milliseconds(), 1500);
  tap(platform, arrow(KEY_BACKSPACE));
  WaitMilliseconds(500);
  EXPECT_EQ(play_milliseconds(), 2000) << "taking a move back stops nothing";
  while (func_state == STATE_PLAY) tap(platform, arrow(KEY_S));
  const long long finished = play_milliseconds();
  WaitMilliseconds(3000);
  EXPECT_EQ(play_milliseconds(), finished) << "the time stops with the completing move";
  EXPECT_EQ(board.finished_in, finished);
}

TEST(Keys, TheNewKeysDoNothingOnAFreshBoardOfTheirOwn) {
  headless_platform platform(5);
  deal(4);
  const std::vector<int> dealt = tiles_of_board();
  tap(platform, arrow(KEY_BACKSPACE));
  tap(platform, arrow(KEY_I));
  for (int key = KEY_3; key <= KEY_8; ++key) tap(platform, arrow(key));
  EXPECT_EQ(tiles_of_board(), dealt);
  EXPECT_TRUE(board.history.empty());
  EXPECT_FALSE(board.clock_running) << "the clock waits for a move";
}

}  // namespace
