// shared_deals_test.cpp — deals to share through the real loop: today's puzzle from the list two days running (its board, its file, the streak in the line to send), a code pasted from the clipboard dealing the next game at its size, a bad code refused, the board's code copied, and a code from the command line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/deal_codes.h"
#include "app/progress.h"
#include "app/todays_puzzle.h"
#include "board/deal.h"
#include "harness.h"
#include "menus/feedback.h"
#include "menus/game_menu.h"

namespace {

std::vector<int> board_now() {
  std::vector<int> tiles;
  for (int n = 0; n < board_side() * board_side(); ++n) tiles.push_back(board.cells[interior_cell(n)].tile);
  return tiles;
}

// The board laid out one move from whole, the gap beside its home: Right slides tile 1 home.
void one_move_from_whole() {
  const board_record dealt = board;
  lay_out_board(board_side());
  board.deal_seed = dealt.deal_seed;
  board.deal_source = dealt.deal_source;
  board.puzzle_day = dealt.puzzle_day;
  board.cells[interior_cell(0)].tile = 1;
  board.cells[interior_cell(0)].occupied = 1;
  board.cells[interior_cell(1)].tile = 0;
  board.cells[interior_cell(1)].occupied = 0;
  board.moving_cell = interior_cell(1);
}

class SharedDeals : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(write_plain_picture("dat/img/a.png", 0x336699)) << IMG_GetError();
    ASSERT_TRUE(write_plain_picture("dat/img/b.png", 0x993366)) << IMG_GetError();
    game.data_folder = (folder.path() / "data").string();
  }

  // Title, list, then `on_list` once; in play `on_play` once the deal is shown, then the move that
  // completes the board; on the result `on_result`, then back to the list or out.
  struct script {
    std::function<ScriptedInput()> on_list;
    std::function<void()> on_deal;
    bool finish_by_arrow = true;
    std::function<ScriptedInput()> on_result;
  };

  void play(std::vector<script> games) {
    std::size_t at = 0;
    int step = 0;
    game.input = [&](int pass) -> ScriptedInput {
      if (pass > 3000 || at >= games.size()) return key(KEY_ESCAPE);
      script &now = games[at];
      ++step;
      switch (func_state) {
        case STATE_TITLE: return step % 3 == 0 ? key(KEY_Z) : ScriptedInput{};
        case STATE_SELECTION:
          if (step % 4 != 0) return {};
          if (now.on_list) {
            auto input = now.on_list();
            now.on_list = nullptr;
            return input;
          }
          return key(KEY_Z);
        case STATE_PLAY:
          if (now.on_deal) {
            now.on_deal();
            now.on_deal = nullptr;
            if (now.finish_by_arrow) one_move_from_whole();
            return {};
          }
          return step % 2 == 0 ? key(now.finish_by_arrow ? KEY_RIGHT : KEY_S) : ScriptedInput{};
        case STATE_RESULT:
          if (now.on_result) {
            auto input = now.on_result();
            now.on_result = nullptr;
            read_clipboard = true;
            return input;
          }
          if (read_clipboard) {
            read_clipboard = false;
            clipboard.emplace_back();
            PasteText(clipboard.back());
          }
          if (menu.phase == PHASE_NOTICE && step % 3 == 0) ++at;
          return step % 3 == 0 ? key(KEY_Z) : ScriptedInput{};
        default: return {};
      }
    };
    game.run();
  }

  game_folder folder;
  scripted_run game;
  bool read_clipboard = false;
  std::vector<std::string> clipboard;  // read in the pass after each on_result
};

