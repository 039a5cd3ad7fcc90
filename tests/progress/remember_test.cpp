// remember_test.cpp — whole runs of the game over one data folder: games resumed, bests kept by the picture's contents, settings kept, bad files set aside.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>

#include "app/choices.h"
#include "app/harness.h"
#include "app/progress.h"
#include "board/solver.h"

namespace fs = std::filesystem;

namespace {

enum session_end { END_ESCAPE, END_CLOSE };

// One run: to the list, an optional board size, the first picture chosen and started, the play
// keys pressed one by one, then the run ended. What the board held at the end is kept.
struct session {
  std::string data;
  int side_key = 0;                 // a key 3 to 8 pressed on the list; 0: none
  std::vector<int> play_keys;       // KEY_SOLVE: the solution's next arrow, until the board is done
  session_end end = END_ESCAPE;
  std::function<void()> on_first_play;  // at the first play pass, before its keys
  std::function<void()> on_chosen;      // at each list pass with the picture chosen
  std::function<void()> on_result;      // at each frame of the result screen
  // The window in the background this long, once, in the play pass after that many moves.
  int inactive_after_moves = -1;
  int inactive_milliseconds = 0;

  // At the end of the run.
  unfinished_game board_at_end;
  bool played = false, finished = false;

  void run() {
    std::deque<ScriptedInput> lead = {{}, {}, key(KEY_Z), {}, {}};
    if (side_key) lead.insert(lead.end(), {key(side_key), {}});
    lead.insert(lead.end(), {key(KEY_Z), {}, {}, key(KEY_Z), {}, {}});
    std::deque<int> keys(play_keys.begin(), play_keys.end());
    int rest = 0, result_passes = 0;
    scripted_run game;
    game.data_folder = data;
    game.on_present = [&](int) {
      if (func_state == STATE_RESULT && on_result) on_result();
    };
    game.input = [&](int) -> ScriptedInput {
      if (func_state == STATE_SELECTION && menu.phase == PHASE_CHOSEN && on_chosen) on_chosen();
      if (func_state == STATE_RESULT) {
        if (!finished) remember_board();
        finished = true;
        return ++result_passes > 2 ? key(KEY_ESCAPE) : ScriptedInput{};
      }
      if (func_state != STATE_PLAY) {
        if (played || lead.empty()) return key(KEY_ESCAPE);
        const ScriptedInput next = lead.front();
        lead.pop_front();
        return next;
      }
      if (!played && on_first_play) on_first_play();
      played = true;
      remember_board();
      if (static_cast<int>(board.history.size()) == inactive_after_moves && inactive_milliseconds > 0) {
        ScriptedInput away;
        away.inactive_milliseconds = inactive_milliseconds;
        inactive_milliseconds = 0;
        return away;
      }
      if (rest > 0 || !tiles_at_rest()) {
        --rest;
        return {};
      }
      if (keys.empty()) {
        ScriptedInput last;
        if (end == END_CLOSE) last.close_window = true;
        else last.keys[KEY_ESCAPE] = 1;
        return last;
      }
      int code = keys.front();
      if (code == KEY_SOLVE) {
        code = arrow_for(solution_step(tiles(), board_side()));
      } else {
        keys.pop_front();
      }
      rest = 2;
      return key(code);
    };
    game.run();
  }

  static constexpr int KEY_SOLVE = -1;

  static std::vector<int> tiles() {
    std::vector<int> found;
    for (int n = 0; n < board_side() * board_side(); ++n) found.push_back(board.cells[interior_cell(n)].tile);
    return found;
  }

  static int arrow_for(int code) {
    switch (code) {
      case MOVE_UP: return KEY_UP;
      case MOVE_RIGHT: return KEY_RIGHT;
      case MOVE_DOWN: return KEY_DOWN;
      case MOVE_LEFT: return KEY_LEFT;
      default: return KEY_ESCAPE;
    }
  }

  void remember_board() {
    board_at_end = {board_side(), tiles(), board.history, play_milliseconds(), board.helped};
  }
};

std::string file_text(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const fs::path &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

// The files beside `name` that it was set aside as.
std::vector<fs::path> set_aside(const fs::path &folder, const std::string &name) {
  std::vector<fs::path> found;
  for (const auto &entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(name + ".bad-", 0) == 0) found.push_back(entry.path());
  }
  return found;
}

class Remembering : public ::testing::Test {
 protected:
  void SetUp() override {
    save_picture(0x3080C0);
    data = (folder.path() / "data").string();
  }

