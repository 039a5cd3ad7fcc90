// split_test.cpp — cutting a picture into 16 tiles: exact tiles in every format, and pictures that fail.
#include "media/media_files.h"

namespace {

// Cuts 640 x 480 pictures into a 4 x 4 grid of 160 x 120 tiles with LoadSplitImage, which puts the
// tile handles into a 16-int array. expect_tiles reads size and pixels back through those handles
// and compares them with the same areas computed from media::pattern, so no stored reference
// pictures are needed. pattern_files encodes that one pattern in several formats, which lets a
// single expectation serve them all. Only the test that draws the tiles back starts the platform;
// the others load and read tiles without it.
struct tile_cut {
  int left, top, width, height;
};

// The 16 tiles of a split, in slot order.
std::vector<tile_cut> expected_tiles() {
  std::vector<tile_cut> tiles;
  // The remainder gives the column and the quotient the row: k = 6 is column 2, row 1, so its
  // corner is (320, 120).
  for (int k = 0; k < 16; ++k) tiles.push_back({160 * (k % 4), 120 * (k / 4), 160, 120});
  return tiles;
}

void expect_tiles(const int *slots, const std::vector<tile_cut> &tiles, const std::string &what) {
  for (int k = 0; k < 16; ++k) {
    int w = 0, h = 0;
    // A failed ASSERT leaves only this helper, so the remaining tiles go unchecked but the calling
    // test carries on.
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
  expect_tiles(slots, expected_tiles(), "640x480");
  std::vector<int> distinct(slots, slots + 16);
  std::sort(distinct.begin(), distinct.end());
  // unique only finds neighbouring duplicates, hence the sort before it; it returns the end
  // iterator just when all 16 handles differ. The sort also puts the smallest handle in front, so
  // the next check covers every slot.
  EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_GT(distinct.front(), 0) << "0 is never a handle";
}

// The 640 x 480 pattern in each lossless way of storing it, from 8-bit palettes to DDS.
std::vector<std::pair<std::string, media::bytes>> pattern_files() {
  using namespace media::fixtures;
  std::vector<std::pair<std::string, media::bytes>> files;
  // Converts the pattern to the wanted pixel format before saving, since that format decides what
  // the encoder stores, then reads the file back as bytes. Both surfaces belong to this lambda and
  // are freed here.
  auto saved = [&](const std::string &name, Uint32 format, bool bmp) {
    SDL_Surface *argb = media::make_surface(640, 480, media::pattern);
    SDL_Surface *s = SDL_ConvertSurfaceFormat(argb, format, 0);
    const std::string path = (media::scratch() / name).string();
    if (bmp) {
      SDL_SaveBMP(s, path.c_str());
    } else {
      IMG_SavePNG(s, path.c_str());
    }
    SDL_FreeSurface(s);
    SDL_FreeSurface(argb);
    files.emplace_back(name, media::read_file(path));
  };
  saved("rgb.png", SDL_PIXELFORMAT_RGB24, false);
  saved("rgba.png", SDL_PIXELFORMAT_ARGB8888, false);
  saved("rgb.bmp", SDL_PIXELFORMAT_RGB24, true);
  saved("argb.bmp", SDL_PIXELFORMAT_ARGB8888, true);
  media::bytes tga = tga_header(2, 32, 640, 480, 0x28);
  media::bytes dds = dds_header(640, 480, RGB | ALPHA_PIXELS, nullptr, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const std::uint32_t p = media::pattern(x, y);
      // Lowest byte first, so a pixel 0xFF112233 is stored as 33 22 11 FF: blue, green, red,
      // alpha. This order has to agree with the channel masks given to dds_header.
      media::append(tga, {p & 255, p >> 8 & 255, p >> 16 & 255, p >> 24});
      media::append(dds, {p & 255, p >> 8 & 255, p >> 16 & 255, p >> 24});
    }
  }
  files.emplace_back("tga", tga);
  files.emplace_back("dds", dds);
  return files;
}

TEST(Split, EveryFormatSplitsTheSameWay) {
  for (const auto &[name, content] : pattern_files()) {
    int slots[16] = {};
    // The added .dat, as in rgb.png.dat, keeps the extension from telling the format. A failure
    // here ends the whole test, so later formats are not tried.
    ASSERT_EQ(LoadSplitImage(media::write_file(name + ".dat", content).c_str(), 16, 4, 4, 160, 120, slots), 0) << name;
    expect_tiles(slots, expected_tiles(), name);
  }
}

TEST(Split, APalettePictureSplitsToItsColours) {
  // An 8-bit BMP, black on the left and white on the right: palettes take the whole-picture conversion.
  SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 8, SDL_PIXELFORMAT_INDEX8);
  const SDL_Color colours[2] = {{0, 0, 0, 255}, {255, 255, 255, 255}};
  SDL_SetPaletteColors(s->format->palette, colours, 0, 2);
  for (int y = 0; y < 480; ++y) {
    // Rows are stepped by pitch, which may be larger than the 640 bytes of pixels. The comparison
    // itself is the palette index: 0 up to x 319, 1 from x 320.
    for (int x = 0; x < 640; ++x) static_cast<unsigned char *>(s->pixels)[y * s->pitch + x] = x >= 320;
  }
  const std::string path = (media::scratch() / "palette.bmp").string();
  ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
  SDL_FreeSurface(s);
  int slots[16] = {};
  ASSERT_EQ(LoadSplitImage(path.c_str(), 16, 4, 4, 160, 120, slots), 0);
  // Tile 0 spans x 0 to 159 and tile 15 spans x 480 to 639, so each lies wholly within one colour.
  EXPECT_EQ(media::pixels_of(slots[0]), media::pixels(160 * 120, 0xFF000000));
  EXPECT_EQ(media::pixels_of(slots[15]), media::pixels(160 * 120, 0xFFFFFFFF));
}