TEST_F(SharedDeals, TodaysPuzzleTwoDaysRunning) {
  std::vector<std::vector<int>> dealt;
  std::vector<int> numbers;
  const auto on_deal = [&] {
    dealt.push_back(board_now());
    numbers.push_back(board.puzzle_day);
    EXPECT_EQ(board.deal_source, DEAL_OF_THE_DAY);
  };
  const auto copy_line = [] {
    CopyText("");
    return keys_down({KEY_LCONTROL, KEY_C});
  };
  script first{[] { return key(KEY_D); }, on_deal, true, copy_line};
  play({first});

  // The next day, in a new run: the file carries the first day.
  SetLocalDate(2026, 12, 19);
  script second{[] { return key(KEY_D); }, on_deal, true, copy_line};
  play({second});
  SetLocalDate(0, 0, 0);

  ASSERT_EQ(dealt.size(), 2u);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
  EXPECT_EQ(dealt[0], deal_tiles(4, puzzle_deal(1).seed)) << "the board is the date's, whatever the picture";
  EXPECT_EQ(dealt[1], deal_tiles(4, puzzle_deal(2).seed));
  EXPECT_EQ(clipboard, (std::vector<std::string>{"Tilora #1 · 4×4 · 1 moves · 0:00 · \xF0\x9F\x94\xA5" "1",
                                             "Tilora #2 · 4×4 · 1 moves · 0:00 · \xF0\x9F\x94\xA5" "2"}));
  std::map<int, puzzle_day_result> days;
  ASSERT_TRUE(parse_puzzle_days(file_text(folder.path() / "data/puzzles.json"), days));
  EXPECT_EQ(days.size(), 2u);
  EXPECT_EQ(days[2].best_moves, 1);
}

TEST_F(SharedDeals, APastedCodeDealsTheNextGameAtItsSizeAndSetsNoBest) {
  const deal_code code{5, 424242};
  std::string notice, copied;
  std::vector<int> dealt;
  int side = 0;
  script pasted{[&] {
                  CopyText(("  " + deal_code_text(code) + "\n").c_str());
                  return keys_down({KEY_RCONTROL, KEY_V});
                },
                [&] {
                  notice = feedback.notice;
                  dealt = board_now();
                  side = board_side();
                },
                true, [&] {
                  CopyText("");
                  return keys_down({KEY_LCONTROL, KEY_C});
                }};
  play({pasted});
  ASSERT_EQ(clipboard.size(), 1u);
  copied = clipboard[0];
  EXPECT_EQ(side, 5);
  EXPECT_EQ(dealt, deal_tiles(5, code.seed));
  EXPECT_EQ(notice, "Next game dealt from " + deal_code_text(code));
  EXPECT_EQ(copied, deal_code_text(code)) << "Ctrl+C on the result copies the code";
  std::map<std::string, bests_record> kept;
  ASSERT_TRUE(parse_bests(file_text(folder.path() / "data/bests.json"), kept));
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.begin()->second.finished, 1);
  EXPECT_EQ(kept.begin()->second.best_moves, -1) << "a shared deal may have been played before: no best";
}

TEST_F(SharedDeals, ABadCodeIsRefusedAndTheNextDealIsTheGamesOwn) {
  std::string notice;
  int source = -1;
  script refused{[&] {
                   CopyText("4-NOTACODE");
                   return keys_down({KEY_LCONTROL, KEY_V});
                 },
                 [&] {
                   notice = feedback.notice;
                   source = board.deal_source;
                 },
                 true, nullptr};
  play({refused});
  EXPECT_EQ(notice, "That is not a deal code.");
  EXPECT_EQ(source, DEAL_OWN);
}

TEST_F(SharedDeals, ACodeOnTheCommandLineWaitsForTheFirstGame) {
  const deal_code code{3, 7};
  std::string argument = "--deal=" + deal_code_text(code);
  char program[] = "tilora";
  char *argv[] = {program, argument.data(), nullptr};
  SetProgramArguments(2, argv);
  std::vector<int> dealt;
  script started{nullptr, [&] { dealt = board_now(); }, true, nullptr};
  play({started});
  SetProgramArguments(0, nullptr);
  EXPECT_EQ(dealt, deal_tiles(3, code.seed));
}

