// catalogue_test.cpp — listing the picture folder and cutting its pictures, over a table of folders.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/harness.h"

namespace fs = std::filesystem;

namespace {

// Writes a PNG of the given size, each 160 x 120 tile filled with its own colour.
void write_picture(const fs::path &path, int width = 640, int height = 480) {
  SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < height; ++y) {
    auto *row = reinterpret_cast<std::uint32_t *>(static_cast<unsigned char *>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) row[x] = 0xFF000000u | std::uint32_t(10 + x / 160 * 40) << 16 | std::uint32_t(10 + y / 120 * 40) << 8;
  }
  IMG_SavePNG(surface, path.string().c_str());
  SDL_FreeSurface(surface);
}

// Each test runs the start-up steps in a folder of its own, as the game reads ./dat from where it runs.
class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_records();
    old_dir = fs::current_path();
    dir = fs::temp_directory_path() / ("tilora-catalogue-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
  }
  void TearDown() override {
    fs::current_path(old_dir);
    fs::remove_all(dir);
  }
  void make_folder() { fs::create_directories("dat/img"); }
  void start() {
    UseHeadlessPlatform({});
    ASSERT_EQ(StartPlatform(), 0);
    ClearDrawTarget();
  }
  fs::path old_dir, dir;
};

TEST_F(Catalogue, ListsTheFolderAfterItsOwnTwoEntries) {
  struct Case {
    const char *what;
    std::vector<std::string> files, folders;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      {"empty", {}, {}, {".", ".."}},
      {"one picture", {"sunset.png"}, {}, {".", "..", "sunset.png"}},
      {"name order, numbers as numbers",
       {"picture10.png", "Picture2.jpg", "apple.png"},
       {},
       {".", "..", "apple.png", "Picture2.jpg", "picture10.png"}},
      {"sub-folder and stray file", {"notes.txt", "sea.png"}, {"more"}, {".", "..", "more", "notes.txt", "sea.png"}},
  };
  for (const Case &c : cases) {
    fs::remove_all("dat");
    make_folder();
    for (const std::string &name : c.files) std::ofstream("dat/img/" + name) << "x";
    for (const std::string &name : c.folders) fs::create_directory("dat/img/" + name);
    reset_game_records();
    scan_pictures();
    EXPECT_EQ(picture_names, c.listed) << c.what;
    EXPECT_EQ(picture_count, int(c.listed.size()) - 1) << c.what;
  }
}

// However many pictures the folder holds, each is listed, has its tile group, and has a page.
TEST_F(Catalogue, EveryPictureIsListedHoweverMany) {
  struct Case {
    int pictures, pages;
  };
  for (const Case c : {Case{1000, 56}, Case{10000, 556}}) {
    SCOPED_TRACE(c.pictures);
    fs::remove_all("dat");
    make_folder();
    for (int i = 1; i <= c.pictures; ++i) std::ofstream("dat/img/p" + std::to_string(i) + ".png") << "x";
    reset_game_records();
    start();
    scan_pictures();
    load_assets();
    reset_menu();
    EXPECT_EQ(picture_count, c.pictures + 1);
    EXPECT_EQ(picture_names.back(), "p" + std::to_string(c.pictures) + ".png");
    ASSERT_EQ(picture_tiles.size(), std::size_t(c.pictures + 1));
    EXPECT_NE(picture_tiles[std::size_t(c.pictures)][15], 0) << "the last picture has its tiles";
    EXPECT_EQ(menu.page_count, c.pages);
    ShutPlatform();
  }
}

TEST_F(Catalogue, AFolderThatCannotBeListedSaysSoAndLeavesTheCatalogueEmpty) {
  start();
  scan_pictures();
  EXPECT_EQ(picture_count, 0);
  EXPECT_TRUE(picture_names.empty());
  int white = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 64; ++x) white += BackBufferPixel(x, y) == 0xFFFFFF;
  EXPECT_GT(white, 20) << "the failure message in white at the top left";
  load_assets();  // loads the screen images and sounds it can, and no tiles
  EXPECT_FALSE(picture_group_exists(1));
  ShutPlatform();
}

TEST_F(Catalogue, EveryPictureIsCutIntoItsGroupAndJunkLoadsNothing) {
  make_folder();
  write_picture("dat/img/a.png");
  fs::create_directory("dat/img/b-folder");
  std::ofstream("dat/img/c.txt") << "not a picture";
  write_picture("dat/img/d.png", 400, 300);  // smaller than the board
  start();
  scan_pictures();
  load_assets();

  // Picture 1 drawn back tile by tile is the picture again.
  for (int t = 0; t < 16; ++t) DrawImage(160 * (t % 4), 120 * (t / 4), picture_tiles[1][t], 0);
  for (int t = 0; t < 16; ++t) {
    const int x = 160 * (t % 4) + 80, y = 120 * (t / 4) + 60;
    EXPECT_EQ(BackBufferPixel(x, y), std::uint32_t(10 + t % 4 * 40) << 16 | std::uint32_t(10 + t / 4 * 40) << 8) << t;
  }
  // A folder is no file and gets no tiles; a file found not to be a picture draws nothing.
  for (int t = 0; t < 16; ++t) {
    EXPECT_EQ(picture_tiles[2][t], 0) << "the folder loads nothing";
    EXPECT_EQ(DrawImage(0, 0, picture_tiles[3][t], 0), -1) << "the text file draws nothing";
  }
  EXPECT_EQ(GetImageState(picture_tiles[3][0]), IMAGE_FAILED);
  // The small picture is scaled up to the whole 640 x 480 and cut like any other.
  EXPECT_EQ(GetImageState(picture_tiles[4][0]), IMAGE_READY);
  for (int t = 0; t < 16; ++t) {
    int width = 0, height = 0;
    EXPECT_EQ(GetImageSize(picture_tiles[4][t], &width, &height), 0) << t;
    EXPECT_EQ(width * 1000 + height, 160 * 1000 + 120) << t;
  }
  // No screen images here: every handle is -1 and drawing it does nothing.
  EXPECT_EQ(img_back, -1);
  EXPECT_EQ(snd_kesiki, -1);
  ShutPlatform();
}

}  // namespace
