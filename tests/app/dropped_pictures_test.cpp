// dropped_pictures_test.cpp — files dropped on the window: pictures copied into the folder under names of their own, the rest refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/harness.h"

namespace fs = std::filesystem;

namespace {

std::string contents_of(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

fs::path shipped(const char *name) { return fs::path(std::getenv("TILORA_SOURCE")) / "dat/img" / name; }

std::string name_under_cursor() {
  const int index = menu.first_index + menu.cursor_row - LIST_FIRST_ROW;
  return index >= 2 && index < static_cast<int>(picture_names.size()) ? picture_names[static_cast<std::size_t>(index)] : "";
}

// Outside the picture folder, as a player's own photos are: two pictures, and things that are not.
void make_outside_files() {
  fs::create_directories("outside/album");
  fs::copy_file(shipped("clock.png"), "outside/sunset.png");
  fs::copy_file(shipped("balloons.jpg"), "outside/zebra.jpg");
  fs::copy_file(shipped("numbers.png"), "outside/shot");
  std::ofstream("outside/notes.txt") << "not a picture";
  const std::string png = contents_of(shipped("numbers.png"));
  std::ofstream("outside/broken.png", std::ios::binary) << png.substr(0, png.size() / 2);
}

std::vector<std::string> dropped(std::initializer_list<const char *> names) {
  std::vector<std::string> paths;
  for (const char *name : names) paths.push_back((fs::current_path() / "outside" / name).string());
  return paths;
}

// Z at pass 2 opens the list; each drop lands at its pass; the run ends at pass 40, and `seen`
// holds the name under the cursor at the start of each pass, marked when it is chosen.
std::map<int, std::string> run_with_drops(std::map<int, std::vector<std::string>> drops, std::map<int, int> keys = {}) {
  std::map<int, std::string> seen;
  scripted_run game;
  game.input = [&](int pass) {
    seen[pass] = name_under_cursor() + (menu.phase == PHASE_CHOSEN ? " (chosen)" : "");
    ScriptedInput input = pass == 2 ? key(KEY_Z) : pass == 40 ? key(KEY_ESCAPE) : ScriptedInput{};
    if (const auto k = keys.find(pass); k != keys.end()) input = key(k->second);
    if (const auto d = drops.find(pass); d != drops.end()) input.dropped_files = d->second;
    return input;
  };
  game.run();
  return seen;
}

std::vector<std::string> folder_names() {
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator("dat/img")) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// One drop of pictures and of things that are not: each picture is copied, a taken name numbered,
// nothing in the folder or outside it is replaced or removed, each refusal is one line on stderr,
// and the cursor goes to the first picture copied.
TEST(DroppedPictures, PicturesAreCopiedUnderNamesOfTheirOwnAndTheRestRefused) {
  game_folder folder;
  fs::copy_file(shipped("numbers.png"), "dat/img/a.png");
  fs::copy_file(shipped("numbers.png"), "dat/img/sunset.png");
  make_outside_files();
  testing::internal::CaptureStderr();
  const auto seen = run_with_drops(
      {{10, dropped({"notes.txt", "sunset.png", "album", "broken.png", "zebra.jpg", "sunset.png", "shot", "shot", "gone.png"})}});
  const std::string errors = testing::internal::GetCapturedStderr();

  EXPECT_EQ(folder_names(), (std::vector<std::string>{"a.png", "shot", "shot (2)", "sunset (2).png", "sunset (3).png",
                                                       "sunset.png", "zebra.jpg"}));
  EXPECT_EQ(contents_of("dat/img/sunset.png"), contents_of(shipped("numbers.png"))) << "the picture already there is kept";
  EXPECT_EQ(contents_of("dat/img/sunset (2).png"), contents_of("outside/sunset.png"));
  EXPECT_EQ(contents_of("dat/img/zebra.jpg"), contents_of("outside/zebra.jpg"));
  for (const char *name : {"sunset.png", "zebra.jpg", "notes.txt", "broken.png", "shot"}) {
    EXPECT_TRUE(fs::exists(fs::path("outside") / name)) << name << " is copied, never moved";
  }
  EXPECT_EQ(seen.at(11), "sunset (2).png") << "the cursor is on the first picture dropped";
  EXPECT_EQ(picture_names.size(), 9u);

  std::vector<std::string> lines;
  std::istringstream in(errors);
  for (std::string line; std::getline(in, line);) {
    if (line.find("was not added") != std::string::npos) lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 4u) << errors;
  EXPECT_NE(lines[0].find("notes.txt was not added: it is not a picture the game reads"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("album was not added"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("broken.png was not added: it is not a picture the game reads"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("gone.png was not added: there is no such file"), std::string::npos) << lines[3];
}

// The title takes a drop as the list does: the list then opens on the picture dropped.
TEST(DroppedPictures, ADropOnTheTitleIsListedAndTheListOpensOnIt) {
  game_folder folder;
  for (const char *name : {"a.png", "b.png", "c.png"}) fs::copy_file(shipped("numbers.png"), fs::path("dat/img") / name);
  make_outside_files();
  const auto seen = run_with_drops({{1, dropped({"zebra.jpg"})}});
  EXPECT_EQ(seen.at(3), "zebra.jpg");
  EXPECT_EQ(func_state, STATE_SELECTION);
}

// A drop while a picture is chosen takes the cursor to the drop, the choice dropped; a drop that
// brings no picture moves nothing.
TEST(DroppedPictures, ADropEndsAChoiceAndADropOfNoPictureMovesNothing) {
  game_folder folder;
  for (const char *name : {"a.png", "b.png", "c.png"}) fs::copy_file(shipped("numbers.png"), fs::path("dat/img") / name);
  make_outside_files();
  const auto seen = run_with_drops({{10, dropped({"sunset.png"})}, {20, dropped({"notes.txt", "broken.png"})}},
                                   {{4, KEY_DOWN}, {6, KEY_Z}});
  EXPECT_EQ(seen.at(9), "b.png (chosen)");
  EXPECT_EQ(seen.at(11), "sunset.png");
  EXPECT_EQ(seen.at(21), "sunset.png");
  EXPECT_EQ(menu.phase, PHASE_BROWSING);
}
