// picture_news_test.cpp — pictures that come into or leave the folder while the list is shown, and Escape where the game cannot end.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/harness.h"
#include "app/progress.h"

namespace fs = std::filesystem;

namespace {

void add_picture(const std::string &name) {
  fs::copy_file(fs::path(std::getenv("TILORA_SOURCE")) / "dat/img/numbers.png", fs::path("dat/img") / name);
}

std::string name_under_cursor() {
  const int index = menu.first_index + menu.cursor_row - LIST_FIRST_ROW;
  return index >= 2 && index < static_cast<int>(picture_names.size()) ? picture_names[static_cast<std::size_t>(index)] : "";
}

// Runs the list with the given changes to the folder, each at its pass; every change is followed by
// the news of it. Z at pass 2 opens the list; the run ends at pass 40.
void run_list(std::map<int, std::function<void()>> changes, std::function<ScriptedInput(int)> input) {
  scripted_run game;
  game.input = [&](int pass) {
    if (pass == 2) return key(KEY_Z);
    if (pass == 40) return key(KEY_ESCAPE);
    if (const auto change = changes.find(pass); change != changes.end()) {
      change->second();
      NoteFolderChanged();
    }
    return input(pass);
  };
  game.run();
}

TEST(PictureNews, ArrivalsTakeTheirSortedPlacesAndTheCursorKeepsItsPicture) {
  game_folder folder;
  for (const char *name : {"a.png", "c.png", "e.png"}) add_picture(name);
  run_list({{10, [] { add_picture("b.png"); add_picture("d.png"); }}},
           [](int pass) { return pass == 5 ? key(KEY_DOWN) : ScriptedInput{}; });
  EXPECT_EQ(picture_names, (std::vector<std::string>{".", "..", "a.png", "b.png", "c.png", "d.png", "e.png"}));
  EXPECT_EQ(picture_count, 6);
  EXPECT_EQ(name_under_cursor(), "c.png");
  // The arrivals are split like the rest: their tiles are there to draw.
  for (int picture = 1; picture <= 5; ++picture) EXPECT_TRUE(picture_group_exists(picture)) << picture;
}

TEST(PictureNews, AChosenPictureThatLeavesIsChosenNoMoreAndTheCursorStaysOnItsRow) {
  game_folder folder;
  for (const char *name : {"a.png", "c.png", "e.png"}) add_picture(name);
  run_list({{10, [] { fs::remove("dat/img/c.png"); }}}, [](int pass) {
    if (pass == 5) return key(KEY_DOWN);
    return pass == 7 ? key(KEY_Z) : ScriptedInput{};
  });
  EXPECT_EQ(picture_names, (std::vector<std::string>{".", "..", "a.png", "e.png"}));
  EXPECT_EQ(menu.phase, PHASE_BROWSING);
  EXPECT_EQ(name_under_cursor(), "e.png");
}

TEST(PictureNews, AChosenPictureRenamedStaysChosenUnderItsNewName) {
  game_folder folder;
  for (const char *name : {"a.png", "c.png", "e.png"}) add_picture(name);
  run_list({{10, [] { fs::rename("dat/img/c.png", "dat/img/z.png"); }}}, [](int pass) {
    if (pass == 5) return key(KEY_DOWN);
    return pass == 7 ? key(KEY_Z) : ScriptedInput{};
  });
  EXPECT_EQ(picture_names, (std::vector<std::string>{".", "..", "a.png", "e.png", "z.png"}));
  EXPECT_EQ(menu.phase, PHASE_CHOSEN);
  EXPECT_EQ(name_under_cursor(), "z.png");
  EXPECT_EQ(picture_names[static_cast<std::size_t>(menu.selected_picture + 1)], "z.png");
}

TEST(PictureNews, AChosenPictureThatMovesStaysChosenAndThePageFollowsIt) {
  game_folder folder;
  for (int i = 1; i <= 19; ++i) add_picture("p" + std::to_string(i) + ".png");
  // The pointer on the last row of page 1 (p18), which is chosen with Z; two arrivals sorting first
  // push it onto page 2.
  run_list({{10, [] { add_picture("a1.png"); add_picture("a2.png"); }}}, [](int pass) {
    if (pass == 5) return pointer_at(450, 405);
    if (pass == 6) return key(KEY_Z);
    return pointer_at(0, 0);
  });
  EXPECT_EQ(menu.page, 2);
  EXPECT_EQ(menu.page_count, 2);
  EXPECT_EQ(menu.phase, PHASE_CHOSEN);
  EXPECT_EQ(name_under_cursor(), "p18.png");
  EXPECT_EQ(picture_names[static_cast<std::size_t>(menu.selected_picture + 1)], "p18.png");
  EXPECT_EQ(menu.chosen_row, menu.cursor_row);
}

// The folder's own watch, with no other news: a picture copied in, one removed and one renamed are
// each listed by the next pass, and the cursor keeps its picture throughout, to its new name.
TEST(PictureNews, TheFoldersWatchListsPicturesThatComeLeaveAndAreRenamed) {
  game_folder folder;
  for (const char *name : {"b.png", "d.png", "f.png"}) add_picture(name);
  std::map<int, std::vector<std::string>> seen;
  std::map<int, std::string> under_cursor;
  scripted_run game;
  game.input = [&](int pass) {
    if (pass == 2) return key(KEY_Z);
    if (pass == 5) return key(KEY_DOWN);  // on d.png
    if (pass == 10) add_picture("a.png");
    if (pass == 20) fs::remove("dat/img/b.png");
    if (pass == 30) fs::rename("dat/img/d.png", "dat/img/g.png");
    if (pass == 11 || pass == 21 || pass == 31) {
      seen[pass] = picture_names;
      under_cursor[pass] = name_under_cursor();
    }
    return pass == 40 ? key(KEY_ESCAPE) : ScriptedInput{};
  };
  game.run();
  EXPECT_EQ(seen[11], (std::vector<std::string>{".", "..", "a.png", "b.png", "d.png", "f.png"}));
  EXPECT_EQ(under_cursor[11], "d.png");
  EXPECT_EQ(seen[21], (std::vector<std::string>{".", "..", "a.png", "d.png", "f.png"}));
  EXPECT_EQ(under_cursor[21], "d.png");
  EXPECT_EQ(seen[31], (std::vector<std::string>{".", "..", "a.png", "f.png", "g.png"}));
  EXPECT_EQ(under_cursor[31], "g.png");
}

// A picture read while it was still being copied in failed; once the copy is whole, the folder's
// news gives it another try.
TEST(PictureNews, APictureReadBeforeItWasWholeIsReadAgainOnTheNextNews) {
  game_folder folder;
  add_picture("a.png");
  const fs::path source = fs::path(std::getenv("TILORA_SOURCE")) / "dat/img/numbers.png";
  fs::resize_file(fs::path("dat/img/a.png"), fs::file_size(source) / 2);
  std::map<int, int> state;
  scripted_run game;
  game.input = [&](int pass) {
    if (pass == 2) return key(KEY_Z);
    if (pass == 19 || pass == 30) state[pass] = GetImageState(picture_tiles[1][0]);
    if (pass == 20) fs::copy_file(source, "dat/img/a.png", fs::copy_options::overwrite_existing);
    return pass == 40 ? key(KEY_ESCAPE) : ScriptedInput{};
  };
  game.run();
  EXPECT_EQ(state[19], IMAGE_FAILED);
  EXPECT_EQ(state[30], IMAGE_READY);
}

// A picture saved over while the list shows it is decoded again, on the workers as in a window
// and at once without them, and its records are those of its new contents; a picture whose file
// did not change is not decoded again.
TEST(PictureNews, APictureSavedOverIsDecodedAgainAndNoOther) {
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background ? "on the workers" : "at once");
    game_folder folder;
    add_picture("a.png");
    add_picture("c.png");
    std::map<int, std::pair<int, int>> decodes;
    std::map<int, std::string> key_of_a;
    scripted_run game;
    game.background_pictures = background;
    game.input = [&](int pass) {
      if (background) WaitForPictureDecoding(10000);
      if (pass == 2 || pass == 4) return key(KEY_Z);  // the list, then a.png chosen
      if (pass == 19 || pass == 39) {
        decodes[pass] = {PictureDecodeCount(picture_tiles[1][0]), PictureDecodeCount(picture_tiles[2][0])};
        key_of_a[pass] = progress_key(1, 4);
      }
      if (pass == 20) {
        fs::copy_file(fs::path(std::getenv("TILORA_SOURCE")) / "dat/img/clock.png", "dat/img/a.png",
                      fs::copy_options::overwrite_existing);
      }
      return pass == 40 ? key(KEY_ESCAPE) : ScriptedInput{};
    };
    game.run();
    EXPECT_EQ(decodes[19].first, 1);
    EXPECT_EQ(decodes[39].first, 2);
    EXPECT_EQ(decodes[39].second, decodes[19].second);
    EXPECT_NE(key_of_a[39], key_of_a[19]);
    EXPECT_FALSE(key_of_a[39].empty());
  }
}

