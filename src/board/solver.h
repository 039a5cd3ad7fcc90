// solver.h — the way home from any board of side 3 to 8: whole solutions, one step at a time, and the parity rule.
//
// A board is its tiles row by row, 0 the gap; tile t's home is cell t, so the solved board is
// 0, 1, 2, ... with the gap in the top-left corner. Moves carry the MOVE_ codes of board.h: the
// direction the tile travels into the gap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/board.h"

constexpr int SOLVER_MIN_SIDE = 3;
constexpr int SOLVER_MAX_SIDE = 8;

// One board met by a search: its packed key, how it was reached, and its costs.
struct solver_node {
  std::uint64_t key;
  std::uint32_t parent;  // index of the node it was reached from
  std::uint8_t move;     // the MOVE_ code that reached it
  std::uint8_t cost;     // moves from the search's start
  std::uint8_t estimate; // the heuristic's moves still to go
  std::uint8_t closed;   // expanded already
};

// An open node in its priority's list, newest first.
struct solver_open {
  std::uint32_t node;
  std::uint32_t next;  // the entry pushed before it at the same priority, index + 1, or 0
};

struct solver_record {
  // The plan being followed: `board` is the board its move at `next` applies to. A step on any
  // other board throws the plan away and solves that board afresh.
  std::vector<int> board;
  int side = 0;
  std::vector<int> plan;
  std::size_t next = 0;
  // The searches' memory, kept from one search to the next: on this game's machines touching a
  // fresh page costs more than most searches.
  std::vector<solver_node> nodes;
  std::vector<std::uint32_t> table;  // open addressing over `nodes`, index + 1
  std::vector<solver_open> open;
  std::vector<std::uint32_t> open_heads;  // per priority, its newest entry in `open`, index + 1, or 0
};

extern solver_record solver;

// True when `tiles` is a permutation of 0 .. side² - 1, side 3 to 8, that moves can bring home.
bool board_solvable(const std::vector<int> &tiles, int side);

// The next move of a solution of `tiles`, MOVE_NONE when it is solved, unsolvable or not a board.
// Successive steps along one solution reuse the plan in `solver`.
int solution_step(const std::vector<int> &tiles, int side);

// A whole solution, empty when the board is solved, unsolvable or not a board. 3 x 3 solutions
// are shortest; 4 x 4 ones short; larger boards are brought down to 4 x 4 a row and a column at a time.
std::vector<int> solve_board(const std::vector<int> &tiles, int side);
