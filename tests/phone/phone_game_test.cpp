// phone_game_test.cpp — a game turned from the classic screens to a phone's and played on with its buttons to the result, and the window turned back.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/harness.h"
#include "phone/phone.h"
#include "phone/phone_board.h"

namespace {

// Plays one whole game through an input callback that works as a state machine: in each pass it
// looks at the game, returns that pass's input and moves to the next step once its condition
// holds. The steps make a move, turn the window to a phone's size, undo, step to the result,
// return to the list and turn the window back. What they observe is kept in flags, which are
// checked after the loop ends.
constexpr std::uint32_t PLAIN = 0x3080C0;
constexpr int PHONE_W = 1082, PHONE_H = 2402;

// Lists the tile numbers row by row without the walls, so two boards can be compared with ==.
std::vector<int> interior() {
  std::vector<int> tiles;
  for (int n = 0; n < board_side() * board_side(); ++n) tiles.push_back(board.cells[interior_cell(n)].tile);
  return tiles;
}

// The gap's row: Up moves the tile below it, unless it is the bottom row.
int gap_row() {
  for (int n = 0; n < board_side() * board_side(); ++n) {
    // On a side of 4, a gap at n = 13 gives row 3, the bottom one.
    if (!board.cells[interior_cell(n)].occupied) return n / board_side();
  }
  return 0;
}

class PhoneGame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(write_plain_picture("dat/img/plain.png", PLAIN)) << IMG_GetError();
  }
  game_folder folder;
};

// A tap as a phone makes it: down in one pass, up in the next.
struct tapper {
  // Phase 1 means the press is still to be sent, 2 the release, and 0 that the tap is over.
  int x = -1, y = -1, phase = 0;
  void at(const phone_rect &r) {
    x = r.x + r.w / 2;
    y = r.y + r.h / 2;
    phase = 1;
  }
  bool busy() const { return phase != 0; }
  ScriptedInput next() {
    ScriptedInput input = pointer_at(x, y, phase == 1);
    phase = phase == 1 ? 2 : 0;
    return input;
  }
};

TEST_F(PhoneGame, TurnedMidGameTheBoardClockAndUndoCarryOnAndTheButtonsPlayItToTheResult) {
  enum step { START, MOVED, TURNED, UNDONE, STEPPING, RESULT, BACK, DONE };
  step at = START;
  int passes_in_step = 0;
  std::vector<int> tiles_before_turn;
  std::size_t moves_before_turn = 0;
  long long clock_before_turn = 0;
  bool board_kept = false, clock_kept = false, undone = false, picture_whole = false, classic_again = false;
  tapper tap;
  scripted_run game;
  game.input = [&](int pass) -> ScriptedInput {
    ++passes_in_step;
    // Ends the run if a step never meets its condition; the flags of the steps not reached stay
    // false and fail the test.
    if (pass > 3000) return key(KEY_ESCAPE);
    // A tap under way goes first, so its release is sent before any step can act again.
    if (tap.busy()) return tap.next();
    const auto go = [&](step next) {
      at = next;
      passes_in_step = 0;
    };
    switch (at) {
      case START:
        // Z through the title and the list, a press every other pass.
        if (func_state != STATE_PLAY) return pass % 2 ? key(KEY_Z) : ScriptedInput{};
        if (!tiles_at_rest()) return {};
        go(MOVED);
        // With the gap in the bottom row there is no tile below it to move up, so Down is pressed
        // instead.
        return key(gap_row() < board_side() - 1 ? KEY_UP : KEY_DOWN);
      case MOVED: {
        // Waits for the move to finish, so that the board, history and clock are recorded at rest.
        if (passes_in_step < 60 || !tiles_at_rest()) return {};
        EXPECT_FALSE(board.history.empty());
        tiles_before_turn = interior();
        moves_before_turn = board.history.size();
        clock_before_turn = play_milliseconds();
        go(TURNED);
        ScriptedInput turn;
        turn.window_width = PHONE_W;
        turn.window_height = PHONE_H;
        return turn;
      }
      case TURNED: {
        if (passes_in_step < 2) return {};
        board_kept = phone.active && interior() == tiles_before_turn && board.history.size() == moves_before_turn;
        clock_kept = play_milliseconds() >= clock_before_turn && board.clock_running;
        // The tap is aimed at the button's centre and its press goes out in this same pass; the
        // release follows in the next.
        tap.at(lay_out_phone_board(4).buttons[0]);
        go(UNDONE);
        return tap.next();
      }
      case UNDONE:
        if (passes_in_step < 20 || !tiles_at_rest()) return {};
        // Exactly one move must be gone. Adding 1 to the new size avoids subtracting from an
        // unsigned count.
        undone = board.history.size() + 1 == moves_before_turn;
        go(STEPPING);
        return {};
      case STEPPING:
        // Tested before the wait, so no further press is sent once the result appears.
        if (func_state == STATE_RESULT) {
          go(RESULT);
          return {};
        }
        if (passes_in_step < 12) return {};
        // Restarting the count spaces the presses 12 passes apart for as long as the game needs.
        passes_in_step = 0;
        tap.at(lay_out_phone_board(4).buttons[1]);
        return tap.next();
      case RESULT: {
        if (passes_in_step < 10) return {};
        const phone_rect board_place = lay_out_phone_board(2).board;
        // Samples 5 pixels inside two opposite corners, so the picture must reach both ends of the
        // board's place.
        picture_whole = BackBufferPixel(board_place.x + 5, board_place.y + 5) == PLAIN &&
                        BackBufferPixel(board_place.x + board_place.w - 5, board_place.y + board_place.h - 5) == PLAIN;
        tap.at(lay_out_phone_board(2).buttons[1]);
        go(BACK);
        return tap.next();
      }
      case BACK: {
        if (func_state != STATE_SELECTION) return {};
        go(DONE);
        ScriptedInput turn;
        turn.window_width = 640;
        turn.window_height = 480;
        return turn;
      }
      case DONE: {
        // Gives the turned window a few passes to take effect before the frame size is read, then
        // Escape ends the run.
        if (passes_in_step < 3) return {};
        int w = 0, h = 0;
        GetFrameSize(&w, &h);
        classic_again = !phone.active && w == 640 && h == 480;
        return key(KEY_ESCAPE);
      }
    }
    return {};
  };
  game.run();
  EXPECT_TRUE(board_kept) << "the board and its moves as they stood before the turn";
  EXPECT_TRUE(clock_kept) << "the clock going on from where it stood";
  EXPECT_TRUE(undone) << "the Undo button took the last move back";
  EXPECT_EQ(board.helped, 1) << "the Step button played the game to its end";
  EXPECT_TRUE(picture_whole) << "the result shows the whole picture";
  EXPECT_TRUE(classic_again) << "turned back, the classic 640 x 480 screens";
}

}  // namespace
