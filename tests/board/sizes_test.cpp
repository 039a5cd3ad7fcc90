// sizes_test.cpp — boards of 3 x 3 to 8 x 8: their geometry, seeded deals that are solvable and uniform, and pictures cut evenly.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "app/choices.h"
#include "board/board_testing.h"
#include "board/solver.h"

using namespace board_testing;

namespace {

// The walk covers all BOARD_CELLS, not just the grid in use, so on a small side the leftover cells
// past the grid must read as occupied wall too. On side 3 the grid is 5 wide: cell 6 is row 1,
// column 1, so n is 0, while cells from 25 on lie outside.
TEST(Sizes, EachSizeIsLaidOutSolvedInsideItsWallAndCoversTheScreen) {
  for (int side = MIN_SIDE; side <= MAX_SIDE; ++side) {
    SCOPED_TRACE("side " + std::to_string(side));
    lay_out_board(side);
    const int grid = side + 2;
    int interior = 0, gaps = 0;
    for (int cell = 0; cell < BOARD_CELLS; ++cell) {
      const board_cell &c = board.cells[cell];
      const int row = cell / grid, column = cell % grid;
      const bool inside = cell < grid * grid && row >= 1 && row <= side && column >= 1 && column <= side;
      ASSERT_EQ(c.is_wall, inside ? 0 : 1) << "cell " << cell;
      if (!inside) {
        EXPECT_EQ(c.occupied, 1) << "cell " << cell;
        continue;
      }
      const int n = side * (row - 1) + column - 1;
      EXPECT_EQ(c.tile, n);
      // Whole-number division spreads the remainder: on side 3 the columns start at 0, 213 and
      // 426, so the last is 214 wide.
      EXPECT_EQ(c.x, 640 * (column - 1) / side);
      EXPECT_EQ(c.y, 480 * (row - 1) / side);
      EXPECT_EQ(interior_cell(n), cell);
      ++interior;
      gaps += c.occupied == 0;
    }
    EXPECT_EQ(interior, side * side);
    EXPECT_EQ(gaps, 1);
    EXPECT_EQ(board.cells[interior_cell(0)].occupied, 0) << "the gap starts in the top-left cell";
    EXPECT_EQ(cut_edge(640, side), 640);
    EXPECT_EQ(cut_edge(480, side), 480);
  }
  // The board is global, so it goes back to 4 x 4. There the grid is 6 wide, and the last interior
  // cell is 4 * 6 + 4 = 28.
  setup_board();
  EXPECT_EQ(board_side(), 4);
  EXPECT_EQ(interior_cell(0), GAP_HOME);
  EXPECT_EQ(interior_cell(15), 28);
}

// Pearson's statistic over where tiles 1 to N² - 1 land in the cells other than the gap's; scaled
// by (m - 1) / m it follows chi-square with (m - 1)² degrees of freedom, m = N² - 1 (as for 4 x 4).
double position_statistic(const std::vector<std::vector<int>> &deals, int side) {
  // Place 0 is never counted, so each deal must have tile 0 there, as the caller asserts.
  // Otherwise the counts would no longer sum to the expected total.
  const int m = side * side - 1;
  std::vector<double> counts(static_cast<std::size_t>((m + 1) * (m + 1)));
  for (const std::vector<int> &t : deals) {
    for (int n = 1; n <= m; ++n) counts[static_cast<std::size_t>(t[static_cast<std::size_t>(n)] * (m + 1) + n)] += 1;
  }
  const double expected = static_cast<double>(deals.size()) / m;
  double sum = 0;
  for (int tile = 1; tile <= m; ++tile) {
    for (int n = 1; n <= m; ++n) {
      const double d = counts[static_cast<std::size_t>(tile * (m + 1) + n)] - expected;
      sum += d * d / expected;
    }
  }
  return sum * (m - 1) / m;
}

double chi_square_quantile(int degrees, double z) {
  const double k = 2.0 / (9.0 * degrees);
  return degrees * std::pow(1.0 - k + z * std::sqrt(k), 3.0);
}

TEST(Sizes, SeededDealsAtEverySizeAreSolvableWithEveryPlaceEquallyLikely) {
  headless_platform platform(20261216);
  ASSERT_TRUE(platform.started);
  for (int side : {3, 5, 6, 7, 8}) {
    SCOPED_TRACE("side " + std::to_string(side));
    // The setting and the laid-out board must name the same side; both are put back to 4 after the
    // loop.
    choices.board_side = side;
    lay_out_board(side);
    const int m = side * side - 1;
    // At these sides the floor of 4000 decides: side 8 needs only 20 * 63 = 1260, and so gets
    // about 63 deals a place.
    const int deals_wanted = std::max(4000, 20 * m);  // some twenty deals a place at the least
    std::vector<std::vector<int>> deals;
    for (int d = 0; d < deals_wanted; ++d) {
      shuffle_board();
      const std::vector<int> t = tiles_of_board();
      ASSERT_EQ(t[0], 0) << "deal " << d << ": the gap stays in its home";
      ASSERT_TRUE(board_solvable(t, side)) << "deal " << d;
      ASSERT_EQ(board.cells[interior_cell(0)].occupied, 0);
      deals.push_back(t);
    }
    const int degrees = (m - 1) * (m - 1);
    const double statistic = position_statistic(deals, side);
    EXPECT_LT(statistic, chi_square_quantile(degrees, 3.090)) << deals_wanted << " deals";
    EXPECT_GT(statistic, chi_square_quantile(degrees, -3.090)) << "too even to be random";
  }
  choices.board_side = 4;
  setup_board();
}

// Every pixel of the picture tells where it stands, so any pixel lost or drawn twice shows.
std::uint32_t coordinate_colour(int x, int y) { return 0xFF000000u | std::uint32_t(x) << 9 | std::uint32_t(y); }

TEST(Sizes, APictureIsCutAtEverySizeWithNoPixelLostOrRepeated) {
  headless_platform platform;
  ASSERT_TRUE(platform.started);
  // A writable array, because mkdtemp puts the folder's real name over the Xs.
  char folder[] = "/tmp/tilora-cut-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/coordinates.png";
  SDL_Surface *picture = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 480; ++y) {
    // The pitch counts bytes and may include padding, so the row is found in bytes before the cast
    // to pixels.
    auto *row = reinterpret_cast<std::uint32_t *>(static_cast<unsigned char *>(picture->pixels) + y * picture->pitch);
    for (int x = 0; x < 640; ++x) row[x] = coordinate_colour(x, y);
  }
  ASSERT_EQ(IMG_SavePNG(picture, path.c_str()), 0);
  SDL_FreeSurface(picture);
  int tiles4[16];
  ASSERT_EQ(LoadSplitImage(path.c_str(), 16, 4, 4, 160, 120, tiles4), 0);
  for (int side = MIN_SIDE; side <= MAX_SIDE; ++side) {
    SCOPED_TRACE("side " + std::to_string(side));
    std::vector<int> tiles(static_cast<std::size_t>(side * side));
    // One tile's handle is enough to cut the whole picture afresh, not just that tile's part.
    ASSERT_EQ(SplitPictureImage(tiles4[0], side, side, tiles.data()), 0);
    // Without this, pixels left by the previous size could hide a hole in this one.
    ClearDrawTarget();
    int left = 0;
    // Columns run outermost so that heights add up down each one; the width left by its last tile
    // then moves `left` on.
    for (int column = 0; column < side; ++column) {
      int top = 0, width = 0, height = 0;
      for (int row = 0; row < side; ++row) {
        const int image = tiles[static_cast<std::size_t>(row * side + column)];
        ASSERT_EQ(GetImageSize(image, &width, &height), 0);
        // On side 3 a width may be 213 or 214; the sums below make sure the odd pixels add up to
        // the full screen.
        EXPECT_TRUE(width == 640 / side || width == 640 / side + 1) << width;
        EXPECT_TRUE(height == 480 / side || height == 480 / side + 1) << height;
        DrawImage(left, top, image, 0);  // laid edge to edge, the tiles must give the picture back
        top += height;
      }
      EXPECT_EQ(top, 480);
      left += width;
    }
    EXPECT_EQ(left, 640);
    const std::uint32_t *pixels = BackBufferPixels();
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
      // Only alpha is masked off: y fills the low 9 bits and x the 10 above, so the whole
      // coordinate is compared.
      for (int x = 0; x < 640; ++x) wrong += (pixels[y * 640 + x] & 0xFFFFFFu) != (coordinate_colour(x, y) & 0xFFFFFFu);
    }
    EXPECT_EQ(wrong, 0);
  }
  EXPECT_EQ(SplitPictureImage(0, 3, 3, tiles4), -1) << "no picture";
  std::filesystem::remove_all(folder);
}

}  // namespace