  // One picture whose every pixel differs from its neighbours', so a changed colour is a changed file.
  static void save_picture(std::uint32_t tint, const char *name = "dat/img/first.png") {
    SDL_Surface *picture = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    auto *pixels = static_cast<std::uint32_t *>(picture->pixels);
    for (int i = 0; i < 640 * 480; ++i) pixels[i] = 0xFF000000u | ((tint + static_cast<std::uint32_t>(i) * 2654435761u) & 0xFFFFFF);
    ASSERT_EQ(IMG_SavePNG(picture, name), 0) << IMG_GetError();
    SDL_FreeSurface(picture);
  }

  std::string game_file(int side) const {
    return "game-" + HashFileContents((folder.path() / "dat/img/first.png").c_str()) + "-" + std::to_string(side) + ".json";
  }

  session play(std::vector<int> keys, session_end end = END_ESCAPE, int side_key = 0) {
    session s;
    s.data = data;
    s.play_keys = std::move(keys);
    s.end = end;
    s.side_key = side_key;
    return s;
  }

  game_folder folder;
  std::string data;
};

TEST_F(Remembering, AGameLeftComesBackAsItWasAfterEscapeOrTheWindowClosed) {
  for (session_end end : {END_ESCAPE, END_CLOSE}) {
    fs::remove_all(data);
    session first = play({KEY_S, KEY_S, KEY_S, KEY_BACKSPACE}, end, KEY_3);
    first.run();
    ASSERT_TRUE(first.played);
    ASSERT_EQ(first.board_at_end.history.size(), 2u);
    ASSERT_TRUE(fs::exists(fs::path(data) / game_file(3)));

    // The size chosen last time is the list's size again, and the board the one left.
    session second = play({});
    second.on_first_play = [&] {
      EXPECT_EQ(board_side(), 3);
      EXPECT_EQ(session::tiles(), first.board_at_end.tiles);
      EXPECT_EQ(board.history, first.board_at_end.history);
      EXPECT_EQ(board.helped, 1);
      EXPECT_GE(play_milliseconds(), first.board_at_end.milliseconds);
    };
    second.run();
    EXPECT_TRUE(second.played) << end;
    // Undo reaches back into the game before the break.
    session third = play({KEY_BACKSPACE, KEY_BACKSPACE});
    third.run();
    EXPECT_TRUE(third.board_at_end.history.empty());
  }
}

TEST_F(Remembering, NDealsAFreshBoardAndTheGameLeftIsGone) {
  session first = play({KEY_S, KEY_S, KEY_N});
  first.run();
  EXPECT_TRUE(first.board_at_end.history.empty());
  EXPECT_FALSE(fs::exists(fs::path(data) / game_file(4)));
  // The new deal is a board like any other: one gap, holding no tile, in its home cell.
  int gaps = 0;
  for (const board_cell &cell : board.cells) gaps += cell.occupied == 0;
  EXPECT_EQ(gaps, 1);
  EXPECT_EQ(board.cells[interior_cell(0)].occupied, 0);
  EXPECT_EQ(board.cells[interior_cell(0)].tile, 0);
  session second = play({});
  second.on_first_play = [] { EXPECT_TRUE(board.history.empty()); };
  second.run();
}

// A game finished without S counts its moves and time; renamed, the picture keeps them; changed,
// it is a new picture.
TEST_F(Remembering, BestsFollowThePictureByItsContents) {
  session solved = play({session::KEY_SOLVE}, END_ESCAPE, KEY_3);
  solved.run();
  ASSERT_TRUE(solved.finished);
  const std::size_t moves = solved.board_at_end.history.size();
  ASSERT_GT(moves, 0u);
  EXPECT_FALSE(fs::exists(fs::path(data) / game_file(3))) << "a finished game is no unfinished one";
  std::map<std::string, bests_record> kept;
  ASSERT_TRUE(parse_bests(file_text(fs::path(data) / "bests.json"), kept));
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.begin()->second.finished, 1);
  EXPECT_EQ(kept.begin()->second.best_moves, static_cast<int>(moves));

  // With S's help a game counts as finished and sets no best; the result screen with the strip on
  // shows the bests above it, with no mark of a new one.
  session helped = play({KEY_I});
  helped.play_keys.resize(400, KEY_S);
  bool bests_row = false, marked = false;
  helped.on_result = [&] {
    int ink = 0, mark = 0;
    for (int y = 436; y < 458; ++y) {
      for (int x = 0; x < 400; ++x) ink += BackBufferPixel(x, y) > 0xC0C0C0u;
      for (int x = 420; x < 640; ++x) mark += BackBufferPixel(x, y) > 0xC0C0C0u;
    }
    bests_row = bests_row || (BackBufferPixel(630, 440) == 0x181818u && ink > 50);
    marked = marked || mark > 0;
  };
  helped.run();
  EXPECT_TRUE(bests_row);
  EXPECT_FALSE(marked);
  ASSERT_TRUE(helped.finished);
  ASSERT_TRUE(parse_bests(file_text(fs::path(data) / "bests.json"), kept));
  EXPECT_EQ(kept.begin()->second.finished, 2);
  EXPECT_EQ(kept.begin()->second.best_moves, static_cast<int>(moves));

