// clicks_test.cpp — clicks in play: every cell against several gaps, line slides of one to three tiles, refused clicks, edges.
#include <gtest/gtest.h>

#include <string>

#include "board_testing.h"

namespace {

using namespace board_testing;

const tiles deal = {9, 5, 2, 14, 11, 7, 0, 1, 12, 3, 15, 6, 10, 4, 13, 8};

// `deal` with the gap moved to `gap`, and the codes of earlier moves on every interior cell, so
// that a click's effect on them shows.
void arrange_gap(int gap) {
  tiles t = deal;
  const int gap_number = 4 * (gap / 6 - 1) + gap % 6 - 1;
  std::swap(t[6], t[gap_number]);
  arrange_board(t);
  for (int cell : interior) board.cells[cell].move_dir = MOVE_LEFT;
}

class Clicks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform.started);
    std::fill(std::begin(key_hold), std::end(key_hold), 0);
    mouse_left_hold = 0;
  }
  void TearDown() override {
    std::fill(std::begin(key_hold), std::end(key_hold), 0);
    mouse_left_hold = 0;
  }

  // One pass of play with the pointer at (x, y), the left button down or up, and maybe a fresh arrow.
  void pass(int x, int y, bool down, int arrow = 0) {
    ScriptedInput input;
    input.mouse_x = x;
    input.mouse_y = y;
    input.mouse_buttons = down ? MOUSE_BUTTON_LEFT : 0;
    if (arrow != 0) input.keys[arrow] = 1;
    platform.sample(input);
    update_moves();
  }
  // The button up for a pass first, so that the next pass is a fresh click.
  void click(int x, int y, int arrow = 0) {
    pass(x, y, false);
    pass(x, y, true, arrow);
  }

  headless_platform platform;
};

// The arrow that slides the tiles of `cell` towards `gap`, and how many tiles: 0 when not in line.
std::pair<int, int> line_slide(int gap, int cell) {
  const int rows = cell / 6 - gap / 6, columns = cell % 6 - gap % 6;
  if (cell == gap || (rows != 0 && columns != 0)) return {0, 0};
  if (rows > 0) return {KEY_UP, rows};
  if (rows < 0) return {KEY_DOWN, -rows};
  if (columns > 0) return {KEY_LEFT, columns};
  return {KEY_RIGHT, -columns};
}