// In a browser's page Escape cannot end the game: a game under way is kept as on leaving, and the
// title shows again, from which the list opens as at a start.
TEST(PictureNews, EscapeWhereTheGameCannotEndKeepsTheGameAndShowsTheTitle) {
  game_folder folder;
  add_picture("a.png");
  scripted_run game;
  game.data_folder = (folder.path() / "data").string();
  std::vector<int> states;
  game.input = [&](int pass) {
    states.push_back(func_state);
    if (pass == 2 || pass == 4 || pass == 6) return key(KEY_Z);  // the list, the picture, the game
    if (pass >= 10 && pass <= 13) return key(std::array{KEY_LEFT, KEY_UP, KEY_RIGHT, KEY_DOWN}[pass - 10]);  // a move at least
    if (pass == 16) return key(KEY_ESCAPE);
    if (pass == 20) return key(KEY_Z);
    ScriptedInput input;
    input.close_window = pass == 24;
    return input;
  };
  game.cannot_end = true;
  EXPECT_EQ(game.run(), 0);
  ASSERT_GE(states.size(), 24u);
  EXPECT_EQ(states[15], STATE_PLAY);
  EXPECT_EQ(states[17], STATE_TITLE) << "Escape showed the title";
  EXPECT_EQ(states[23], STATE_SELECTION) << "the title still leads to the list";
  bool kept = false;
  for (const auto &entry : fs::directory_iterator(folder.path() / "data")) {
    kept = kept || entry.path().filename().string().rfind("game-", 0) == 0;
  }
  EXPECT_TRUE(kept) << "the game under way was kept for later";
}

}  // namespace
