// asset_test.cpp — the shipped data: every picture, screen image, sound and icon loads, fits the screens and looks right where it matters.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_testing.h"

namespace {

namespace fs = std::filesystem;

// With TILORA_SOURCE unset, every path is relative to the working directory, so the tests then
// have to be run from the source root.
fs::path source_root() {
  const char *root = std::getenv("TILORA_SOURCE");
  return root ? fs::path(root) : fs::path(".");
}

fs::path data_path(const std::string &relative) { return source_root() / "dat" / relative; }

std::vector<fs::path> pictures() {
  std::vector<fs::path> found;
  // A missing folder makes this constructor throw, which fails the calling test instead of passing
  // over an empty list.
  for (const auto &entry : fs::directory_iterator(data_path("img"))) {
    if (entry.is_regular_file()) found.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes the pictures, and so any failures, come in the
  // same order on each run.
  std::sort(found.begin(), found.end());
  return found;
}

// A file's pixels as 0xAARRGGBB, read straight from the file, for looking at what was drawn.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
  // Pixels are stored row by row without gaps and no bounds are checked, so callers assert the
  // image's size before looking at a pixel.
  std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y * width + x)]; }
  int red(int x, int y) const { return (at(x, y) >> 16) & 0xFF; }
  int green(int x, int y) const { return (at(x, y) >> 8) & 0xFF; }
  int blue(int x, int y) const { return at(x, y) & 0xFF; }
  // Alpha is masked off: opaque black 0xFF000000 and fully transparent 0x00000000 both count as
  // black.
  bool black(int x, int y) const { return (at(x, y) & 0xFFFFFF) == 0; }
  // Perceived brightness, 0..255.
  int light(int x, int y) const { return (299 * red(x, y) + 587 * green(x, y) + 114 * blue(x, y)) / 1000; }
};

// A file that fails to load or convert comes back with width and height 0 and no pixels, so the
// size assertions in the tests also catch a load failure.
Pixels read_pixels(const fs::path &path) {
  Pixels pixels;
  SDL_Surface *loaded = IMG_Load(path.c_str());
  if (!loaded) return pixels;
  // Converting brings palette and 24-bit files to one 32-bit layout, which the shifts in red(),
  // green() and blue() depend on.
  SDL_Surface *surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!surface) return pixels;
  pixels.width = surface->w;
  pixels.height = surface->h;
  for (int y = 0; y < surface->h; ++y) {
    // Rows lie pitch bytes apart, which can be more than width * 4, so the step is taken in bytes
    // before the cast to pixels.
    const auto *row = reinterpret_cast<const std::uint32_t *>(static_cast<const unsigned char *>(surface->pixels) + y * surface->pitch);
    pixels.argb.insert(pixels.argb.end(), row, row + surface->w);
  }
  SDL_FreeSurface(surface);
  return pixels;
}

// Mean difference per channel between two columns of an image, over rows top..bottom-1.
double column_difference(const Pixels &image, int a, int b, int top, int bottom) {
  double sum = 0;
  for (int y = top; y < bottom; ++y) {
    sum += std::abs(image.red(a, y) - image.red(b, y)) + std::abs(image.green(a, y) - image.green(b, y)) +
           std::abs(image.blue(a, y) - image.blue(b, y));
  }
  // Three channels over each row: if every channel differs by 6 over 480 rows, the sum is 8640 and
  // the result 8640 / 1440 = 6. The range must not be empty, or this divides by zero.
  return sum / (3.0 * (bottom - top));
}

class ShippedData : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessPlatform({});
    // A failed start is fatal here, so the test body never runs without a platform to load
    // through.
    ASSERT_EQ(StartPlatform(), 0);
  }
  void TearDown() override { ShutPlatform(); }
};

TEST_F(ShippedData, ThereAreAtLeastTwelvePicturesInBothFormatsWithNamesThatListWhole) {
  const auto found = pictures();
  ASSERT_GE(found.size(), 12u);
  std::set<std::string> extensions;
  for (const auto &path : found) {
    const std::string name = path.filename().string();
    // This has to be fatal and come first: the sizes are unsigned, so for a three-letter name
    // size() - 4 would wrap round and substr would throw. "sunset.png" has 10 characters, giving
    // ".png" and 6 bytes of name.
    ASSERT_GT(name.size(), 4u) << name;
    extensions.insert(name.substr(name.size() - 4));
    // The list drops the last four characters and shows at most 18 bytes of the rest.
    EXPECT_LE(name.size() - 4, 18u) << name;
  }
  // Equality demands both formats and nothing else; ".JPG" or the "jpeg" cut from a ".jpeg" name
  // would fail too.
  EXPECT_EQ(extensions, (std::set<std::string>{".jpg", ".png"}));
}