  fs::rename(folder.path() / "dat/img/first.png", folder.path() / "dat/img/renamed.png");
  session renamed = play({});
  bool shown = false;
  renamed.on_chosen = [&] {
    const bests_record *record = bests_of(menu.selected_picture, 3);
    shown = record && record->finished == 2 && record->best_moves == static_cast<int>(moves);
  };
  renamed.run();
  EXPECT_TRUE(shown);

  save_picture(0x3080C1, "dat/img/renamed.png");
  session edited = play({});
  bool none = false;
  edited.on_chosen = [&] { none = bests_of(menu.selected_picture, 3) == nullptr; };
  edited.run();
  EXPECT_TRUE(none);
}

TEST_F(Remembering, SettingsAreKept) {
  fs::create_directories(data);
  write_file(fs::path(data) / "settings.json", R"({"version": 1, "muted": true, "full_screen": true})");
  session first = play({KEY_I}, END_ESCAPE, KEY_3 + 3);
  bool muted = false, full = false;
  first.on_first_play = [&] {
    muted = GetSoundMute() == 1;
    full = GetWindowMode() == 0;
  };
  first.run();
  EXPECT_TRUE(muted && full);
  settings_record kept;
  ASSERT_TRUE(parse_settings(file_text(fs::path(data) / "settings.json"), kept));
  EXPECT_EQ(kept, (settings_record{6, 1, 1, 1}));

  session second = play({});
  second.on_first_play = [] {
    EXPECT_EQ(board_side(), 6);
    EXPECT_EQ(choices.show_strip, 1);
  };
  second.run();
  EXPECT_TRUE(second.played);
}

// Each damaged file is moved aside with its bytes as they were, the game plays on fresh, and
// writes a good file of its own where it has something to keep.
TEST_F(Remembering, ADamagedFileIsSetAsideAndTheGamePlaysOn) {
  const std::string huge = R"({"version": 1, "board_side": 5})" + std::string(5u << 20, ' ');
  struct damage {
    const char *what;
    std::string text;  // "" : a folder in the file's place
  };
  const damage damages[] = {
      {"cut", R"({"version": 1, "board_s)"},
      {"garbage", std::string("\0\xff\xfe{]", 5)},
      {"a later version", R"({"version": 99, "board_side": 5})"},
      {"too large", huge},
      {"a folder", ""},
  };
  for (const std::string &name : {std::string("settings.json"), std::string("bests.json"), game_file(4)}) {
    for (const damage &d : damages) {
      SCOPED_TRACE(name + ": " + d.what);
      fs::remove_all(data);
      fs::create_directories(data);
      const fs::path file = fs::path(data) / name;
      if (d.text.empty()) {
        fs::create_directories(file / "inside");
      } else {
        write_file(file, d.text);
      }
      session s = play({KEY_S, KEY_S});
      s.run();
      EXPECT_TRUE(s.played);
      EXPECT_EQ(s.board_at_end.history.size(), 2u);
      const std::vector<fs::path> aside = set_aside(data, name);
      ASSERT_EQ(aside.size(), 1u);
      if (d.text.empty()) {
        EXPECT_TRUE(fs::is_directory(aside[0] / "inside"));
      } else {
        EXPECT_EQ(file_text(aside[0]), d.text);
      }
      unfinished_game saved;
      EXPECT_TRUE(parse_unfinished_game(file_text(fs::path(data) / game_file(4)), saved));
      EXPECT_EQ(saved.history, s.board_at_end.history);
    }
  }
}

