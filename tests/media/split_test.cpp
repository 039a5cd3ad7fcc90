// split_test.cpp — cutting a picture into 16 tiles: exact tiles, larger and smaller pictures, and a split that fails part-way.
#include "media/media_files.h"

namespace {

struct tile_cut {
  int left, top, width, height;
};

// The 16 tiles of a split, in slot order.
std::vector<tile_cut> expected_tiles(int picture_width, int picture_height) {
  std::vector<tile_cut> tiles;
  for (int k = 0; k < 16; ++k) {
    const int left = 160 * (k % 4), top = 120 * (k / 4);
    tiles.push_back({left, top, std::min(160, picture_width - left), std::min(120, picture_height - top)});
  }
  return tiles;
}

void expect_tiles(const int *slots, const std::vector<tile_cut> &tiles, const std::string &what) {
  for (int k = 0; k < 16; ++k) {
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(slots[k], &w, &h), 0) << what << " tile " << k;
    EXPECT_EQ(w, tiles[k].width) << what << " tile " << k;
    EXPECT_EQ(h, tiles[k].height) << what << " tile " << k;
    EXPECT_TRUE(media::pixels_of(slots[k]) ==
                media::area_of(tiles[k].left, tiles[k].top, tiles[k].width, tiles[k].height))
        << what << " tile " << k;
  }
}

TEST(Split, A640By480PictureGivesSixteenExactTilesInRowMajorOrder) {
  int slots[16] = {};
  ASSERT_EQ(LoadSplitImage(media::picture_file("full.dat", 640, 480).c_str(), 16, 4, 4, 160, 120, slots), 0);
  expect_tiles(slots, expected_tiles(640, 480), "640x480");
  std::vector<int> distinct(slots, slots + 16);
  std::sort(distinct.begin(), distinct.end());
  EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_GT(distinct.front(), 0) << "0 is never a handle";
}

TEST(Split, ALargerPictureGivesItsTopLeft640By480) {
  int slots[16] = {};
  ASSERT_EQ(LoadSplitImage(media::picture_file("large.dat", 700, 530).c_str(), 16, 4, 4, 160, 120, slots), 0);
  expect_tiles(slots, expected_tiles(640, 480), "700x530");
}

TEST(Split, ASmallerPictureCutsTheRightAndBottomTilesShort) {
  int slots[16] = {};
  ASSERT_EQ(LoadSplitImage(media::picture_file("small.dat", 500, 400).c_str(), 16, 4, 4, 160, 120, slots), 0);
  const std::vector<tile_cut> tiles = expected_tiles(500, 400);
  EXPECT_EQ(tiles[3].width, 20);
  EXPECT_EQ(tiles[15].height, 40);
  expect_tiles(slots, tiles, "500x400");
}

TEST(Split, ThePicturesSmallestSizeForSixteenTilesIs481By361) {
  int slots[16] = {};
  ASSERT_EQ(LoadSplitImage(media::picture_file("least.dat", 481, 361).c_str(), 16, 4, 4, 160, 120, slots), 0);
  expect_tiles(slots, expected_tiles(481, 361), "481x361");
}

// A tile that would start on or beyond the picture's edge fails the split at that slot.
struct too_small {
  int width, height;
  int failing_slot;
};

TEST(Split, APictureTooSmallFailsAtTheFirstTileBeyondItsEdge) {
  for (const too_small c : {too_small{480, 480, 3}, too_small{640, 360, 12}, too_small{100, 100, 1},
                            too_small{481, 360, 12}}) {
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
    const int before = CreateImageFromPixels(1, 1, std::vector<std::uint32_t>{0xFF123456}.data());
    int slots[16];
    std::fill(std::begin(slots), std::end(slots), 777);
    EXPECT_EQ(LoadSplitImage(media::picture_file("tiny.dat", c.width, c.height).c_str(), 16, 4, 4, 160, 120, slots), -1)
        << what;
    for (int k = 0; k < c.failing_slot; ++k) {
      EXPECT_GT(slots[k], before) << what << ": slot " << k << " holds the handle it was given";
      EXPECT_EQ(GetImageSize(slots[k], nullptr, nullptr), -1) << what << ": tile " << k << " was deleted";
    }
    EXPECT_EQ(slots[c.failing_slot], -1) << what;
    for (int k = c.failing_slot + 1; k < 16; ++k) EXPECT_EQ(slots[k], 777) << what << ": slot " << k;
    // Deleting tiles renumbers nothing: an older image keeps its handle, a new one gets a new number.
    EXPECT_EQ(media::pixels_of(before), media::pixels{0xFF123456}) << what;
    const int after = CreateImageFromPixels(1, 1, std::vector<std::uint32_t>{0xFF654321}.data());
    for (int k = 0; k < c.failing_slot; ++k) EXPECT_NE(after, slots[k]) << what;
  }
}

TEST(Split, EveryFormatSplitsTheSameWay) {
  SDL_Surface *s = media::make_surface(640, 480, media::pattern);
  const std::string bmp = (media::scratch() / "split.bmp").string();
  SDL_SaveBMP(s, bmp.c_str());
  SDL_FreeSurface(s);
  int slots[16] = {};
  ASSERT_EQ(LoadSplitImage(bmp.c_str(), 16, 4, 4, 160, 120, slots), 0);
  expect_tiles(slots, expected_tiles(640, 480), "bmp");
}

TEST(Split, TilesDrawnBackReproduceThePicture) {
  UseHeadlessPlatform({});
  ASSERT_EQ(StartPlatform(), 0);
  int slots[16] = {};
  ASSERT_EQ(LoadSplitImage(media::picture_file("drawn.dat", 640, 480).c_str(), 16, 4, 4, 160, 120, slots), 0);
  ClearDrawTarget();
  for (int t = 0; t < 16; ++t) DrawImage(160 * (t % 4), 120 * (t / 4), slots[t], 0);
  PresentFrame();
  int wrong = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) wrong += BackBufferPixel(x, y) != (media::pattern(x, y) & 0xFFFFFF);
  }
  EXPECT_EQ(wrong, 0);
  ShutPlatform();
}

TEST(Split, ArgumentsThatDescribeNoTilesFailAndTouchNothing) {
  const std::string path = media::picture_file("args.dat", 640, 480);
  int slots[16];
  std::fill(std::begin(slots), std::end(slots), 777);
  EXPECT_EQ(LoadSplitImage(path.c_str(), 0, 4, 4, 160, 120, slots), -1);
  EXPECT_EQ(LoadSplitImage(path.c_str(), 16, 0, 4, 160, 120, slots), -1);
  EXPECT_EQ(LoadSplitImage(path.c_str(), 16, 4, 4, 0, 120, slots), -1);
  EXPECT_EQ(LoadSplitImage(path.c_str(), 17, 4, 4, 160, 120, slots), -1) << "more tiles than the grid holds";
  EXPECT_EQ(LoadSplitImage(path.c_str(), 16, 4, 4, 160, 120, nullptr), -1);
  EXPECT_EQ(std::count(std::begin(slots), std::end(slots), 777), 16);
}

}  // namespace