// A game of a pasted code, left after a move, is kept under the picture at the code's size and
// comes back as it stood; no file of the game's own is set aside as foreign on the way.
TEST_F(SharedDeals, AGameOfACodeLeftUnfinishedComesBack) {
  const deal_code code{5, 99};
  std::vector<int> left, resumed;
  int resumed_source = -1;
  const auto run = [&](bool paste, std::vector<int> &seen, int *source) {
    bool pasted = !paste;
    game.input = [&](int pass) -> ScriptedInput {
      if (pass > 2000) return key(KEY_ESCAPE);
      if (pass % 3 != 0) return {};
      switch (func_state) {
        case STATE_TITLE: return key(KEY_Z);
        case STATE_SELECTION:
          if (!pasted) {
            pasted = true;
            CopyText(deal_code_text(code).c_str());
            return keys_down({KEY_LCONTROL, KEY_V});
          }
          return key(KEY_Z);
        case STATE_PLAY:
          if (paste && board.history.empty()) return key(pass % 2 == 0 ? KEY_UP : KEY_DOWN);
          seen = board_now();
          if (source) *source = board.deal_source;
          return key(KEY_ESCAPE);
        default: return {};
      }
    };
    game.run();
  };
  run(true, left, nullptr);
  run(false, resumed, &resumed_source);
  ASSERT_FALSE(left.empty());
  EXPECT_NE(left, deal_tiles(code.side, code.seed)) << "a move was made";
  EXPECT_EQ(resumed, left);
  EXPECT_EQ(resumed_source, DEAL_FROM_CODE);
  std::vector<std::string> files;
  for (const auto &entry : std::filesystem::directory_iterator(folder.path() / "data")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("game-", 0) == 0 || name.find(".bad-") != std::string::npos) files.push_back(name);
  }
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].substr(files[0].size() - 7), "-5.json");
}

}  // namespace

namespace {

// With nothing on the clipboard, the menu's "Play a code" becomes a box: a code typed there and
// taken with Return deals the next game; Backspace mends a slip, a wrong code is refused and the
// box stays.
TEST_F(SharedDeals, ACodeTypedIntoTheMenusBoxDealsTheNextGame) {
  const deal_code code{6, 2026};
  const std::string text = deal_code_text(code);
  const auto typed = [](const std::string &characters) {
    ScriptedInput input;
    input.typed = characters;
    return input;
  };
  const std::vector<ScriptedInput> on_list = {key(KEY_TAB), {}, key(KEY_DOWN), {}, key(KEY_DOWN), {}, key(KEY_DOWN), {},
                                             key(KEY_DOWN), {}, key(KEY_Z), {}, typed("6-x"), {}, key(KEY_RETURN), {},
                                             key(KEY_BACKSPACE), {}, typed(text.substr(2)), {}, key(KEY_RETURN), {}, {},
                                             key(KEY_Z), {}, {}, key(KEY_Z)};
  constexpr std::size_t AFTER_REFUSAL = 15, BEFORE_TAKING = 20;
  std::size_t at = 0;
  std::string refused, box;
  std::vector<int> dealt;
  game.input = [&](int pass) -> ScriptedInput {
    if (pass == 0) CopyText("");  // nothing on the clipboard
    if (pass > 2000) return key(KEY_ESCAPE);
    if (func_state == STATE_TITLE) return pass % 3 == 0 ? key(KEY_Z) : ScriptedInput{};
    if (func_state == STATE_SELECTION && at < on_list.size()) {
      if (at == AFTER_REFUSAL) refused = feedback.notice;
      if (at == BEFORE_TAKING) box = game_menu.code_typed;
      return on_list[at++];
    }
    if (func_state == STATE_PLAY && dealt.empty()) dealt = board_now();
    return func_state == STATE_PLAY || func_state == STATE_SELECTION ? key(KEY_ESCAPE) : ScriptedInput{};
  };
  game.run();
  EXPECT_EQ(refused, "That is not a deal code.");
  EXPECT_EQ(box, text) << "Backspace took back the x";
  EXPECT_EQ(dealt, deal_tiles(code.side, code.seed));
}

}  // namespace
