// player_settings_test.cpp — the settings for players who need them, through the real loop: set in the menu, kept in settings.json across a restart, less motion starting from the system's wish, and the tile numbers drawn on every tile in both layouts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/choices.h"
#include "app/progress.h"
#include "harness.h"
#include "phone/phone_board.h"

namespace {

class PlayerSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(write_plain_picture("dat/img/a.png", 0x336699)) << IMG_GetError();
    game.data_folder = (folder.path() / "data").string();
  }

  // Title and list passed with Z; in play, `in_play` in turn every other pass (nothing between),
  // then `look` once, then Escape ends the run.
  void play(std::vector<ScriptedInput> in_play, const std::function<void()> &look = nullptr) {
    std::size_t at = 0;
    bool looked = false;
    game.input = [&](int pass) -> ScriptedInput {
      if (pass > 1000) return key(KEY_ESCAPE);
      if (pass % 2 != 0) return {};
      if (func_state == STATE_TITLE || func_state == STATE_SELECTION) return key(KEY_Z);
      if (func_state != STATE_PLAY) return {};
      if (at < in_play.size()) return in_play[at++];
      if (!looked && look) look();
      looked = true;
      return key(KEY_ESCAPE);
    };
    game.run();
  }

  game_folder folder;
  scripted_run game;
};

// Set in the menu (in play: numbers, motion and arrows follow the screen's own six items), they
// act at once and come back in the next run.
TEST_F(PlayerSettings, SetInTheMenuAndKeptAcrossARestart) {
  std::vector<ScriptedInput> set_all = {key(KEY_TAB)};
  for (int k = 0; k < 6; ++k) set_all.push_back(key(KEY_DOWN));
  for (int item = 0; item < 3; ++item) {
    if (item > 0) set_all.push_back(key(KEY_DOWN));
    set_all.push_back(key(KEY_Z));
  }
  set_all.push_back(key(KEY_ESCAPE));  // closes the menu
  set_all.push_back({});
  play(set_all);
  settings_record kept;
  ASSERT_TRUE(parse_settings(file_text(folder.path() / "data/settings.json"), kept));
  EXPECT_EQ(kept.tile_numbers, 1);
  EXPECT_EQ(kept.reduce_motion, 1);
  EXPECT_EQ(kept.arrows_move_gap, 1);

  // The next run: a deal leaves the gap home, top left, where Down can only move the gap (there is
  // no tile above it to come down); it moves with no glide.
  int numbers = 0, glide = -1, gap = -1;
  std::size_t moves = 0;
  play({key(KEY_DOWN)}, [&] {
    numbers = choices.tile_numbers;
    glide = board.glide_step;
    moves = board.history.size();
    for (int n = 0; n < board_side() * board_side(); ++n) {
      if (board.cells[interior_cell(n)].tile == 0) gap = n;
    }
  });
  EXPECT_EQ(numbers, 1);
  EXPECT_EQ(moves, 1u);
  EXPECT_EQ(gap, board_side()) << "the gap went down a row";
  EXPECT_EQ(glide, 0);
}

// Less motion follows the system's wish until the player sets it; the file keeps no choice that
// was never made, so that a later change of the system's setting still counts.
TEST_F(PlayerSettings, LessMotionStartsFromTheSystemsWish) {
  struct wish_case {
    const char *what;
    const char *file;  // settings.json before the run; nullptr for none
    int system;
    int expected;
  } cases[] = {
      {"no file, the system asks", nullptr, 1, 1},
      {"no file, the system does not", nullptr, 0, 0},
      {"chosen off, the system asks", R"({"version": 1, "reduce_motion": false})", 1, 0},
      {"chosen on", R"({"version": 1, "reduce_motion": true})", 0, 1},
  };
  for (const wish_case &c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder.path() / "data");
    if (c.file) {
      std::filesystem::create_directories(folder.path() / "data");
      std::ofstream(folder.path() / "data/settings.json") << c.file;
    }
    game.system_reduce_motion = c.system;
    int reduce = -1;
    // I switches the strip, so that the settings are written.
    play({key(KEY_I)}, [&] { reduce = choices.reduce_motion; });
    EXPECT_EQ(reduce, c.expected);
    const std::string text = file_text(folder.path() / "data/settings.json");
    EXPECT_EQ(text.find("reduce_motion") != std::string::npos, c.file != nullptr) << text;
  }
}

// With the numbers on, every tile carries its plate, in the classic layout and in the phone's.
TEST_F(PlayerSettings, NumbersOnEveryTileInBothLayouts) {
  std::filesystem::create_directories(folder.path() / "data");
  std::ofstream(folder.path() / "data/settings.json") << R"({"version": 1, "tile_numbers": true})";
  constexpr std::uint32_t PLATE = 0x181818;
  for (const bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "phone" : "classic");
    // A game started in the classic layout, the window then made a phone's, which turns the layout.
    ScriptedInput turned;
    turned.window_width = phone ? 412 : 0;
    turned.window_height = phone ? 915 : 0;
    int plates = 0, tiles = 0;
    play({turned, {}, {}}, [&] {
      const phone_board_layout layout = lay_out_phone_board(4);
      for (const board_cell &cell : board.cells) {
        if (cell.is_wall != 0 || cell.occupied != 1) continue;
        ++tiles;
        // A pixel just inside each plate's top-left corner.
        int x = cell.x + 5, y = cell.y + 5;
        if (phone) {
          x = layout.board.x + cell.x * layout.board.w / 640 + 4;
          y = layout.board.y + cell.y * layout.board.h / 480 + 4;
        }
        plates += BackBufferPixel(x, y) == PLATE;
      }
    });
    EXPECT_EQ(tiles, 15);
    EXPECT_EQ(plates, tiles);
  }
}

}  // namespace
