// completion_test.cpp — the completion check, and play's last pass through the real frame loop.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <string>
#include <vector>

#include "app/choices.h"
#include "app/harness.h"
#include "board_testing.h"

namespace {

using namespace board_testing;

struct completion_case {
  std::string name;
  tiles arrangement;
  bool complete;
};

const completion_case completion_cases[] = {
    {"all 16 at home", solved, true},
    {"tiles of cells 27 and 28 exchanged", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 14}, false},
    {"tiles of cells 8 and 13 exchanged", {0, 4, 2, 3, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, false},
    {"gap one cell right of home", {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, false},
    {"gap bottom right, tile 15 top left", {15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0}, false},
};

TEST(Completion, SixteenTilesAtHomeEndPlayAndFourteenDoNot) {
  for (const completion_case &c : completion_cases) {
    SCOPED_TRACE(c.name);
    arrange_board(c.arrangement);
    func_state = STATE_PLAY;
    check_completion();
    EXPECT_EQ(func_state, c.complete ? STATE_RESULT : STATE_PLAY);
  }
}

constexpr int PICTURE = 2;

// What one presented frame showed, and the state and tiles the loop went on with.
struct frame_record {
  int state;
  tiles arrangement;
  int phase = 0;
  ::testing::AssertionResult showed_board = ::testing::AssertionSuccess();
  bool all_background = false;
};

bool frame_is_background() {
  const std::uint32_t *pixels = BackBufferPixels();
  for (int p = 0; pixels && p < 640 * 480; ++p) {
    if ((pixels[p] & 0xFFFFFFu) != 0) return false;
  }
  return pixels != nullptr;
}

// Runs the real frame loop; from pass 1 the game is in `start_state` with a prepared board and the
// selected picture's tiles, skipping the menus. `keys` gives the keys down in later passes, and
// `left_button_at` the pointer's place in the passes the left button is down.
std::map<int, frame_record> run_from(int start_state, const tiles &arrangement,
                                     const std::map<int, std::vector<int>> &keys, int last_pass,
                                     const std::map<int, std::pair<int, int>> &left_button_at = {}) {
  std::map<int, frame_record> frames;
  scripted_run game;
  game.input = [&](int pass) {
    if (pass == 1) {
      make_picture_tiles(PICTURE);
      menu.selected_picture = PICTURE;
      arrange_board(arrangement);
      func_state = start_state;
      choices.menu_opened = 1;  // a player who knows the menu: no hint over the board's foot
    }
    if (pass == last_pass) return keys_down({KEY_ESCAPE});
    ScriptedInput input;
    if (const auto it = keys.find(pass); it != keys.end()) {
      for (int key : it->second) input.keys[key] = 1;
    }
    if (const auto it = left_button_at.find(pass); it != left_button_at.end()) {
      input = pointer_at(it->second.first, it->second.second, true);
    }
    return input;
  };
  game.on_present = [&](int frame) {
    frame_record record{func_state, interior_tiles(), menu.phase};
    record.showed_board = frame_shows_board(record.arrangement, PICTURE);
    record.all_background = frame_is_background();
    frames.emplace(frame, record);
  };
  game.run();
  return frames;
}

// The pass of the completing press still draws the board, its gap empty and the moved tile at
// home; the result screen takes over from the next pass, where arrows no longer move tiles.
TEST(Completion, TheCompletingMovesPassDrawsTheBoardAndTheNextPassIsTheResult) {
  const tiles one_move_short = {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const auto frames = run_from(STATE_PLAY, one_move_short, {{2, {KEY_RIGHT}}, {4, {KEY_LEFT}}}, 5);
  ASSERT_EQ(frames.size(), 5u);

  EXPECT_EQ(frames.at(1).state, STATE_PLAY);
  EXPECT_TRUE(frames.at(1).showed_board) << "the play pass before the press";

  EXPECT_EQ(frames.at(2).arrangement, solved);
  EXPECT_EQ(frames.at(2).state, STATE_RESULT) << "set in the completing pass";
  EXPECT_TRUE(frames.at(2).showed_board) << "the completing pass draws the solved board, gap empty";

  EXPECT_EQ(frames.at(4).state, STATE_RESULT);
  EXPECT_EQ(frames.at(4).arrangement, solved) << "Left would have moved a tile, had play still run";
}

// A board whole when play begins (no deal makes one, but the test must not depend on that) ends
// play in its first pass, drawn whole once.
TEST(Completion, ABoardWholeAtThePlaysFirstPassEndsPlayInIt) {
  const auto frames = run_from(STATE_PLAY, solved, {}, 4);
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames.at(1).state, STATE_RESULT);
  EXPECT_TRUE(frames.at(1).showed_board);
}

// A click that completes the board is mostly still held when the result screen opens. Held on, it
// would step through the messages at one a pass, so that the screen flew past unread: the result
// screen counts the left button in the pass it goes down, so the hold steps nothing, and each fresh
// click one message.
TEST(Completion, TheCompletingClickHeldOnDoesNotStepTheResultScreen) {
  const tiles one_move_short = {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  std::map<int, std::pair<int, int>> button;
  for (int pass = 2; pass <= 7; ++pass) button[pass] = {80, 60};  // on tile 1, beside the gap
  for (int pass = 9; pass <= 10; ++pass) button[pass] = {320, 240};
  const auto frames = run_from(STATE_PLAY, one_move_short, {}, 12, button);
  ASSERT_EQ(frames.size(), 12u);
  EXPECT_EQ(frames.at(2).state, STATE_RESULT) << "the click completed the board in its pass";
  for (int frame = 3; frame <= 8; ++frame) EXPECT_EQ(frames.at(frame).phase, 0) << "frame " << frame;
  EXPECT_EQ(frames.at(9).phase, 3) << "a fresh press after the release steps on";
  EXPECT_EQ(frames.at(10).phase, 3) << "and held, it steps no further";
}

}  // namespace