TEST(Split, AFailedPictureLeavesTheTilesOfOtherPicturesIntact) {
  int first[16] = {}, failed[16] = {}, last[16] = {};
  ASSERT_EQ(LoadSplitImage(media::picture_file("first.dat", 640, 480).c_str(), 16, 4, 4, 160, 120, first), 0);
  // The split returns 0 even for a file that is no picture; the failure shows in the state of its
  // handles.
  ASSERT_EQ(LoadSplitImage(media::write_file("junk.dat", {'j', 'u', 'n', 'k'}).c_str(), 16, 4, 4, 160, 120, failed), 0);
  EXPECT_EQ(GetImageState(failed[0]), IMAGE_FAILED);
  // A picture of other pixels: the pattern seen from its far corner.
  const auto mirrored = [](int x, int y) { return media::pattern(639 - x, 479 - y); };
  ASSERT_EQ(LoadSplitImage(media::write_file("last.dat", media::png_of(640, 480, mirrored)).c_str(), 16, 4, 4, 160, 120, last), 0);
  // Checked only after both later splits, so tiles overwritten by either of them would show up
  // here.
  expect_tiles(first, expected_tiles(), "first");
  for (int k = 0; k < 16; ++k) {
    EXPECT_TRUE(media::pixels_of(last[k]) == media::area_of(160 * (k % 4), 120 * (k / 4), 160, 120, mirrored)) << k;
  }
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
    // The mask drops the pattern's alpha, as the back buffer is compared by its RGB value.
    // Counting mismatches gives one failure with a total instead of up to 307200 messages.
    for (int x = 0; x < 640; ++x) wrong += BackBufferPixel(x, y) != (media::pattern(x, y) & 0xFFFFFF);
  }
  EXPECT_EQ(wrong, 0);
  ShutPlatform();
}

TEST(Split, ArgumentsThatDescribeNoTilesFailAndTouchNothing) {
  const std::string path = media::picture_file("args.dat", 640, 480);
  int slots[16];
  // 777 marks untouched entries; the count at the end must still find all 16 after every rejected
  // call.
  std::fill(std::begin(slots), std::end(slots), 777);
  EXPECT_EQ(LoadSplitImage(path.c_str(), 0, 4, 4, 160, 120, slots), -1);
  EXPECT_EQ(LoadSplitImage(path.c_str(), 16, 0, 4, 160, 120, slots), -1);
  EXPECT_EQ(LoadSplitImage(path.c_str(), 16, 4, 4, 0, 120, slots), -1);
  EXPECT_EQ(LoadSplitImage(path.c_str(), 17, 4, 4, 160, 120, slots), -1) << "more tiles than the grid holds";
  EXPECT_EQ(LoadSplitImage(path.c_str(), 16, 4, 4, 160, 120, nullptr), -1);
  EXPECT_EQ(LoadSplitImage(path.c_str(), 16, 4, 4, 1600, 120, slots), -1) << "a whole beyond what a split may make";
  EXPECT_EQ(std::count(std::begin(slots), std::end(slots), 777), 16);
}

}  // namespace
