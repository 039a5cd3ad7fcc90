// setup_test.cpp — the solved board that start-up lays out: tiles, gap, walls and drawing positions.
#include <gtest/gtest.h>

#include "board_testing.h"

namespace {

using namespace board_testing;

TEST(Setup, EveryInteriorCellHoldsItsOwnTileWithTheOneGapTopLeft) {
  board = {};
  setup_board();
  EXPECT_EQ(interior_tiles(), solved);
  for (int n = 0; n < 16; ++n) {
    const board_cell &cell = board.cells[interior[n]];
    EXPECT_EQ(cell.is_wall, 0) << "cell " << interior[n];
    EXPECT_EQ(cell.occupied, n == 0 ? 0 : 1) << "cell " << interior[n];
    EXPECT_EQ(cell.move_dir, MOVE_NONE) << "cell " << interior[n];
  }
  EXPECT_EQ(unoccupied_count(), 1);
  EXPECT_EQ(gap_cell(), 7);
  EXPECT_EQ(board.moving_cell, 7);
  EXPECT_TRUE(tiles_at_rest());
}

// The ring is what lets a move look at all four neighbours of any gap without bounds tests: every
// one of them must read as an occupied wall, never a second gap.
TEST(Setup, TheRingIsOccupiedWallWithEverythingElseZero) {
  board = {};
  setup_board();
  for (int c : walls) {
    const board_cell &cell = board.cells[c];
    EXPECT_EQ(cell.is_wall, 1) << "cell " << c;
    EXPECT_EQ(cell.occupied, 1) << "cell " << c;
    EXPECT_EQ(cell.x, 0) << "cell " << c;
    EXPECT_EQ(cell.y, 0) << "cell " << c;
    EXPECT_EQ(cell.move_dir, 0) << "cell " << c;
    EXPECT_EQ(cell.tile, 0) << "cell " << c;
  }
}

TEST(Setup, DrawingPositionsTileTheScreenExactly) {
  board = {};
  setup_board();
  const int across[4] = {0, 160, 320, 480};
  const int down[4] = {0, 120, 240, 360};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const board_cell &cell = board.cells[interior[4 * r + c]];
      EXPECT_EQ(cell.x, across[c]) << "row " << r << " column " << c;
      EXPECT_EQ(cell.y, down[r]) << "row " << r << " column " << c;
    }
  }
}

}  // namespace
