// settings_moves_test.cpp — moves under the player's settings: the arrows moving the gap instead of a tile, and less motion leaving no glide.
#include <gtest/gtest.h>

#include <string>

#include "app/choices.h"
#include "board_testing.h"

namespace {

using namespace board_testing;

// Two moves from whole, the gap at interior number 5 in the board's second row, so that every arrow
// moves and S has a way home.
const tiles gap_at_5 = {1, 5, 2, 3, 4, 0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

tiles with(tiles t, int number) {
  std::swap(t[5], t[number]);
  return t;
}

class SettingsMoves : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform.started);
    choices = {};
    arrange_board(gap_at_5);
  }
  void TearDown() override {
    choices = {};
    platform.sample({});
  }

  // One pass with `press` fresh and the pointer at (x, y), its button down when `click`; a pass with
  // nothing held comes first, so that each press is fresh.
  void press(int press, int x = -1, int y = -1, bool click = false) {
    platform.sample({});
    ScriptedInput input;
    if (press != 0) input.keys[press] = 1;
    input.mouse_x = x;
    input.mouse_y = y;
    input.mouse_buttons = click ? MOUSE_BUTTON_LEFT : 0;
    platform.sample(input);
    update_moves();
  }

  headless_platform platform;
};

// The arrows (and so the swipes and the pad's d-pad, which arrive as arrows) follow the setting;
// a click, Backspace and S do not.
TEST_F(SettingsMoves, ArrowsMoveTheGapWhenSoSet) {
  struct arrow_case {
    int key;
    int tile_way;  // the interior number whose tile fills the gap, arrows moving tiles
    int gap_way;   // the same, arrows moving the gap
  } cases[] = {{KEY_UP, 9, 1}, {KEY_DOWN, 1, 9}, {KEY_LEFT, 6, 4}, {KEY_RIGHT, 4, 6}};
  for (const arrow_case &c : cases) {
    for (int gap_setting : {0, 1}) {
      SCOPED_TRACE("key " + std::to_string(c.key) + (gap_setting ? ", the gap" : ", the tile"));
      arrange_board(gap_at_5);
      choices.arrows_move_gap = gap_setting;
      press(c.key);
      EXPECT_EQ(interior_tiles(), with(gap_at_5, gap_setting ? c.gap_way : c.tile_way));
      press(KEY_BACKSPACE);
      EXPECT_EQ(interior_tiles(), gap_at_5) << "undo takes back the move, whichever way it was made";
    }
  }
  // A click on the tile above the gap brings it down, as ever.
  choices.arrows_move_gap = 1;
  arrange_board(gap_at_5);
  press(0, home_x(interior[1]) + 80, home_y(interior[1]) + 60, true);
  EXPECT_EQ(interior_tiles(), with(gap_at_5, 1));
}

// With less motion, every kind of move leaves its tiles at home in its own pass: no glide step.
TEST_F(SettingsMoves, LessMotionMovesTilesAtOnce) {
  struct move_case {
    const char *what;
    int key;
    bool click;
  } cases[] = {{"an arrow", KEY_UP, false}, {"undo", KEY_BACKSPACE, false}, {"a step", KEY_S, false}, {"a click", 0, true}};
  for (int reduce : {0, 1}) {
    for (const move_case &c : cases) {
      SCOPED_TRACE(std::string(c.what) + (reduce ? ", less motion" : ""));
      arrange_board(gap_at_5);
      choices.reduce_motion = 0;
      press(KEY_LEFT);  // a move for undo to take back
      press(0);
      for (int pass = 0; pass < GLIDE_PASSES; ++pass) press(0);
      choices.reduce_motion = reduce;
      const tiles before = interior_tiles();
      // The click lands on the tile two below the gap, sliding two tiles.
      const int gap = gap_cell();
      press(c.key, home_x(gap) + 80, home_y(gap) + 2 * 120 + 60, c.click);
      EXPECT_NE(interior_tiles(), before) << "the move was made";
      EXPECT_EQ(board.glide_step, reduce ? 0 : 1);
      if (reduce) {
        EXPECT_EQ(cells_away_from_home(), "");
      }
    }
  }
}

}  // namespace