TEST_F(ShippedData, EveryPictureLoadsAt640By480AndCutsIntoSixteenTiles) {
  for (const auto &path : pictures()) {
    SCOPED_TRACE(path.filename().string());
    const int image = LoadImage(path.c_str());
    ASSERT_GE(image, 0);
    int width = 0, height = 0;
    ASSERT_EQ(GetImageSize(image, &width, &height), 0);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    int tiles[16];
    // A value no check below accepts, so a slot that the split leaves unwritten shows up as a
    // failure.
    std::fill(std::begin(tiles), std::end(tiles), -7);
    // Sixteen tiles, 4 across and 4 down, of 160 x 120 cover 640 x 480 exactly.
    EXPECT_EQ(LoadSplitImage(path.c_str(), 16, 4, 4, 160, 120, tiles), 0);
    for (int t = 0; t < 16; ++t) EXPECT_GT(tiles[t], 0) << "tile " << t;
  }
}

TEST_F(ShippedData, EveryScreenImageLoadsAtTheSizeItIsDrawnAt) {
  struct Expected {
    const char *name;
    int width, height;
  };
  const Expected table[] = {
      {"back.dat", 640, 480},   {"clover1.dat", 250, 48}, {"clover2.dat", 250, 48}, {"clover3.dat", 250, 4},
      {"btm.dat", 32, 32},      {"clover2_2.dat", 180, 20}, {"bg.dat", 78, 480},    {"logo.dat", 200, 220},
      {"back_b.dat", 8, 40},    {"next.dat", 8, 40},
  };
  for (const auto &expected : table) {
    SCOPED_TRACE(expected.name);
    const int image = LoadImage(data_path(std::string("system/") + expected.name).c_str());
    ASSERT_GE(image, 0);
    int width = 0, height = 0;
    ASSERT_EQ(GetImageSize(image, &width, &height), 0);
    EXPECT_EQ(width, expected.width);
    EXPECT_EQ(height, expected.height);
  }
}

TEST_F(ShippedData, BothSoundsLoad) {
  // Only a negative handle means failure here; 0 is accepted, unlike for the tiles above.
  EXPECT_GE(LoadSound(data_path("system/sound/kesiki.mp3").c_str(), 3, -1), 0);
  EXPECT_GE(LoadSound(data_path("system/sound/pi01.mp3").c_str(), 3, -1), 0);
}

TEST(ShippedIcons, AreSquarePalettesOfAtMostSixteenColours) {
  for (int size : {16, 32}) {
    SCOPED_TRACE(size);
    const Pixels icon = read_pixels(source_root() / "res" / ("icon" + std::to_string(size) + ".png"));
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    // Counts the distinct ARGB values in use, not the palette entries in the file; the same colour
    // at two alphas counts twice.
    const std::set<std::uint32_t> colours(icon.argb.begin(), icon.argb.end());
    EXPECT_LE(colours.size(), 16u);
    EXPECT_GE(colours.size(), 4u) << "a picture, not a blank";
  }
}

// The desktop menu's icons: square at their size, see-through in the rounded corners, solid inside.
TEST(ShippedIcons, MenuIconsHaveTheirSizeAndRoundedTransparentCorners) {
  for (int size : {48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const Pixels icon = read_pixels(source_root() / "res" / ("icon" + std::to_string(size) + ".png"));
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    const int last = size - 1;
    for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) EXPECT_EQ(icon.at(x, y) >> 24, 0u);
    // The middles of the top, left and right edges and the centre must be opaque, so the rounding
    // may not reach halfway along those edges. For size 48 the points are (24,0), (0,24), (24,24)
    // and (47,24).
    for (auto [x, y] : {std::pair{size / 2, 0}, {0, size / 2}, {size / 2, size / 2}, {last, size / 2}}) {
      EXPECT_EQ(icon.at(x, y) >> 24, 0xFFu) << x << "," << y;
    }
  }
}

// Dark text (5, 5, 5) is drawn on the panels: the caps where it crosses them and every middle strip
// must be light, and pure black (transparent) only in the rounded corners.
TEST(ShippedPanels, AreLightInsideAndTransparentOnlyInTheirCorners) {
  // The .dat ending names no image format; SDL_image recognises the format from the file's
  // contents.
  const Pixels top = read_pixels(data_path("system/clover1.dat"));
  const Pixels strip = read_pixels(data_path("system/clover3.dat"));
  const Pixels bottom = read_pixels(data_path("system/clover2.dat"));
  ASSERT_EQ(top.width, 250);
  ASSERT_EQ(strip.width, 250);
  ASSERT_EQ(bottom.width, 250);
  EXPECT_TRUE(top.black(0, 0) && top.black(249, 0));
  EXPECT_TRUE(bottom.black(0, 47) && bottom.black(249, 47));
  // Text rows: the list's first row and the result box's texts run through the top cap's rows 36 to 47
  // and the bottom cap's rows 0 to 26; a stretched panel keeps 11 pixels of rim at most on each side.
  for (int x = 12; x < 238; ++x) {
    // The weights in light() add up to 1000, so a grey keeps its own value: the (5, 5, 5) text has
    // brightness 5, at least 195 below what is demanded here.
    for (int y = 36; y < 48; ++y) EXPECT_GE(top.light(x, y), 200) << "top " << x << "," << y;
    for (int y = 0; y < 4; ++y) EXPECT_GE(strip.light(x, y), 200) << "strip " << x << "," << y;
    for (int y = 0; y < 27; ++y) EXPECT_GE(bottom.light(x, y), 200) << "bottom " << x << "," << y;
  }
  // All four strip rows must equal the top cap's last row and the bottom cap's first, alpha
  // included. They are therefore identical to each other, and any number of strips can be stacked
  // between the caps without a visible joint.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 250; ++x) {
      EXPECT_FALSE(strip.black(x, y)) << "the strip has no transparent pixel, at " << x << "," << y;
      // The side walls continue from the caps through the strips without a step.
      EXPECT_EQ(strip.at(x, y), top.at(x, 47)) << x;
      EXPECT_EQ(strip.at(x, y), bottom.at(x, 0)) << x;
    }
  }
}

