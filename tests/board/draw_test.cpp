// draw_test.cpp — the play screen as pixels of the back buffer: the selected picture's tiles, the gap, the grid over them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board_testing.h"

namespace {

using namespace board_testing;

constexpr int PICTURE_A = 3;
constexpr int PICTURE_B = 4;

struct draw_case {
  std::string name;
  int picture;
  tiles arrangement;
  int broken_tile;  // whose handle is -1, as after a failed load; -1 for none
};

const tiles scrambled = {9, 5, 2, 14, 11, 7, 0, 1, 12, 3, 15, 6, 10, 4, 13, 8};

const draw_case draw_cases[] = {
    {"solved board, gap top left", PICTURE_A, solved, -1},
    {"scrambled board, gap inside, tiles of the other picture", PICTURE_B, scrambled, -1},
    {"a tile whose image failed to load shows the background", PICTURE_A, scrambled, 12},
};

class BoardDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform.started);
    picture_tiles.clear();
    make_picture_tiles(PICTURE_A);
    make_picture_tiles(PICTURE_B);
    menu = {};
  }
  void TearDown() override { picture_tiles.clear(); }

  // As a play pass draws: a cleared frame, the tiles, then the grid.
  static void draw_play_frame() {
    ClearDrawTarget();
    draw_board_tiles();
    draw_board_grid();
  }

  headless_platform platform;
};

TEST_F(BoardDrawing, TilesOfTheSelectedPictureUnderABlackGridWithTheGapLeftClear) {
  for (const draw_case &c : draw_cases) {
    SCOPED_TRACE(c.name);
    make_picture_tiles(PICTURE_A);
    if (c.broken_tile >= 0) picture_tiles[c.picture][c.broken_tile] = -1;
    menu.selected_picture = c.picture;
    arrange_board(c.arrangement);
    draw_play_frame();
    EXPECT_TRUE(frame_shows_board(c.arrangement, c.picture, [&](int tile) { return tile == c.broken_tile; }));
  }
}

// A spot check through the one-pixel reader, independent of the full comparison's own geometry.
TEST_F(BoardDrawing, LinesCoverTheFirstColumnAndRowOfTheTilesBeyondThem) {
  menu.selected_picture = PICTURE_A;
  arrange_board(solved);
  draw_play_frame();
  const std::uint32_t tile5 = tile_colour(PICTURE_A, 5) & 0xFFFFFFu;
  EXPECT_EQ(BackBufferPixel(160, 180), 0u) << "tile 5's first column";
  EXPECT_EQ(BackBufferPixel(200, 120), 0u) << "tile 5's first row";
  EXPECT_EQ(BackBufferPixel(161, 121), tile5);
  EXPECT_EQ(BackBufferPixel(319, 239), tile5) << "tile 5's last pixel, left of the next line";
  EXPECT_EQ(BackBufferPixel(0, 479), tile_colour(PICTURE_A, 12) & 0xFFFFFFu) << "no line along the screen's edge";
  EXPECT_EQ(BackBufferPixel(639, 0), tile_colour(PICTURE_A, 3) & 0xFFFFFFu) << "no line along the screen's edge";
  EXPECT_EQ(BackBufferPixel(80, 60), 0u) << "the gap";
}

TEST_F(BoardDrawing, APictureNumberOutsideTheTableDrawsOnlyTheGrid) {
  for (int picture : {-1, static_cast<int>(picture_tiles.size())}) {
    SCOPED_TRACE("picture " + std::to_string(picture));
    menu.selected_picture = picture;
    arrange_board(scrambled);
    draw_play_frame();
    EXPECT_TRUE(frame_shows_board(scrambled, PICTURE_A, [](int) { return true; }));
  }
}

}  // namespace