// Every cell clicked, at its middle and at its first and last pixel (a cell's first column and
// row lie under the grid line and still belong to it), against gaps in a corner, on each kind of
// edge and in the middle. A click in the gap's line is the same moves as its arrow pressed as many
// times, and its tiles glide together from where they stood; any other click changes nothing.
TEST_F(Clicks, EachCellAgainstSeveralGaps) {
  const int gaps[] = {7, 28, 9, 19, 22, 14};
  int slides_by_length[4] = {};
  int refused = 0;
  for (int gap : gaps) {
    for (int n = 0; n < 16; ++n) {
      const int cell = interior[n];
      const int left = 160 * (n % 4), top = 120 * (n / 4);
      const int points[3][2] = {{left + 80, top + 60}, {left, top}, {left + 159, top + 119}};
      for (const auto &point : points) {
        SCOPED_TRACE("gap " + std::to_string(gap) + ", cell " + std::to_string(cell) + " at " +
                     std::to_string(point[0]) + "," + std::to_string(point[1]));
        const auto [arrow, count] = line_slide(gap, cell);
        // What the arrows would make of it.
        arrange_gap(gap);
        for (int k = 0; k < count; ++k) {
          pass(-1, -1, false, arrow);
          pass(-1, -1, false);
        }
        const board_record by_arrows = board;

        arrange_gap(gap);
        const board_record before = board;
        click(point[0], point[1]);
        if (count == 0) {
          EXPECT_TRUE(boards_equal(before, board));
          ++refused;
          continue;
        }
        ++slides_by_length[count];
        EXPECT_EQ(interior_tiles(), [&] {
          tiles t{};
          for (int m = 0; m < 16; ++m) t[m] = by_arrows.cells[interior[m]].tile;
          return t;
        }());
        EXPECT_EQ(gap_cell(), cell);
        EXPECT_EQ(board.moving_cell, cell);
        for (int c = 0; c < BOARD_CELLS; ++c) EXPECT_EQ(board.cells[c].move_dir, by_arrows.cells[c].move_dir) << c;
        EXPECT_EQ(board.glide_step, 1);
        EXPECT_EQ(board.glide_tiles, count);
        // Each moved tile stands one cell nearer the old gap and glides from the cell it left.
        const int step = (gap - cell) / count;
        for (int k = 1; k <= count; ++k) {
          const int into = cell + k * step;
          const auto [x, y] = gliding_position(into - step, into, 1);
          EXPECT_EQ(board.cells[into].x, x) << "cell " << into;
          EXPECT_EQ(board.cells[into].y, y) << "cell " << into;
          board.cells[into].x = home_x(into);
          board.cells[into].y = home_y(into);
        }
        EXPECT_EQ(cells_away_from_home(), "") << "only the slid tiles glide";
      }
    }
  }
  // Six cells lie in each gap's line, the other ten (the gap's own included) are refused; the
  // lengths of the slides over the six gaps, three points each.
  EXPECT_EQ(slides_by_length[1], 3 * 17);
  EXPECT_EQ(slides_by_length[2], 3 * 12);
  EXPECT_EQ(slides_by_length[3], 3 * 7);
  EXPECT_EQ(refused, 3 * 6 * 10);
}

// A held button is one click: the passes after it only carry the glide on.
TEST_F(Clicks, AHeldButtonSlidesOnce) {
  arrange_gap(7);
  click(600, 60);  // cell 10: three tiles left
  const tiles after = interior_tiles();
  for (int k = 0; k < 10; ++k) pass(600, 60, true);
  EXPECT_EQ(interior_tiles(), after);
  EXPECT_EQ(gap_cell(), 10);
  EXPECT_EQ(cells_away_from_home(), "");
}

// A click during a glide, or in the same pass as an arrow, is acted on like a press: the glide ends
// at once, the arrow acts first and the click then slides the line of the gap the arrow left.
TEST_F(Clicks, ClicksDuringAGlideAndBesideAnArrowAreEachActedOn) {
  arrange_gap(7);
  pass(0, 0, false, KEY_UP);  // tile of 13 into 7: gap 13
  pass(0, 0, false);
  click(400, 180);  // cell 15, in the gap's row: two tiles left; the Up glide is cut short
  EXPECT_EQ(gap_cell(), 15);
  EXPECT_EQ(board.glide_tiles, 2);
  board.cells[13].x = home_x(13);
  board.cells[14].x = home_x(14);
  EXPECT_EQ(cells_away_from_home(), "");

  // Cell 26 is not in the line of gap 7, but it is in the column of gap 8, where Left takes the gap.
  arrange_gap(7);
  click(240, 420, KEY_LEFT);
  EXPECT_EQ(gap_cell(), 26);
  EXPECT_EQ(board.glide_tiles, 3);
  EXPECT_EQ(board.cells[7].tile, deal[1]) << "Left's tile";
  EXPECT_EQ(board.cells[8].tile, deal[5]) << "the click's nearest tile";
}

// Pointer positions outside the board (a pointer can be reported off the window) change nothing.
TEST_F(Clicks, ClicksOffTheBoardAreRefused) {
  for (const auto &point : {std::pair{-1, 60}, {640, 60}, {80, -1}, {80, 480}, {-500, -500}, {2000, 100}}) {
    arrange_gap(7);
    const board_record before = board;
    click(point.first, point.second);
    EXPECT_TRUE(boards_equal(before, board)) << point.first << "," << point.second;
  }
}

}  // namespace
