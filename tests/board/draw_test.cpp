// draw_test.cpp — the play screen as pixels of the back buffer: the selected picture's tiles, the gap, the grid over them, the numbers hint.
#include <gtest/gtest.h>

#include <cstdlib>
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

// The numbers hint: nothing while H is up; while it is held, each tile (not the gap) carries a dark
// badge with white digits in its top-left corner, and the rest of the frame is unchanged.
TEST_F(BoardDrawing, TileNumbersShowOnlyWhileHIsHeld) {
  menu.selected_picture = PICTURE_A;
  arrange_board(scrambled);
  const auto draw_with_h = [](int held) {
    key_hold[KEY_H] = held;
    ClearDrawTarget();
    draw_board_tiles();
    draw_board_grid();
    draw_board_numbers();
    key_hold[KEY_H] = 0;
  };
  draw_with_h(0);
  EXPECT_TRUE(frame_shows_board(scrambled, PICTURE_A));

  for (int held : {1, 2, 500}) {
    SCOPED_TRACE("H held for " + std::to_string(held) + " passes");
    draw_with_h(held);
    if (const char *out = std::getenv("TILORA_HINT_PNG")) SaveBackBufferPng(out);
    for (int n = 0; n < 16; ++n) {
      const int left = 160 * (n % 4), top = 120 * (n / 4);
      const std::uint32_t tile = tile_colour(PICTURE_A, scrambled[n]) & 0xFFFFFFu;
      int white = 0, dark = 0;
      for (int y = top + 4; y < top + 22; ++y) {
        for (int x = left + 4; x < left + 28; ++x) {
          const std::uint32_t p = BackBufferPixel(x, y);
          white += p == 0xFFFFFFu;
          dark += p == 0x181818u;
        }
      }
      if (scrambled[n] == 0) {
        EXPECT_EQ(white + dark, 0) << "no badge in the gap";
        continue;
      }
      EXPECT_GT(dark, 200) << "tile " << scrambled[n] << ": the badge";
      EXPECT_GT(white, scrambled[n] >= 10 ? 16 : 8) << "tile " << scrambled[n] << ": its digits";
      EXPECT_EQ(BackBufferPixel(left + 3, top + 3), tile) << "tile " << scrambled[n] << ": the corner left clear";
      EXPECT_EQ(BackBufferPixel(left + 29, top + 23), tile) << "tile " << scrambled[n] << ": the rest of the tile";
      EXPECT_EQ(BackBufferPixel(left + 80, top + 60), tile);
    }
  }
}

}  // namespace
