// moves_test.cpp — sliding moves: each arrow from each kind of gap, refusals at the walls, fresh presses only, precedence.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "board_testing.h"

namespace {

using namespace board_testing;

struct arrow {
  const char *name;
  int key;
  int code;
};

// In the order of precedence.
constexpr arrow arrows[4] = {{"Up", KEY_UP, MOVE_UP},
                             {"Right", KEY_RIGHT, MOVE_RIGHT},
                             {"Down", KEY_DOWN, MOVE_DOWN},
                             {"Left", KEY_LEFT, MOVE_LEFT}};

constexpr int REFUSED = -1;

struct gap_case {
  const char *where;
  int gap;
  int source[4];  // cell whose tile travels into the gap for Up, Right, Down, Left
};

const gap_case gap_cases[] = {
    {"top-left corner", 7, {13, REFUSED, REFUSED, 8}},
    {"top-right corner", 10, {16, 9, REFUSED, REFUSED}},
    {"bottom-left corner", 25, {REFUSED, REFUSED, 19, 26}},
    {"bottom-right corner", 28, {REFUSED, 27, 22, REFUSED}},
    {"top edge", 9, {15, 8, REFUSED, 10}},
    {"left edge", 19, {25, REFUSED, 13, 20}},
    {"right edge", 22, {28, 21, 16, REFUSED}},
    {"bottom edge", 26, {REFUSED, 25, 20, 27}},
    {"middle", 14, {20, 13, 8, 15}},
};

int interior_number(int cell) { return static_cast<int>(std::find(interior.begin(), interior.end(), cell) - interior.begin()); }

// The solved board with the gap moved to `gap` by exchanging tile 0 with that cell's tile, and the
// codes of earlier moves left on every interior cell so that their clearing shows.
void arrange_gap(int gap) {
  tiles t = solved;
  std::swap(t[0], t[interior_number(gap)]);
  arrange_board(t);
  for (int cell : interior) board.cells[cell].move_dir = MOVE_RIGHT;
}

void press_keys(int mask) {
  std::fill(std::begin(key_hold), std::end(key_hold), 0);
  for (int a = 0; a < 4; ++a) {
    if (mask & (1 << a)) key_hold[arrows[a].key] = 1;
  }
  update_moves();
  std::fill(std::begin(key_hold), std::end(key_hold), 0);
}

// What the board must look like after `acting` was the arrow taken from gap `gap`.
board_record expected_after(const board_record &before, int gap, int acting, int source) {
  board_record expected = before;
  for (int neighbour : {gap - 6, gap + 1, gap + 6, gap - 1}) expected.cells[neighbour].move_dir = MOVE_NONE;
  if (source == REFUSED) return expected;
  expected.cells[source].move_dir = arrows[acting].code;
  expected.cells[gap].tile = before.cells[source].tile;
  expected.cells[gap].occupied = 1;
  expected.cells[source].tile = 0;
  expected.cells[source].occupied = 0;
  expected.moving_cell = source;
  // The moved tile starts gliding from where it stood in the same pass.
  const auto [x, y] = gliding_position(source, gap, 1);
  expected.cells[gap].x = x;
  expected.cells[gap].y = y;
  expected.glide_step = 1;
  expected.glide_tiles = 1;
  return expected;
}

// Tiles, gaps, codes and moving_cell: the board's arrangement, whatever is gliding.
::testing::AssertionResult same_arrangement(const board_record &expected, const board_record &after) {
  for (int c = 0; c < BOARD_CELLS; ++c) {
    const board_cell &e = expected.cells[c], &a = after.cells[c];
    if (e.tile != a.tile || e.occupied != a.occupied || e.move_dir != a.move_dir) {
      return ::testing::AssertionFailure() << "cell " << c << " differs";
    }
  }
  if (expected.moving_cell != after.moving_cell) return ::testing::AssertionFailure() << "moving_cell differs";
  return ::testing::AssertionSuccess();
}

TEST(Moves, EachArrowFromEachKindOfGapMovesTheRightTileOrIsRefused) {
  for (const gap_case &c : gap_cases) {
    for (int a = 0; a < 4; ++a) {
      SCOPED_TRACE(std::string(c.where) + ", " + arrows[a].name);
      arrange_gap(c.gap);
      const board_record before = board;
      press_keys(1 << a);
      EXPECT_TRUE(boards_equal(expected_after(before, c.gap, a, c.source[a]), board));
      if (c.source[a] == REFUSED) {
        EXPECT_EQ(interior_tiles(), [&] {
          tiles t{};
          for (int n = 0; n < 16; ++n) t[n] = before.cells[interior[n]].tile;
          return t;
        }()) << "a refused move changes no tile";
        EXPECT_EQ(gap_cell(), c.gap);
      }
    }
  }
}

// Several arrows first seen down in one pass: the first of Up, Right, Down, Left is taken, even when
// the wall refuses it, and the others are not acted on in that pass.
TEST(Moves, OfSeveralFreshArrowsOnlyTheFirstInOrderIsTaken) {
  for (const gap_case &c : gap_cases) {
    for (int mask = 1; mask < 16; ++mask) {
      int acting = 0;
      while (!(mask & (1 << acting))) ++acting;
      SCOPED_TRACE(std::string(c.where) + ", keys " + std::to_string(mask) + ", acting " + arrows[acting].name);
      arrange_gap(c.gap);
      const board_record before = board;
      press_keys(mask);
      EXPECT_TRUE(boards_equal(expected_after(before, c.gap, acting, c.source[acting]), board));
    }
  }
}

TEST(Moves, HeldArrowsAndOtherKeysDoNothing) {
  arrange_gap(14);
  const board_record before = board;
  std::fill(std::begin(key_hold), std::end(key_hold), 0);
  for (const arrow &a : arrows) key_hold[a.key] = 2;
  key_hold[KEY_Z] = 1;
  key_hold[KEY_X] = 1;
  update_moves();
  std::fill(std::begin(key_hold), std::end(key_hold), 0);
  EXPECT_TRUE(boards_equal(before, board)) << "not even the codes are cleared";
}

TEST(Moves, AHeldArrowMovesOneTileAndTheNextMoveNeedsANewPress) {
  headless_platform platform;
  ASSERT_TRUE(platform.started);
  std::fill(std::begin(key_hold), std::end(key_hold), 0);
  board = {};
  setup_board();
  platform.sample({KEY_UP});
  update_moves();
  EXPECT_EQ(gap_cell(), 13);
  const board_record after_first = board;
  for (int pass = 0; pass < 4; ++pass) {
    platform.sample({KEY_UP});
    update_moves();
  }
  EXPECT_TRUE(same_arrangement(after_first, board));
  platform.sample({});
  update_moves();
  platform.sample({KEY_UP});
  update_moves();
  EXPECT_EQ(gap_cell(), 19);
  EXPECT_EQ(interior_tiles(), (tiles{4, 1, 2, 3, 8, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(Moves, UpAndLeftInOnePassMoveOnlyUpAndLeftStaysIgnoredWhileHeld) {
  headless_platform platform;
  ASSERT_TRUE(platform.started);
  std::fill(std::begin(key_hold), std::end(key_hold), 0);
  arrange_gap(14);
  const int tile_below = board.cells[20].tile;
  platform.sample({KEY_UP, KEY_LEFT});
  update_moves();
  EXPECT_EQ(gap_cell(), 20);
  EXPECT_EQ(board.cells[14].tile, tile_below);
  const board_record after_up = board;
  platform.sample({KEY_UP, KEY_LEFT});
  update_moves();
  platform.sample({KEY_LEFT});
  update_moves();
  EXPECT_TRUE(same_arrangement(after_up, board)) << "Left was never a fresh press";
  platform.sample({});
  update_moves();
  platform.sample({KEY_LEFT});
  update_moves();
  EXPECT_EQ(gap_cell(), 21);
}

// A quick player's burst: presses of mixed arrows all made between two passes are played one a
// pass, in the order pressed, to the board that pressing them one by one reaches.
TEST(Moves, ABurstOfMixedArrowsBetweenTwoPassesIsPlayedInTheOrderPressed) {
  const std::vector<int> bursts[] = {
      {KEY_LEFT, KEY_UP},
      {KEY_UP, KEY_LEFT},
      {KEY_LEFT, KEY_UP, KEY_UP, KEY_LEFT, KEY_DOWN, KEY_RIGHT, KEY_UP, KEY_LEFT, KEY_LEFT, KEY_DOWN},
      {KEY_RIGHT, KEY_DOWN, KEY_RIGHT, KEY_UP, KEY_LEFT, KEY_LEFT, KEY_UP, KEY_UP, KEY_RIGHT, KEY_DOWN},
  };
  const tiles dealt = {5, 9, 14, 2, 11, 7, 1, 12, 3, 0, 15, 6, 10, 4, 13, 8};
  for (const std::vector<int> &burst : bursts) {
    headless_platform platform;
    ASSERT_TRUE(platform.started);
    std::fill(std::begin(key_hold), std::end(key_hold), 0);
    arrange_board(dealt);
    for (int key : burst) {
      platform.sample({key});
      update_moves();
      platform.sample({});
      update_moves();
    }
    const tiles one_by_one = interior_tiles();

    arrange_board(dealt);
    ScriptedInput all_at_once;
    all_at_once.presses = burst;
    platform.sample(all_at_once);
    update_moves();
    for (std::size_t pass = 0; pass < 2 * burst.size(); ++pass) {
      platform.sample({});
      update_moves();
    }
    EXPECT_EQ(interior_tiles(), one_by_one) << burst.size() << " presses";
    EXPECT_NE(one_by_one, dealt);
  }
}

// An arrow and its opposite undo each other from every gap where the first is accepted.
TEST(Moves, AnArrowThenItsOppositeRestoresTheArrangement) {
  const tiles scrambled = {0, 5, 9, 14, 2, 11, 7, 1, 12, 3, 15, 6, 10, 4, 13, 8};
  const int opposite[4] = {2, 3, 0, 1};
  for (int gap_number = 0; gap_number < 16; ++gap_number) {
    for (int a = 0; a < 4; ++a) {
      SCOPED_TRACE("gap " + std::to_string(interior[gap_number]) + ", " + arrows[a].name);
      tiles t = scrambled;
      std::swap(t[0], t[gap_number]);
      arrange_board(t);
      press_keys(1 << a);
      if (gap_cell() == interior[gap_number]) continue;  // refused here
      press_keys(1 << opposite[a]);
      EXPECT_EQ(interior_tiles(), t);
      EXPECT_EQ(gap_cell(), interior[gap_number]);
      EXPECT_EQ(unoccupied_count(), 1);
    }
  }
}

// Many random presses, some during a glide and some at rest, the board checked after each: one gap
// holding tile 0, a permutation, walls untouched, moving_cell on the gap the last move left, and
// every tile at its cell's home position but the one tile gliding from there into the cell beside it.
TEST(Moves, AnySequenceOfPressesKeepsTheBoardWhole) {
  board = {};
  setup_board();
  std::mt19937 generator(11);
  std::uniform_int_distribution<int> any_arrow(0, 3);
  std::uniform_int_distribution<int> idle_passes(0, 7);
  for (int step = 0; step < 20000; ++step) {
    const int gap_before = gap_cell();
    press_keys(1 << any_arrow(generator));
    const int idle = idle_passes(generator);
    for (int pass = 0; pass < idle; ++pass) update_moves();
    const int glide_passes = std::min(1 + idle, GLIDE_PASSES);
    const int gap = gap_cell();
    if (gap != gap_before && glide_passes < GLIDE_PASSES) {
      ASSERT_FALSE(tiles_at_rest()) << "step " << step;
      ASSERT_EQ(board.glide_step, glide_passes) << "step " << step;
      const auto [x, y] = gliding_position(gap, gap_before, glide_passes);
      ASSERT_TRUE(board.cells[gap_before].x == x && board.cells[gap_before].y == y) << "step " << step;
      board.cells[gap_before].x = home_x(gap_before);  // so that the checks below see the others
      board.cells[gap_before].y = home_y(gap_before);
    } else {
      ASSERT_EQ(board.glide_step, 0) << "step " << step;
      ASSERT_TRUE(tiles_at_rest()) << "step " << step;
    }
    ASSERT_TRUE(std::find(interior.begin(), interior.end(), gap) != interior.end()) << "step " << step;
    ASSERT_EQ(unoccupied_count(), 1) << "step " << step;
    ASSERT_EQ(board.cells[gap].tile, 0) << "step " << step;
    ASSERT_TRUE(is_permutation_of_tiles(interior_tiles())) << "step " << step;
    ASSERT_EQ(board.moving_cell, gap) << "step " << step;
    for (int c : walls) {
      const board_cell &w = board.cells[c];
      ASSERT_TRUE(w.is_wall == 1 && w.occupied == 1 && w.x == 0 && w.y == 0 && w.tile == 0 && w.move_dir == 0)
          << "step " << step << ", wall " << c;
    }
    for (int n = 0; n < 16; ++n) {
      const board_cell &cell = board.cells[interior[n]];
      ASSERT_TRUE(cell.x == 160 * (n % 4) && cell.y == 120 * (n / 4) && cell.is_wall == 0)
          << "step " << step << ", cell " << interior[n];
    }
  }
}

// The rest gate reads the gap and its four neighbours only. A press never waits on it: a drawing
// position away from home (as in a glide) is brought home at once, everywhere, and the press acts.
TEST(Moves, APressWhileATileNextToTheGapIsAwayFromHomeBringsEveryTileHomeAndActs) {
  struct away_case {
    int cell;
    int dx, dy;
    bool at_rest;
  };
  const away_case cases[] = {
      {14, 1, 0, false},  {8, 0, -1, false},  {15, 1, 0, false},   {20, 0, 1, false}, {13, -1, 0, false},
      {21, 1, 1, true}, {28, -3, 0, true}, {7, 0, 2, true},
  };
  for (const away_case &c : cases) {
    SCOPED_TRACE("cell " + std::to_string(c.cell));
    arrange_gap(14);
    board.cells[c.cell].x += c.dx;
    board.cells[c.cell].y += c.dy;
    EXPECT_EQ(tiles_at_rest(), c.at_rest);
    press_keys(1 << 3);  // Left: the tile of cell 15 travels into the gap
    EXPECT_EQ(gap_cell(), 15);
    board.cells[14].x = home_x(14);  // the new glide's own tile
    EXPECT_EQ(cells_away_from_home(), "");
  }
}

TEST(Moves, ABoardNeverSetUpIsLeftAlone) {
  board = {};
  press_keys(1 << 0);
  const board_record untouched{};
  EXPECT_TRUE(boards_equal(untouched, board));
}

}  // namespace
