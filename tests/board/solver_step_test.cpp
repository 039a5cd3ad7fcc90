// solver_step_test.cpp — the step towards the solution: boards of every side brought home, 3 x 3 by shortest ways, the parity rule, junk refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/board.h"
#include "board/solver.h"
#include "board/solver_internal.h"

namespace {

using tile_list = std::vector<int>;

constexpr int all_moves[] = {MOVE_UP, MOVE_RIGHT, MOVE_DOWN, MOVE_LEFT};

tile_list solved_board(int side) {
  tile_list tiles(static_cast<std::size_t>(side * side));
  for (std::size_t cell = 0; cell < tiles.size(); ++cell) tiles[cell] = static_cast<int>(cell);
  return tiles;
}

// The move as the game makes it, the tile beside the gap gliding in: false when that side is the edge.
bool make_move(tile_list &tiles, int side, int move) {
  const int gap = static_cast<int>(std::find(tiles.begin(), tiles.end(), 0) - tiles.begin());
  const int row = gap / side, column = gap % side;
  int source = -1;
  if (move == MOVE_UP && row < side - 1) source = gap + side;
  if (move == MOVE_DOWN && row > 0) source = gap - side;
  if (move == MOVE_LEFT && column < side - 1) source = gap + 1;
  if (move == MOVE_RIGHT && column > 0) source = gap - 1;
  if (source < 0) return false;
  std::swap(tiles[gap], tiles[source]);
  return true;
}

tile_list walked(int side, const std::vector<int> &moves) {
  tile_list tiles = solved_board(side);
  for (const int move : moves) EXPECT_TRUE(make_move(tiles, side, move));
  return tiles;
}

std::vector<int> repeated(int move, int times) { return std::vector<int>(static_cast<std::size_t>(times), move); }

std::vector<int> joined(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const std::vector<int> &part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

tile_list exchanged(tile_list tiles, std::initializer_list<std::pair<int, int>> cells) {
  for (const auto &[a, b] : cells) std::swap(tiles[a], tiles[b]);
  return tiles;
}

// Inversions among the tiles without the gap, counted independently of the solver's cycle count.
int inversions(const tile_list &tiles) {
  int count = 0;
  for (std::size_t a = 0; a < tiles.size(); ++a) {
    for (std::size_t b = a + 1; b < tiles.size(); ++b) count += tiles[a] != 0 && tiles[b] != 0 && tiles[a] > tiles[b];
  }
  return count;
}

// A random board, solvable or not: a shuffle by the test's own seeded generator.
tile_list shuffled(std::mt19937 &rng, int side) {
  tile_list tiles = solved_board(side);
  std::shuffle(tiles.begin(), tiles.end(), rng);
  return tiles;
}

int gap_row(const tile_list &tiles, int side) {
  return static_cast<int>(std::find(tiles.begin(), tiles.end(), 0) - tiles.begin()) / side;
}

// The parity rule with the gap's home top-left, as inversions: even on odd sides; on even sides,
// of the same parity as the gap's row.
bool solvable_by_inversions(const tile_list &tiles, int side) {
  return inversions(tiles) % 2 == (side % 2 == 1 ? 0 : gap_row(tiles, side) % 2);
}

tile_list random_solvable(std::mt19937 &rng, int side) {
  tile_list tiles = shuffled(rng, side);
  if (!solvable_by_inversions(tiles, side)) {
    std::swap(*std::find(tiles.begin(), tiles.end(), 1), *std::find(tiles.begin(), tiles.end(), 2));
  }
  return tiles;
}

// Tiles 1, 2, 3, ... in reading order, with the gap inserted at `cell`.
tile_list gap_inserted(int side, int cell) {
  tile_list tiles = solved_board(side);
  std::rotate(tiles.begin(), tiles.begin() + 1, tiles.begin() + cell + 1);
  return tiles;
}

struct board_case {
  std::string name;
  int side;
  tile_list tiles;
};

// Per side: home and next to it, the gap in the far corner, the border turned by one, the tiles
// reversed, the tiles in order with the gap further on, the last two cells of the far row and of
// the far column exchanged (where a line's last tile is shut in behind its neighbour), and seeded deals.
std::vector<board_case> board_table() {
  std::vector<board_case> cases;
  std::mt19937 rng(2020);
  for (int side = SOLVER_MIN_SIDE; side <= SOLVER_MAX_SIDE; ++side) {
    const int n = side - 1, last = side * side - 1;
    auto add = [&](const std::string &name, tile_list tiles) { cases.push_back({name + " " + std::to_string(side), side, tiles}); };
    add("solved", solved_board(side));
    add("tile 1 moved left", walked(side, {MOVE_LEFT}));
    add("tile below the gap moved up", walked(side, {MOVE_UP}));
    add("gap in the far corner", walked(side, joined({repeated(MOVE_LEFT, n), repeated(MOVE_UP, n)})));
    add("border turned by one",
        walked(side, joined({repeated(MOVE_LEFT, n), repeated(MOVE_UP, n), repeated(MOVE_RIGHT, n), repeated(MOVE_DOWN, n)})));
    tile_list reversed = solved_board(side);
    std::reverse(reversed.begin() + 1, reversed.end());
    add("tiles reversed", solvable_by_inversions(reversed, side) ? reversed : exchanged(reversed, {{1, 2}}));
    // On odd sides the gap may start the second row; on even sides it must go a row further.
    const int gap_cell = side % 2 == 1 ? side : 2 * side;
    add("tiles in order, the gap starting row " + std::to_string(gap_cell / side + 1), gap_inserted(side, gap_cell));
    add("far corners exchanged", exchanged(solved_board(side), {{last, last - 1}, {last - side, last - 2 * side}}));
    for (int d = 0; d < 4; ++d) add("deal " + std::to_string(d), random_solvable(rng, side));
  }
  return cases;
}

// A generous bound on the steps: 3 x 3's farthest board is 31 moves from home; the others are about
// 1.3 to 1.4 times the longest solution of 1,000 seeded deals in bench/solver_step.
int step_bound(int side) {
  constexpr int bounds[] = {0, 0, 0, 31, 150, 400, 700, 1100, 1600};
  return bounds[side];
}

TEST(SolutionStep, EveryBoardOfTheTableIsBroughtHomeByItsSteps) {
  for (const board_case &c : board_table()) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(board_solvable(c.tiles, c.side));
    tile_list tiles = c.tiles;
    int steps = 0;
    for (int move = solution_step(tiles, c.side); move != MOVE_NONE; move = solution_step(tiles, c.side)) {
      ASSERT_TRUE(make_move(tiles, c.side, move)) << "step " << steps << " pushes from the edge";
      ASSERT_LE(++steps, step_bound(c.side));
    }
    EXPECT_EQ(tiles, solved_board(c.side));
    EXPECT_EQ(static_cast<std::size_t>(steps), solve_board(c.tiles, c.side).size());
  }
}

// Every 3 x 3 board's distance from home, by breadth-first search over the moves from home.
class ThreeByThree : public ::testing::Test {
 protected:
  static std::uint64_t key(const tile_list &tiles) {
    std::uint64_t k = 0;
    for (const int tile : tiles) k = k * 9 + static_cast<std::uint64_t>(tile);
    return k;
  }
  static void SetUpTestSuite() {
    distances = new std::unordered_map<std::uint64_t, int>();
    std::vector<tile_list> frontier = {solved_board(3)};
    (*distances)[key(frontier[0])] = 0;
    for (int distance = 1; !frontier.empty(); ++distance) {
      std::vector<tile_list> next;
      for (const tile_list &tiles : frontier) {
        for (const int move : all_moves) {
          tile_list moved = tiles;
          if (make_move(moved, 3, move) && distances->emplace(key(moved), distance).second) next.push_back(moved);
        }
      }
      frontier = std::move(next);
    }
  }
  static void TearDownTestSuite() { delete distances; }
  static int distance(const tile_list &tiles) { return distances->at(key(tiles)); }
  static std::unordered_map<std::uint64_t, int> *distances;
};
std::unordered_map<std::uint64_t, int> *ThreeByThree::distances = nullptr;

TEST_F(ThreeByThree, TheBoardsMovesReachAreExactlyTheSolvableOnes) {
  EXPECT_EQ(distances->size(), 181440u);
  tile_list tiles = solved_board(3);
  do {
    ASSERT_EQ(board_solvable(tiles, 3), distances->count(key(tiles)) == 1) << ::testing::PrintToString(tiles);
  } while (std::next_permutation(tiles.begin(), tiles.end()));
}

// Each step brings the board one move nearer home: the steps follow a shortest solution. The
// boards: the farthest of all (31 moves), and seeded deals.
TEST_F(ThreeByThree, EveryStepIsOnAShortestWayHome) {
  std::vector<tile_list> boards;
  for (const auto &[k, d] : *distances) {
    if (d == 31) {
      tile_list tiles(9);
      for (std::uint64_t rest = k, cell = 9; cell-- > 0; rest /= 9) tiles[cell] = static_cast<int>(rest % 9);
      boards.push_back(tiles);
    }
  }
  ASSERT_EQ(boards.size(), 2u);
  std::mt19937 rng(33);
  for (int d = 0; d < 300; ++d) boards.push_back(random_solvable(rng, 3));
  for (const tile_list &start : boards) {
    SCOPED_TRACE(::testing::PrintToString(start));
    tile_list tiles = start;
    for (int move = solution_step(tiles, 3); move != MOVE_NONE; move = solution_step(tiles, 3)) {
      const int before = distance(tiles);
      ASSERT_TRUE(make_move(tiles, 3, move));
      ASSERT_EQ(distance(tiles), before - 1);
    }
    EXPECT_EQ(tiles, solved_board(3));
  }
}

// The player makes moves of their own in the middle of the plan, or does not make the step's
// move: every next step is still on a shortest way from the board as it now is.
TEST_F(ThreeByThree, ABoardChangedMidPlanGetsAShortestStepFromWhereItIs) {
  std::mt19937 rng(44);
  for (int game = 0; game < 50; ++game) {
    tile_list tiles = random_solvable(rng, 3);
    for (int turn = 0; turn < 60 && tiles != solved_board(3); ++turn) {
      const int before = distance(tiles);
      const int move = solution_step(tiles, 3);
      ASSERT_NE(move, MOVE_NONE);
      switch (rng() % 4) {
        case 0:  // the step is not made, and asked for again
          ASSERT_EQ(solution_step(tiles, 3), move);
          break;
        case 1:  // a move of the player's own instead
          while (!make_move(tiles, 3, all_moves[rng() % 4])) {
          }
          continue;
        default:
          break;
      }
      ASSERT_TRUE(make_move(tiles, 3, move));
      ASSERT_EQ(distance(tiles), before - 1);
    }
  }
}

// The rule the deals rely on, at every side: it agrees with the inversion count over many
// random boards of both kinds, and boards made by moves from home are always solvable.
TEST(BoardSolvable, AgreesWithTheInversionRuleAndWithBoardsMadeByMoves) {
  std::mt19937 rng(55);
  for (int side = SOLVER_MIN_SIDE; side <= SOLVER_MAX_SIDE; ++side) {
    SCOPED_TRACE("side " + std::to_string(side));
    int solvable = 0;
    for (int d = 0; d < 2000; ++d) {
      const tile_list tiles = shuffled(rng, side);
      ASSERT_EQ(board_solvable(tiles, side), solvable_by_inversions(tiles, side)) << ::testing::PrintToString(tiles);
      solvable += solvable_by_inversions(tiles, side);
    }
    EXPECT_GT(solvable, 800);
    EXPECT_LT(solvable, 1200);
    tile_list tiles = solved_board(side);
    for (int m = 0; m < 500; ++m) {
      make_move(tiles, side, all_moves[rng() % 4]);
      ASSERT_TRUE(board_solvable(tiles, side));
    }
  }
}

TEST(SolveBoard, FourByFourSolutionsAverageAtMostEightyMoves) {
  std::mt19937 rng(66);
  constexpr int DEALS = 200;
  std::size_t total = 0;
  for (int d = 0; d < DEALS; ++d) {
    const tile_list start = random_solvable(rng, 4);
    const std::vector<int> moves = solve_board(start, 4);
    tile_list tiles = start;
    for (const int move : moves) ASSERT_TRUE(make_move(tiles, 4, move));
    ASSERT_EQ(tiles, solved_board(4)) << ::testing::PrintToString(start);
    total += moves.size();
  }
  const double mean = static_cast<double>(total) / DEALS;
  RecordProperty("mean_length", std::to_string(mean));
  EXPECT_LE(mean, 80.0);
}

// At every side, moves of the player's own between steps (a few every so often) throw the plan off;
// the steps still bring the board home.
TEST(SolutionStep, PlayerMovesBetweenStepsStillEndHome) {
  std::mt19937 rng(77);
  for (int side = SOLVER_MIN_SIDE; side <= SOLVER_MAX_SIDE; ++side) {
    SCOPED_TRACE("side " + std::to_string(side));
    tile_list tiles = random_solvable(rng, side);
    int steps = 0;
    for (int move = solution_step(tiles, side); move != MOVE_NONE; move = solution_step(tiles, side)) {
      ASSERT_TRUE(make_move(tiles, side, move));
      ASSERT_LE(++steps, 3 * step_bound(side));
      if (steps % 7 == 0 && steps < step_bound(side)) {
        for (int own = 0; own < 3; ++own) make_move(tiles, side, all_moves[rng() % 4]);
      }
    }
    EXPECT_EQ(tiles, solved_board(side));
  }
}

// Anything that is not a solvable board of side 3 to 8 gets no move and no solution.
TEST(SolutionStep, JunkGetsNoMove) {
  tile_list nine_by_nine = solved_board(9);
  std::swap(nine_by_nine[0], nine_by_nine[1]);
  tile_list out_of_range = solved_board(4);
  out_of_range[5] = 16;
  tile_list negative = solved_board(4);
  negative[5] = -5;
  tile_list one_short = solved_board(4);
  one_short.pop_back();
  const board_case junk[] = {
      {"empty", 4, {}},
      {"one cell short", 4, one_short},
      {"one cell over", 3, solved_board(4)},
      {"a tile twice", 4, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"a tile past the last", 4, out_of_range},
      {"a negative tile", 4, negative},
      {"two tiles exchanged, odd side", 3, exchanged(solved_board(3), {{1, 2}})},
      {"two tiles exchanged, even side", 4, exchanged(solved_board(4), {{7, 8}})},
      {"tiles in order, the gap at the second row's start, even side", 4, gap_inserted(4, 4)},
      {"side 2", 2, {1, 0, 2, 3}},
      {"side 9", 9, nine_by_nine},
      {"side 0", 0, {}},
      {"side -3", -3, solved_board(3)},
  };
  for (const board_case &c : junk) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(board_solvable(c.tiles, c.side));
    EXPECT_EQ(solution_step(c.tiles, c.side), MOVE_NONE);
    EXPECT_TRUE(solve_board(c.tiles, c.side).empty());
  }
}

// The fallback of a 4 x 4 search that spends its budget, and the first stage of every larger
// board: the far row and column come home, those beyond stay home, and the moves listed are the
// moves made.
TEST(ReduceFarLines, BringsTheFarRowAndColumnHomeAtEveryRegion) {
  for (const board_case &c : board_table()) {
    if (c.side < 4) continue;
    SCOPED_TRACE(c.name);
    tile_list tiles = c.tiles;
    for (int region = c.side; region >= 4; --region) {
      const tile_list before = tiles;
      std::vector<int> moves;
      ASSERT_TRUE(solver_internal::reduce_far_lines(tiles, c.side, region, moves));
      tile_list replayed = before;
      for (const int move : moves) ASSERT_TRUE(make_move(replayed, c.side, move));
      ASSERT_EQ(replayed, tiles);
      for (int cell = 0; cell < c.side * c.side; ++cell) {
        if (cell / c.side >= region - 1 || cell % c.side >= region - 1) {
          ASSERT_EQ(tiles[cell], cell) << "region " << region;
        }
      }
    }
  }
}

}  // namespace
