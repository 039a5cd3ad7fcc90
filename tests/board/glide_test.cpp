// glide_test.cpp — moves in motion: the drawing positions pass by pass, presses that arrive during a glide, completion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_testing.h"

namespace {

using namespace board_testing;

// The arrangement every test here starts from: solved, then Up and Left, so the gap is in cell 14
// and Right then Down complete the board again.
const tiles two_from_solved = {4, 1, 2, 3, 5, 0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// One pass of play as the frame loop runs it: the fresh presses of this pass, the moves, the check.
void play_pass(int fresh_key = 0) {
  std::fill(std::begin(key_hold), std::end(key_hold), 0);
  if (fresh_key != 0) key_hold[fresh_key] = 1;
  update_moves();
  check_completion();
  std::fill(std::begin(key_hold), std::end(key_hold), 0);
}

// Where the tile that moved into the middle cell 14 is drawn in each pass from its press: the pass of
// the press shows the first step, the sixth pass shows it home and the board at rest again.
TEST(Glide, PositionsPassByPassForEachDirection) {
  struct direction_case {
    const char *name;
    int key;
    int from;  // the cell the tile leaves
    int x[7], y[7];  // passes 1 to 7 after the press
  };
  const direction_case cases[] = {
      {"Up", KEY_UP, 20, {160, 160, 160, 160, 160, 160, 160}, {203, 173, 150, 133, 123, 120, 120}},
      {"Right", KEY_RIGHT, 13, {49, 89, 120, 142, 156, 160, 160}, {120, 120, 120, 120, 120, 120, 120}},
      {"Down", KEY_DOWN, 8, {160, 160, 160, 160, 160, 160, 160}, {37, 67, 90, 107, 117, 120, 120}},
      {"Left", KEY_LEFT, 15, {271, 231, 200, 178, 164, 160, 160}, {120, 120, 120, 120, 120, 120, 120}},
  };
  for (const direction_case &c : cases) {
    SCOPED_TRACE(c.name);
    tiles t = solved;
    std::swap(t[0], t[5]);  // gap in cell 14
    arrange_board(t);
    const int moving_tile = board.cells[c.from].tile;
    for (int pass = 1; pass <= 7; ++pass) {
      SCOPED_TRACE("pass " + std::to_string(pass));
      play_pass(pass == 1 ? c.key : 0);
      EXPECT_EQ(board.cells[14].tile, moving_tile) << "the tile is in its new cell from the press on";
      EXPECT_EQ(board.cells[c.from].occupied, 0);
      EXPECT_EQ(board.cells[14].x, c.x[pass - 1]);
      EXPECT_EQ(board.cells[14].y, c.y[pass - 1]);
      EXPECT_EQ(board.glide_step, pass < GLIDE_PASSES ? pass : 0);
      EXPECT_EQ(tiles_at_rest(), pass >= GLIDE_PASSES);
      board.cells[14].x = home_x(14);
      board.cells[14].y = home_y(14);
      EXPECT_EQ(cells_away_from_home(), "") << "only the moved tile glides";
      board.cells[14].x = c.x[pass - 1];
      board.cells[14].y = c.y[pass - 1];
    }
  }
}

// Presses at every spacing, from one per pass to slower than a glide: each acts in its own pass,
// exactly as the same presses made at rest would, none lost and none counted twice; the glide it
// cut short ends at home, and the new one starts from its first step.
TEST(Glide, PressesDuringAGlideEachActOnceInTheirOwnPass) {
  const tiles deal = {9, 5, 2, 14, 11, 7, 0, 1, 12, 3, 15, 6, 10, 4, 13, 8};
  const int presses[] = {KEY_UP, KEY_LEFT, KEY_DOWN, KEY_DOWN, KEY_RIGHT, KEY_UP, KEY_UP,
                         KEY_LEFT, KEY_LEFT, KEY_DOWN, KEY_RIGHT, KEY_RIGHT, KEY_UP, KEY_LEFT};
  // The same presses made at rest, each glide over before the next press.
  arrange_board(deal);
  std::vector<tiles> at_rest;
  for (int key : presses) {
    play_pass(key);
    for (int pass = 1; pass < GLIDE_PASSES; ++pass) play_pass();
    ASSERT_EQ(cells_away_from_home(), "");
    at_rest.push_back(interior_tiles());
  }
  for (int spacing = 1; spacing <= GLIDE_PASSES + 1; ++spacing) {
    SCOPED_TRACE("a press every " + std::to_string(spacing) + " passes");
    arrange_board(deal);
    for (std::size_t p = 0; p < std::size(presses); ++p) {
      const int gap_before = gap_cell();
      play_pass(presses[p]);
      ASSERT_EQ(interior_tiles(), at_rest[p]) << "press " << p;
      if (gap_cell() != gap_before) {
        const auto [x, y] = gliding_position(gap_cell(), gap_before, 1);
        EXPECT_EQ(board.cells[gap_before].x, x) << "press " << p;
        EXPECT_EQ(board.cells[gap_before].y, y) << "press " << p;
        board.cells[gap_before].x = home_x(gap_before);
        board.cells[gap_before].y = home_y(gap_before);
        ASSERT_EQ(cells_away_from_home(), "") << "press " << p << ": the glide cut short is home";
        board.cells[gap_before].x = x;
        board.cells[gap_before].y = y;
      }
      for (int pass = 1; pass < spacing; ++pass) play_pass();
    }
    for (int pass = 0; pass < GLIDE_PASSES; ++pass) play_pass();
    EXPECT_EQ(cells_away_from_home(), "");
    EXPECT_EQ(board.glide_step, 0);
  }
}

// A refused press during a glide also ends it, and moves nothing.
TEST(Glide, ARefusedPressDuringAGlideEndsItAndMovesNothing) {
  arrange_board(solved);
  play_pass(KEY_UP);  // the tile of cell 13 into 7; the gap is now at the left edge
  const tiles after_up = interior_tiles();
  play_pass();
  ASSERT_NE(cells_away_from_home(), "");
  play_pass(KEY_RIGHT);  // nothing left of the gap
  EXPECT_EQ(interior_tiles(), after_up);
  EXPECT_EQ(cells_away_from_home(), "");
  EXPECT_EQ(board.glide_step, 0);
}

// The completing press finishes play in its own pass, whether it comes at rest or during the glide
// of the move before it, and its tile is drawn at home in that pass: the result screen follows next.
TEST(Glide, TheCompletingMoveEndsPlayInItsPassWithEveryTileHome) {
  for (int spacing = 1; spacing <= GLIDE_PASSES + 1; ++spacing) {
    SCOPED_TRACE("completing press " + std::to_string(spacing) + " passes after the one before");
    arrange_board(two_from_solved);
    func_state = STATE_PLAY;
    play_pass(KEY_RIGHT);
    for (int pass = 1; pass < spacing; ++pass) {
      play_pass();
      ASSERT_EQ(func_state, STATE_PLAY);
    }
    play_pass(KEY_DOWN);
    EXPECT_EQ(func_state, STATE_RESULT);
    EXPECT_EQ(interior_tiles(), solved);
    EXPECT_EQ(cells_away_from_home(), "");
    EXPECT_EQ(board.glide_step, 0);
  }
  func_state = 0;
}

// A glide changes no tile number, so a board one move from solved counts 15 at home throughout.
TEST(Glide, TheCheckIgnoresDrawingPositions) {
  arrange_board(two_from_solved);
  func_state = STATE_PLAY;
  play_pass(KEY_RIGHT);
  for (int pass = 0; pass < GLIDE_PASSES + 2; ++pass) {
    play_pass();
    EXPECT_EQ(func_state, STATE_PLAY) << "pass " << pass;
  }
  func_state = 0;
}

}  // namespace
