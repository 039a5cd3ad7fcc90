// shuffle_test.cpp — the deal: its seed drawn from the platform, and many seeded deals that must all be solvable and uniform.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "board/deal.h"
#include "board_testing.h"

namespace {

using namespace board_testing;

// The platform's random numbers give a deal its seed, one draw; the deal itself is the seed's alone.
TEST(Shuffle, OneDrawIsTheSeedOfTheDeal) {
  for (const int draw : {0, 1, 123456789, static_cast<int>(DEAL_SEED_LIMIT - 1)}) {
    SCOPED_TRACE(draw);
    board = {};
    setup_board();
    std::vector<int> bounds;
    {
      scripted_random draws([&](int bound) {
        bounds.push_back(bound);
        return draw;
      });
      shuffle_board();
    }
    const std::vector<int> dealt = deal_tiles(4, static_cast<std::uint32_t>(draw));
    const tiles shown = interior_tiles();
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.end()), dealt);
    EXPECT_EQ(board.deal_seed, draw);
    EXPECT_EQ(board.deal_source, DEAL_OWN);
    EXPECT_EQ(bounds, (std::vector<int>{static_cast<int>(DEAL_SEED_LIMIT - 1)}));
  }
}

// The deal writes tiles only: the gap stays in cell 7, and codes left by the last game stay put.
TEST(Shuffle, TouchesNothingButTheInteriorTiles) {
  board = {};
  setup_board();
  board.cells[13].move_dir = MOVE_UP;
  board.cells[8].move_dir = MOVE_LEFT;
  board.moving_cell = 13;
  board_record expected = board;
  {
    scripted_random draws([](int bound) { return bound / 2; });
    shuffle_board();
  }
  for (int n = 0; n < 16; ++n) expected.cells[interior[n]].tile = board.cells[interior[n]].tile;
  EXPECT_TRUE(boards_equal(expected, board));
  EXPECT_NE(interior_tiles(), solved);
}

// Pearson's statistic over where tiles 1 to 15 land in cells other than 7. Deals are permutations,
// so the counts are tied along both margins; scaled by 14/15 the statistic follows chi-square with
// 14 x 14 degrees of freedom (uniform even permutations have the same pair marginals as all).
double position_statistic(const std::vector<tiles> &deals) {
  double counts[16][16] = {};
  for (const tiles &t : deals) {
    for (int n = 1; n < 16; ++n) counts[t[n]][n] += 1;
  }
  const double expected = deals.size() / 15.0;
  double sum = 0;
  for (int tile = 1; tile < 16; ++tile) {
    for (int n = 1; n < 16; ++n) sum += (counts[tile][n] - expected) * (counts[tile][n] - expected) / expected;
  }
  return sum * 14.0 / 15.0;
}

constexpr int DEGREES_OF_FREEDOM = 14 * 14;

// Wilson and Hilferty's cube-root approximation of the chi-square quantile at normal deviate z.
double chi_square_quantile(int degrees, double z) {
  const double k = 2.0 / (9.0 * degrees);
  return degrees * std::pow(1.0 - k + z * std::sqrt(k), 3.0);
}

constexpr double Z_ONE_IN_A_THOUSAND = 3.090;
constexpr int DEALS = 30000;

TEST(Shuffle, SeededDealsAreSolvablePermutationsWithEveryPlaceEquallyLikely) {
  headless_platform platform(20260101);
  ASSERT_TRUE(platform.started);
  board = {};
  setup_board();
  std::vector<tiles> deals;
  deals.reserve(DEALS);
  for (int d = 0; d < DEALS; ++d) {
    shuffle_board();
    const tiles t = interior_tiles();
    ASSERT_TRUE(is_permutation_of_tiles(t)) << "deal " << d;
    ASSERT_EQ(t[0], 0) << "deal " << d << ": tile 0 stands in cell 7";
    ASSERT_TRUE(is_even(t)) << "deal " << d;
    ASSERT_EQ(gap_cell(), 7) << "deal " << d;
    ASSERT_EQ(unoccupied_count(), 1) << "deal " << d;
    deals.push_back(t);
  }
  const double statistic = position_statistic(deals);
  const double limit = chi_square_quantile(DEGREES_OF_FREEDOM, Z_ONE_IN_A_THOUSAND);
  EXPECT_LT(statistic, limit) << "over " << DEALS << " deals with this seed";
  EXPECT_GT(statistic, chi_square_quantile(DEGREES_OF_FREEDOM, -Z_ONE_IN_A_THOUSAND))
      << "counts this close to even would mean the deals are not random at all";
}

// The measure above must be able to fail: the same deal with every draw over all 16 places, the
// textbook biased shuffle, is far outside its limit with as many deals.
TEST(Shuffle, ThePositionMeasureRejectsTheFixedRangeDraw) {
  std::mt19937 generator(7);
  std::uniform_int_distribution<int> any_place(0, 15);
  std::vector<tiles> deals;
  for (int d = 0; d < DEALS; ++d) {
    tiles deck = solved;
    for (int i = 15; i >= 1; --i) std::swap(deck[i], deck[any_place(generator)]);
    for (int n = 0; n < 16; ++n) {
      if (deck[n] == 0) std::swap(deck[n], deck[0]);
    }
    if (!is_even(deck)) std::swap(deck[14], deck[15]);
    deals.push_back(deck);
  }
  EXPECT_GT(position_statistic(deals), 2 * chi_square_quantile(DEGREES_OF_FREEDOM, Z_ONE_IN_A_THOUSAND));
}

}  // namespace
