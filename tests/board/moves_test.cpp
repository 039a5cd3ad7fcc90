// moves_test.cpp — sliding moves: each arrow from each kind of gap, refusals at the walls, fresh presses only, precedence, the rest gate.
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
  return expected;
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
  EXPECT_TRUE(boards_equal(after_first, board));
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
  EXPECT_TRUE(boards_equal(after_up, board)) << "Left was never a fresh press";
  platform.sample({});
  update_moves();
  platform.sample({KEY_LEFT});
  update_moves();
  EXPECT_EQ(gap_cell(), 21);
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

// Many random presses, the board checked after each: one gap holding tile 0, a permutation, walls
// untouched, every tile at its cell's home position, and moving_cell on the gap the last move left.
TEST(Moves, AnySequenceOfPressesKeepsTheBoardWhole) {
  board = {};
  setup_board();
  std::mt19937 generator(11);
  std::uniform_int_distribution<int> any_arrow(0, 3);
  for (int step = 0; step < 20000; ++step) {
    press_keys(1 << any_arrow(generator));
    const int gap = gap_cell();
    ASSERT_TRUE(std::find(interior.begin(), interior.end(), gap) != interior.end()) << "step " << step;
    ASSERT_EQ(unoccupied_count(), 1) << "step " << step;
    ASSERT_EQ(board.cells[gap].tile, 0) << "step " << step;
    ASSERT_TRUE(is_permutation_of_tiles(interior_tiles())) << "step " << step;
    ASSERT_EQ(board.moving_cell, gap) << "step " << step;
    ASSERT_TRUE(tiles_at_rest()) << "step " << step;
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

// A sliding display would move drawing positions away from home; while the gap or one of its four
// neighbours is away, the arrows wait. Cells further off do not hold them.
TEST(Moves, ArrowsWaitWhileATileNextToTheGapIsAwayFromHome) {
  struct away_case {
    int cell;
    int dx, dy;
    bool holds_arrows;
  };
  const away_case cases[] = {
      {14, 1, 0, true},  {8, 0, -1, true},  {15, 1, 0, true},   {20, 0, 1, true}, {13, -1, 0, true},
      {21, 1, 1, false}, {28, -3, 0, false}, {7, 0, 2, false},
  };
  for (const away_case &c : cases) {
    SCOPED_TRACE("cell " + std::to_string(c.cell));
    arrange_gap(14);
    board.cells[c.cell].x += c.dx;
    board.cells[c.cell].y += c.dy;
    EXPECT_EQ(tiles_at_rest(), !c.holds_arrows);
    const board_record before = board;
    press_keys(1 << 3);  // Left: the tile of cell 15 would travel into the gap
    if (c.holds_arrows) {
      EXPECT_TRUE(boards_equal(before, board));
    } else {
      EXPECT_EQ(gap_cell(), 15);
    }
  }
}

TEST(Moves, ABoardNeverSetUpIsLeftAlone) {
  board = {};
  press_keys(1 << 0);
  const board_record untouched{};
  EXPECT_TRUE(boards_equal(untouched, board));
}

}  // namespace
