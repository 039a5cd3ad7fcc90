// solver_internal.h — what the solver's files share: moves on a tile list, the whole-board search and the reduction.
#pragma once

#include <vector>

#include "board/board.h"
#include "board/solver_search.h"

namespace solver_internal {

constexpr int all_moves[] = {MOVE_UP, MOVE_RIGHT, MOVE_DOWN, MOVE_LEFT};

// The cell whose tile `move` brings into the gap at `gap`, -1 when that side is the board's edge.
inline int move_source(int gap, int move, int side) {
  const int row = gap / side, column = gap % side;
  if (move == MOVE_UP) return row + 1 < side ? gap + side : -1;
  if (move == MOVE_RIGHT) return column > 0 ? gap - 1 : -1;
  if (move == MOVE_DOWN) return row > 0 ? gap - side : -1;
  if (move == MOVE_LEFT) return column + 1 < side ? gap + 1 : -1;
  return -1;
}

// Makes `move` on `tiles`, as the game would; false, leaving them, when it cannot be made.
bool apply_move(std::vector<int> &tiles, int side, int move);

// A solution of a whole 3 x 3 or 4 x 4 board; false when the search spends its budget first.
bool search_small_board(const std::vector<int> &tiles, int side, const solver_search::settings &s,
                        std::vector<int> &moves);

// Brings home the bottom row and the right column of the top-left `region` x `region` block of
// `tiles`, whose cells outside the block are home already, making the moves on `tiles` and adding
// them to `moves`. False if a placement fails, which a solvable board never meets.
bool reduce_far_lines(std::vector<int> &tiles, int side, int region, std::vector<int> &moves);

}  // namespace solver_internal