TEST(ShippedMarkers, HaveTransparentBackgroundsAndSolidMiddles) {
  struct Marker {
    const char *name;
    int corner_x, corner_y, middle_x, middle_y;
  };
  // The two 8-pixel arrows are probed as mirror images: corner 0 and middle 6 in back_b.dat become
  // 7 and 1 in next.dat.
  const Marker table[] = {
      {"btm.dat", 0, 0, 16, 15},
      {"clover2_2.dat", 0, 0, 90, 10},
      {"back_b.dat", 0, 0, 6, 20},
      {"next.dat", 7, 0, 1, 20},
  };
  for (const auto &marker : table) {
    SCOPED_TRACE(marker.name);
    const Pixels image = read_pixels(data_path(std::string("system/") + marker.name));
    ASSERT_GT(image.width, 0);
    EXPECT_TRUE(image.black(marker.corner_x, marker.corner_y));
    EXPECT_FALSE(image.black(marker.middle_x, marker.middle_y));
  }
  const Pixels bar = read_pixels(data_path("system/clover2_2.dat"));
  for (int x = 12; x < 168; ++x) EXPECT_GE(bar.light(x, 10), 200) << "the chosen row's text reads on it, at x " << x;
}

// The title draws bg.dat nine times side by side and the logo over it at (220, 100).
TEST(ShippedTitle, TheColumnTilesWithoutASeamAndCarriesThePromptOnALightBand) {
  const Pixels column = read_pixels(data_path("system/bg.dat"));
  ASSERT_EQ(column.width, 78);
  ASSERT_EQ(column.height, 480);
  double roughest = 0;
  // The largest step between neighbouring columns inside the image is the yardstick for the seam,
  // where column 77 meets column 0 of the next copy. With a largest step of 3.0, a seam of 3.5
  // fails.
  for (int x = 0; x + 1 < 78; ++x) roughest = std::max(roughest, column_difference(column, x, x + 1, 0, 480));
  EXPECT_LE(column_difference(column, 77, 0, 0, 480), roughest) << "the seam is no sharper than any step inside";
  for (int y = 340; y < 356; ++y) {
    for (int x = 0; x < 78; ++x) EXPECT_GE(column.light(x, y), 200) << x << "," << y;
  }
}

TEST(ShippedTitle, TheLogoEdgesMatchTheColumnsBehindIt) {
  const Pixels column = read_pixels(data_path("system/bg.dat"));
  const Pixels logo = read_pixels(data_path("system/logo.dat"));
  ASSERT_EQ(logo.width, 200);
  ASSERT_EQ(logo.height, 220);
  ASSERT_EQ(column.width, 78);
  // Maps a logo pixel to the column pixel under it. The logo's left edge is at 220 % 78 = 64, so
  // its x 13 lies over column 77 and x 14 wraps to column 0. Rows need no wrap, since 100 + 219 is
  // below 480.
  auto behind = [&](int x, int y) { return std::pair{(220 + x) % 78, 100 + y}; };
  double worst = 0;
  auto compare = [&](int x, int y) {
    const auto [bx, by] = behind(x, y);
    const double d = (std::abs(logo.red(x, y) - column.red(bx, by)) + std::abs(logo.green(x, y) - column.green(bx, by)) +
                      std::abs(logo.blue(x, y) - column.blue(bx, by))) / 3.0;
    // Keeps the worst single pixel rather than a mean, so one stray edge pixel is enough to fail.
    // The corners are compared twice, which a maximum does not notice.
    worst = std::max(worst, d);
  };
  for (int x = 0; x < 200; ++x) {
    compare(x, 0);
    compare(x, 219);
  }
  for (int y = 0; y < 220; ++y) {
    compare(0, y);
    compare(199, y);
  }
  // The limit is per pixel, averaged over the channels: differences of 10, 12 and 14 give 12.0 and
  // just pass.
  EXPECT_LE(worst, 12.0);
}

}  // namespace
