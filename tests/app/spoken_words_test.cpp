// spoken_words_test.cpp — the screen reader's words through the real loop: the title, the list, a picture chosen, a game (a move, an undo, two fresh deals, S's steps to the end), the result, the game's menu; the board's words; and the Japanese words.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/spoken_words.h"
#include "harness.h"
#include "menus/game_menu.h"

namespace {

// One thing the player does, and what the game then says: `input` is given in a pass once the
// thing before was said, and the next announcement must be `said()`, read right after the pass
// that made it.
struct beat {
  std::function<ScriptedInput()> input;
  std::function<std::string()> said;
};

ScriptedInput closed() {
  ScriptedInput input;
  input.close_window = true;
  return input;
}

std::string figures() { return std::to_string(board.history.size()) + " moves, " + clock_text(play_milliseconds()); }

int gap_of(const std::vector<int> &tiles) {
  for (std::size_t n = 0; n < tiles.size(); ++n) {
    if (tiles[n] == 0) return static_cast<int>(n);
  }
  return -1;
}

// The way a tile went into the gap at `gap` from the cell that is the gap now, on a 3 x 3 board.
const char *way_into(int gap, int now_gap) {
  switch (gap - now_gap) {
    case -3: return "up";
    case 3: return "down";
    case -1: return "left";
    default: return "right";
  }
}

class SpokenWords : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(write_plain_picture("dat/img/sunset.png", 0x336699)) << IMG_GetError(); }

  // Plays the beats in turn; a beat whose words do not come within 200 passes fails the run.
  void play(std::deque<beat> beats) {
    std::size_t heard = 0;
    int waited = 0;
    bool given = false, rested = false;
    game.input = [&](int pass) -> ScriptedInput {
      if (beats.empty() || pass > 3000) return closed();
      if (given) {
        if (++waited > 200) {
          ADD_FAILURE() << "nothing said after the beat that should say \"" << beats.front().said() << "\"";
          return closed();
        }
        return {};
      }
      // Each key is let go for a pass before the next, as a player's taps are.
      if (!rested) {
        rested = true;
        return {};
      }
      given = true;
      rested = false;
      waited = 0;
      return beats.front().input();
    };
    game.on_present = [&](int) {
      if (!given || beats.empty()) return;
      const std::vector<std::string> &said = Announcements();
      if (said.size() == heard) return;
      EXPECT_EQ(said.size(), heard + 1);
      EXPECT_EQ(said.back(), beats.front().said());
      heard = said.size();
      given = false;
      beats.pop_front();
      if (!beats.empty() || !more) return;
      for (beat &next : more()) beats.push_back(next);
    };
    game.run();
    EXPECT_TRUE(beats.empty()) << beats.size() << " beats left";
  }

  game_folder folder;
  scripted_run game;
  std::function<std::vector<beat>()> more;  // beats that follow, asked for once the last is done
};

TEST(SpokenBoard, TheGapItsNeighboursAndTheRows) {
  struct row {
    std::vector<int> tiles;
    int side;
    const char *words;
  };
  const row table[] = {
      {{1, 2, 3, 4, 0, 6, 7, 5, 8}, 3, "gap at row 2, column 2, next to 2 above, 4 left, 6 right, 5 below; rows: 1 2 3 / 4 gap 6 / 7 5 8"},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 3, "gap at row 1, column 1, next to 1 right, 3 below; rows: gap 1 2 / 3 4 5 / 6 7 8"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0},
       4,
       "gap at row 4, column 4, next to 12 above, 15 left; rows: 1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 gap"},
  };
  for (const row &r : table) EXPECT_EQ(board_words(r.tiles, r.side), r.words);
}

TEST_F(SpokenWords, FromTheTitleThroughAGameToTheListAndItsMenu) {
  game.language = "en";
  const std::string list = "Pictures, page 1 of 1, cursor on sunset";
  std::vector<int> before;
  int moved = 0;
  // An arrow the board allows: Up slides the tile below the gap up, Down the one above it down.
  const auto arrow = [&] {
    before = board_in_reading_order();
    const bool below = gap_of(before) < 6;
    moved = before[static_cast<std::size_t>(gap_of(before) + (below ? 3 : -3))];
    return key(below ? KEY_UP : KEY_DOWN);
  };
  const auto step = [&] {
    before = board_in_reading_order();
    return key(KEY_S);
  };
  const auto stepped = [&] {
    const std::vector<int> after = board_in_reading_order();
    const int gap = gap_of(before), now = gap_of(after);
    std::string words = "Step: Tile " + std::to_string(after[static_cast<std::size_t>(gap)]) + " moved " + way_into(gap, now) +
                        ". " + figures();
    if (func_state == STATE_RESULT) words += ". The picture is whole! Solved in " + figures() + ", helped by S";
    return words;
  };
  const auto solved = [] { return "Solved in " + figures() + ", helped by S"; };
  const auto menu_row = [](int row) {
    return "Menu, " + game_menu_item_text(game_menu.items[row]).label + ", " + std::to_string(row + 1) + " of " +
           std::to_string(game_menu.item_count);
  };
  more = [&]() -> std::vector<beat> {
    if (func_state == STATE_PLAY) return {{step, stepped}};
    if (func_state != STATE_RESULT) return {};
    EXPECT_EQ(ScreenDescription(), solved());
    return {
        {[] { return key(KEY_Z); }, [&] { return solved() + ". Congratulations!"; }},
        {[] { return key(KEY_Z); }, [&] { return solved() + ". Back to the picture list."; }},
        {[] { return key(KEY_Z); }, [&] { return list; }},
        {[] { return key(KEY_TAB); }, [&] { return menu_row(0); }},
        {[] { return key(KEY_DOWN); }, [&] { return menu_row(1); }},
        {[] { return key(KEY_ESCAPE); }, [&] { return list; }},
    };
  };
  play({
      {[] { return ScriptedInput{}; }, [] { return "Title"; }},
      {[] { return key(KEY_Z); }, [&] { return list; }},
      {[] { return key(KEY_3); }, [] { return "Board size: 3 × 3"; }},
      {[] { return key(KEY_Z); }, [] { return "sunset chosen, 3 × 3"; }},
      {[] { return key(KEY_Z); },
       [] {
         const std::string words = "Playing sunset, 3 × 3, 0 moves, 0:00; " + board_words(board_in_reading_order(), 3);
         EXPECT_EQ(ScreenDescription(), words) << "the label says the game as it is announced";
         return words;
       }},
      {arrow, [&] { return "Tile " + std::to_string(moved) + " moved " + (gap_of(before) < 6 ? "up" : "down") + ". " + figures(); }},
      {[] { return key(KEY_BACKSPACE); },
       [&] { return "Undo: Tile " + std::to_string(moved) + " moved " + (gap_of(before) < 6 ? "down" : "up") + ". " + figures(); }},
      // The same words twice are two deals, and both are said.
      {[] { return key(KEY_N); }, [] { return "New deal, 3 × 3. 0 moves, 0:00"; }},
      {[] { return key(KEY_N); }, [] { return "New deal, 3 × 3. 0 moves, 0:00"; }},
      {step, stepped},
  });
  EXPECT_EQ(ScreenDescription(), list);
}

TEST_F(SpokenWords, InJapanese) {
  game.language = "ja";
  play({
      {[] { return ScriptedInput{}; }, [] { return "タイトル画面"; }},
      {[] { return key(KEY_Z); }, [] { return "画像の一覧、1/1ページ、カーソルはsunset"; }},
      {[] { return key(KEY_Z); }, [] { return "sunsetを選択、4 × 4"; }},
  });
}

}  // namespace