// Nowhere to write: the game plays all the same, and says so once.
TEST_F(Remembering, AFolderThatCannotBeWrittenLeavesTheGamePlayable) {
  write_file(folder.path() / "plain-file", "not a folder");
  data = (folder.path() / "plain-file" / "data").string();
  ::testing::internal::CaptureStderr();
  session s = play({KEY_S, KEY_S, KEY_S}, END_ESCAPE, KEY_3 + 2);
  s.run();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(s.played);
  EXPECT_EQ(s.board_at_end.history.size(), 3u);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// Come back tomorrow: a game left at 40 s, taken up again in the first second of the next run
// (the run's own clock still far behind the saved time), shows its 40 s and goes on from them,
// and once finished its best is the whole game's time, not the little this run added.
TEST_F(Remembering, AGameResumedEarlyInARunKeepsItsTimeAndRecordsTheTrueBest) {
  session first = play({KEY_S, KEY_S, KEY_BACKSPACE});
  first.run();
  const fs::path file = fs::path(data) / game_file(4);
  unfinished_game saved;
  ASSERT_TRUE(parse_unfinished_game(file_text(file), saved));
  saved.milliseconds = 40'000;
  saved.helped = 0;
  write_file(file, unfinished_game_text(saved));

  session second = play({session::KEY_SOLVE});
  long long at_resume = -1, run_clock_at_resume = -1;
  second.on_first_play = [&] {
    at_resume = play_milliseconds();
    run_clock_at_resume = PlatformMilliseconds();
  };
  second.run();
  ASSERT_TRUE(second.finished);
  ASSERT_LT(run_clock_at_resume, 40'000) << "the case that failed: a run younger than the saved game";
  EXPECT_GE(at_resume, 40'000);
  EXPECT_LT(at_resume, 40'000 + run_clock_at_resume + 100);
  EXPECT_GT(second.board_at_end.milliseconds, at_resume) << "the clock went on";
  std::map<std::string, bests_record> kept;
  ASSERT_TRUE(parse_bests(file_text(fs::path(data) / "bests.json"), kept));
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.begin()->second.best_milliseconds, second.board_at_end.milliseconds);
  EXPECT_GT(kept.begin()->second.best_milliseconds, 40'000);
}

// A game finished without S against the bests already kept: each best is replaced only by a
// better result, moves and time each on their own, and the result screen marks only a new one.
TEST_F(Remembering, ABestIsReplacedOnlyByABetterResult) {
  // The game this seed deals, solved the same way every time: its moves and time.
  session reference = play({session::KEY_SOLVE});
  reference.run();
  ASSERT_TRUE(reference.finished);
  const int moves = static_cast<int>(reference.board_at_end.history.size());
  const long long time = reference.board_at_end.milliseconds;
  const std::string key = game_file(4).substr(5, game_file(4).size() - 10);  // "<hash>-4"

  struct before {
    const char *what;
    int best_moves;
    long long best_milliseconds;
    bool new_moves, new_time;
  } cases[] = {
      {"fewer moves and less time", moves + 5, time + 1000, true, true},
      {"more moves and more time", moves - 5, time - 1000, false, false},
      {"fewer moves, more time", moves + 5, time - 1000, true, false},
      {"more moves, less time", moves - 5, time + 1000, false, true},
      {"the same moves and time", moves, time, false, false},
  };
  for (const before &c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data);
    fs::create_directories(data);
    write_file(fs::path(data) / "bests.json", bests_text({{key, {3, c.best_moves, c.best_milliseconds}}}));
    session again = play({session::KEY_SOLVE});
    finish_record marked;
    again.on_result = [&] { marked = finish; };
    again.run();
    ASSERT_TRUE(again.finished);
    ASSERT_EQ(static_cast<int>(again.board_at_end.history.size()), moves);
    ASSERT_EQ(again.board_at_end.milliseconds, time);
    std::map<std::string, bests_record> kept;
    ASSERT_TRUE(parse_bests(file_text(fs::path(data) / "bests.json"), kept));
    const bests_record expected{4, c.new_moves ? moves : c.best_moves, c.new_time ? time : c.best_milliseconds};
    EXPECT_EQ(kept[key], expected);
    EXPECT_EQ(marked.new_best_moves, c.new_moves ? 1 : 0);
    EXPECT_EQ(marked.new_best_time, c.new_time ? 1 : 0);
  }
}

// The clock stands still while the window is in the background: a game left there for a minute
// between two moves is saved with the time it was played, not the minute.
TEST_F(Remembering, TheClockStandsStillWhileTheWindowIsInactive) {
  std::map<int, long long> saved_time;
  for (int inactive : {0, 60'000}) {
    fs::remove_all(data);
    session s = play({KEY_S, KEY_S, KEY_S, KEY_S});
    s.inactive_after_moves = 2;
    s.inactive_milliseconds = inactive;
    s.run();
    unfinished_game saved;
    ASSERT_TRUE(parse_unfinished_game(file_text(fs::path(data) / game_file(4)), saved));
    ASSERT_EQ(saved.history.size(), 4u);
    saved_time[inactive] = saved.milliseconds;
  }
  EXPECT_GT(saved_time[0], 0);
  EXPECT_EQ(saved_time[60'000], saved_time[0]);
}

}  // namespace
