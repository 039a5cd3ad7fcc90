// solver.cpp — the solver's entry points: the parity rule, the method for each size, and the plan followed step by step.
#include "board/solver.h"

#include <algorithm>

#include "board/board.h"
#include "board/solver_internal.h"

solver_record solver;

namespace {

// Every 3 x 3 board is within reach of this budget: shortest solutions, whatever the board.
constexpr solver_search::settings THREE_SETTINGS = {1, 1, 181440};
// Weighted searches tried in turn, each heavier on the estimate (shorter searches, longer
// solutions) than the one before; their budgets together bound a step's time. Chosen with
// bench/solver_step over seeded deals: the first finds most solutions, the last nearly all the rest.
constexpr solver_search::settings FOUR_SETTINGS[] = {{2, 3, 10000}, {4, 7, 30000}, {1, 3, 30000}};

bool is_board(const std::vector<int> &tiles, int side) {
  if (side < SOLVER_MIN_SIDE || side > SOLVER_MAX_SIDE) return false;
  const std::size_t cells = static_cast<std::size_t>(side * side);
  if (tiles.size() != cells) return false;
  std::vector<bool> seen(cells, false);
  for (const int tile : tiles) {
    if (tile < 0 || static_cast<std::size_t>(tile) >= cells || seen[tile]) return false;
    seen[tile] = true;
  }
  return true;
}

bool is_odd_permutation(const std::vector<int> &tiles) {
  std::vector<bool> seen(tiles.size(), false);
  std::size_t cycles = 0;
  for (std::size_t start = 0; start < tiles.size(); ++start) {
    if (seen[start]) continue;
    ++cycles;
    for (std::size_t cell = start; !seen[cell]; cell = static_cast<std::size_t>(tiles[cell])) seen[cell] = true;
  }
  return (tiles.size() - cycles) % 2 == 1;
}

// The top-left `size` x `size` block of a board whose other cells are home, numbered as a board of its own.
std::vector<int> top_left(const std::vector<int> &tiles, int side, int size) {
  std::vector<int> block(static_cast<std::size_t>(size * size));
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      const int tile = tiles[row * side + column];
      block[row * size + column] = tile / side * size + tile % side;
    }
  }
  return block;
}

void append(std::vector<int> &moves, const std::vector<int> &more) { moves.insert(moves.end(), more.begin(), more.end()); }

// A 4 x 4 block by weighted search; should the search spend its budget, its far row and column by
// placement and the 3 x 3 rest by shortest search.
bool finish_block(std::vector<int> block, int size, std::vector<int> &moves) {
  std::vector<int> found;
  if (size == 4) {
    for (const solver_search::settings &s : FOUR_SETTINGS) {
      if (solver_internal::search_small_board(block, 4, s, found)) {
        append(moves, found);
        return true;
      }
    }
    if (!solver_internal::reduce_far_lines(block, 4, 4, moves)) return false;
    block = top_left(block, 4, 3);
  }
  if (!solver_internal::search_small_board(block, 3, THREE_SETTINGS, found)) return false;
  append(moves, found);
  return true;
}

}  // namespace

namespace solver_internal {

bool apply_move(std::vector<int> &tiles, int side, int move) {
  int gap = 0;
  while (tiles[gap] != 0) ++gap;
  const int source = move_source(gap, move, side);
  if (source < 0) return false;
  tiles[gap] = tiles[source];
  tiles[source] = 0;
  return true;
}

}  // namespace solver_internal

// Each move exchanges the gap with a neighbour: it flips the parity of the permutation of all
// side² cells and of the gap's distance from home, its row plus its column. The two parities start
// equal on the solved board, so a board can be solved exactly when they are equal. Counted as
// inversions among the tiles without the gap, this is the familiar pair of rules: an even count on
// odd sides, and on even sides a count of the same parity as the gap's row.
bool board_solvable(const std::vector<int> &tiles, int side) {
  if (!is_board(tiles, side)) return false;
  int gap = 0;
  while (tiles[gap] != 0) ++gap;
  return is_odd_permutation(tiles) == ((gap / side + gap % side) % 2 == 1);
}

std::vector<int> solve_board(const std::vector<int> &tiles, int side) {
  if (!board_solvable(tiles, side) || std::is_sorted(tiles.begin(), tiles.end())) return {};
  std::vector<int> working = tiles, moves;
  for (int region = side; region > 4; --region) {
    if (!solver_internal::reduce_far_lines(working, side, region, moves)) return {};
  }
  const int size = side == 3 ? 3 : 4;
  if (!finish_block(top_left(working, side, size), size, moves)) return {};
  return moves;
}

int solution_step(const std::vector<int> &tiles, int side) {
  if (side != solver.side || tiles != solver.board || solver.next >= solver.plan.size()) {
    solver.board = tiles;
    solver.side = side;
    solver.plan = solve_board(tiles, side);
    solver.next = 0;
  }
  if (solver.next >= solver.plan.size()) return MOVE_NONE;
  const int move = solver.plan[solver.next++];
  solver_internal::apply_move(solver.board, side, move);
  return move;
}
