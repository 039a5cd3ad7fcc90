// solver_reduce.cpp — a board brought down a size: its far row and column placed a tile or two at a time.
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "board/solver_internal.h"

namespace {

using solver_internal::all_moves;
using solver_internal::move_source;

constexpr int POSITION_BITS = 6;
constexpr std::uint64_t POSITION_MASK = 63;
// Ample for a placement: one tile has at most 64 * 63 boards, and a pair is only searched for
// once both of its tiles stand beside their cells.
constexpr std::uint32_t PLACING_BUDGET = 1u << 17;

// The gap and one or two tracked tiles among the cells the gap may enter; which other tile stands
// where does not matter. A key holds the gap's cell, then each tracked tile's.
struct placing {
  int side;
  std::uint64_t free;
  int count;
  int target[2];
  std::uint64_t first;

  static int position(std::uint64_t key, int k) { return static_cast<int>((key >> (POSITION_BITS * k)) & POSITION_MASK); }
  int distance(int a, int b) const { return std::abs(a / side - b / side) + std::abs(a % side - b % side); }

  std::uint64_t start() const { return first; }
  bool is_goal(std::uint64_t key) const {
    for (int k = 0; k < count; ++k) {
      if (position(key, k + 1) != target[k]) return false;
    }
    return true;
  }

  // Each tile's distance, and the gap's walk to the nearest tile still away, which must come
  // before that tile can move: no move lowers the sum by more than one.
  int estimate(std::uint64_t key) const {
    int total = 0, walk = 0;
    bool away = false;
    for (int k = 0; k < count; ++k) {
      const int at = position(key, k + 1);
      if (at == target[k]) continue;
      total += distance(at, target[k]);
      const int to_gap = distance(position(key, 0), at) - 1;
      walk = away ? std::min(walk, to_gap) : to_gap;
      away = true;
    }
    return total + walk;
  }

  template <class emit>
  void expand(std::uint64_t key, int, emit &&child) const {
    const int gap = position(key, 0);
    for (const int move : all_moves) {
      const int source = move_source(gap, move, side);
      if (source < 0 || ((free >> source) & 1) == 0) continue;
      std::uint64_t next = static_cast<std::uint64_t>(source);
      for (int k = 1; k <= count; ++k) {
        const int at = position(key, k);
        next |= static_cast<std::uint64_t>(at == source ? gap : at) << (POSITION_BITS * k);
      }
      child(next, move, estimate(next));
    }
  }
};

class reducer {
 public:
  reducer(std::vector<int> &tiles, int side, std::vector<int> &moves) : tiles_(tiles), side_(side), moves_(moves) {}

  void free_block(int region) {
    free_ = 0;
    for (int row = 0; row < region; ++row) {
      for (int column = 0; column < region; ++column) free_ |= std::uint64_t{1} << (row * side_ + column);
    }
  }
  void lock(int cell) { free_ &= ~(std::uint64_t{1} << cell); }
  void unlock(int cell) { free_ |= std::uint64_t{1} << cell; }

  // Brings each tile (named by its home) to its cell by the fewest moves of the gap among free cells.
  bool place(std::initializer_list<std::pair<int, int>> tile_cells) {
    placing problem{side_, free_, static_cast<int>(tile_cells.size()), {0, 0}, static_cast<std::uint64_t>(where(0))};
    int k = 0;
    for (const auto &[tile, cell] : tile_cells) {
      problem.target[k++] = cell;
      problem.first |= static_cast<std::uint64_t>(where(tile)) << (POSITION_BITS * k);
    }
    std::vector<int> found;
    if (!solver_search::best_first(problem, {1, 1, PLACING_BUDGET}, found)) return false;
    for (const int move : found) {
      if (!solver_internal::apply_move(tiles_, side_, move)) return false;
      moves_.push_back(move);
    }
    return true;
  }
  bool place_home(int cell) { return place({{cell, cell}}); }

  // The last two cells of a line, `inner` then `corner`, where the line meets the one placed
  // before it. Placed one by one, the second would have to pass through the first: so the corner's
  // tile is first put on the inner cell and the inner's tile beside it, `aside`, and a short search
  // of the pair turns them in.
  bool place_last_two(int inner, int corner, int aside) {
    if (tiles_[inner] != inner || tiles_[corner] != corner) {
      if (!place({{corner, inner}})) return false;
      lock(inner);
      place({{inner, aside}});  // fails when the inner tile is shut in the corner; the pair search frees it
      unlock(inner);
      if (!place({{inner, inner}, {corner, corner}})) return false;
    }
    lock(inner);
    lock(corner);
    return true;
  }

 private:
  int where(int tile) const {
    for (int cell = 0;; ++cell) {
      if (tiles_[cell] == tile) return cell;
    }
  }

  std::vector<int> &tiles_;
  int side_;
  std::vector<int> &moves_;
  std::uint64_t free_ = 0;
};

}  // namespace

namespace solver_internal {

// The bottom row goes from the left and the right column from the top, so that each line ends in
// the block's bottom-right corner region, away from the gap's home.
bool reduce_far_lines(std::vector<int> &tiles, int side, int region, std::vector<int> &moves) {
  reducer r(tiles, side, moves);
  r.free_block(region);
  const int last = region - 1;
  auto cell = [side](int row, int column) { return row * side + column; };
  for (int column = 0; column + 2 < region; ++column) {
    if (!r.place_home(cell(last, column))) return false;
    r.lock(cell(last, column));
  }
  if (!r.place_last_two(cell(last, last - 1), cell(last, last), cell(last - 1, last - 1))) return false;
  for (int row = 0; row + 3 < region; ++row) {
    if (!r.place_home(cell(row, last))) return false;
    r.lock(cell(row, last));
  }
  return r.place_last_two(cell(last - 2, last), cell(last - 1, last), cell(last - 2, last - 1));
}

}  // namespace solver_internal
