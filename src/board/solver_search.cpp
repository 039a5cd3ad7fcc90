// solver_search.cpp — the best-first search's memory, and whole 3 x 3 and 4 x 4 boards searched as 64-bit keys.
#include "board/solver_search.h"

#include <array>
#include <bit>
#include <cstdlib>

#include "board/board.h"
#include "board/solver_internal.h"

namespace solver_search {

namespace {

constexpr std::uint32_t FIRST_TABLE_SIZE = 1u << 14;

}  // namespace

search_memory::search_memory(std::uint32_t budget, int priorities) : budget_(budget), lowest_(priorities) {
  solver.nodes.clear();
  solver.open.clear();
  if (solver.open_heads.size() < static_cast<std::size_t>(priorities)) solver.open_heads.resize(priorities);
  if (solver.table.size() < FIRST_TABLE_SIZE) solver.table.resize(FIRST_TABLE_SIZE);
  mask_ = FIRST_TABLE_SIZE - 1;
}

// Every slot and priority used goes back to empty, ready for the next search.
search_memory::~search_memory() {
  std::fill(solver.table.begin(), solver.table.begin() + mask_ + 1, 0u);
  if (highest_ >= 0) std::fill(solver.open_heads.begin(), solver.open_heads.begin() + highest_ + 1, 0u);
}

void search_memory::grow_table() {
  std::fill(solver.table.begin(), solver.table.begin() + mask_ + 1, 0u);
  mask_ = 2 * mask_ + 1;
  if (solver.table.size() <= mask_) solver.table.resize(mask_ + 1);
  for (std::uint32_t i = 0; i < solver.nodes.size(); ++i) table_slot(solver.nodes[i].key, mask_) = i + 1;
}

std::uint32_t search_memory::find_or_add(std::uint64_t key, bool &added) {
  std::uint32_t &slot = table_slot(key, mask_);
  added = slot == 0;
  if (!added) return slot - 1;
  if (solver.nodes.size() >= budget_) return NO_PARENT;
  solver.nodes.push_back({key, NO_PARENT, 0, 0, 0, 0});
  const auto index = static_cast<std::uint32_t>(solver.nodes.size() - 1);
  slot = index + 1;
  if (2 * solver.nodes.size() > mask_) grow_table();
  return index;
}

void search_memory::push(int priority, std::uint32_t node) {
  solver.open.push_back({node, solver.open_heads[priority]});
  solver.open_heads[priority] = static_cast<std::uint32_t>(solver.open.size());
  lowest_ = std::min(lowest_, priority);
  highest_ = std::max(highest_, priority);
}

// Newest first among equals: a search goes on from the boards it has just reached, which finds a
// weighted search's solution sooner.
bool search_memory::pop(std::uint32_t &node, int &priority) {
  while (lowest_ <= highest_ && solver.open_heads[lowest_] == 0) ++lowest_;
  if (lowest_ > highest_) return false;
  const solver_open &entry = solver.open[solver.open_heads[lowest_] - 1];
  node = entry.node;
  solver.open_heads[lowest_] = entry.next;
  priority = lowest_;
  return true;
}

std::vector<int> search_memory::moves_to(std::uint32_t node) const {
  std::vector<int> moves;
  for (; solver.nodes[node].parent != NO_PARENT; node = solver.nodes[node].parent) {
    moves.push_back(solver.nodes[node].move);
  }
  return {moves.rbegin(), moves.rend()};
}

}  // namespace solver_search

namespace {

using solver_internal::move_source;

int nibble(std::uint64_t key, int cell) { return static_cast<int>((key >> (4 * cell)) & 15); }

constexpr int LINE_CODES = 5 * 5 * 5 * 5;
constexpr int NOT_IN_LINE = 4;

// Linear conflicts: two tiles in their home row (or column) in the wrong order, one of which must
// leave the line and come back. For a line coded a cell a base-5 digit, from its first cell (each
// tile's place along its home line, or NOT_IN_LINE), twice the fewest tiles to take out for the
// rest to be in order.
constexpr std::array<std::uint8_t, LINE_CODES> conflict_table = [] {
  std::array<std::uint8_t, LINE_CODES> table{};
  for (int code = 0; code < LINE_CODES; ++code) {
    int places[4], longest[4], count = 0, best = 0;
    for (int k = 0, rest = code; k < 4; ++k, rest /= 5) {
      if (rest % 5 != NOT_IN_LINE) places[count++] = rest % 5;
    }
    for (int i = 0; i < count; ++i) {
      longest[i] = 1;
      for (int j = 0; j < i; ++j) {
        if (places[j] < places[i] && longest[j] + 1 > longest[i]) longest[i] = longest[j] + 1;
      }
      if (longest[i] > best) best = longest[i];
    }
    table[code] = static_cast<std::uint8_t>(2 * (count - best));
  }
  return table;
}();

// A whole board of side 3 or 4, a nibble a cell; a 3 x 3 board's unused nibbles hold 15, so that
// the gap is its only zero nibble.
struct small_board {
  int side;
  std::uint64_t first;
  std::uint64_t goal;
  // Each tile's digit in the code of each row and column: its place along it if it is its home line.
  std::uint8_t digits[2][4][16];

  small_board(int side, std::uint64_t first, std::uint64_t goal) : side(side), first(first), goal(goal) {
    for (int line = 0; line < 4; ++line) {
      for (int tile = 0; tile < 16; ++tile) {
        const bool real = tile != 0 && tile < side * side;
        digits[1][line][tile] = real && tile / side == line ? tile % side : NOT_IN_LINE;
        digits[0][line][tile] = real && tile % side == line ? tile / side : NOT_IN_LINE;
      }
    }
  }

  std::uint64_t start() const { return first; }
  bool is_goal(std::uint64_t key) const { return key == goal; }

  int distance(int tile, int cell) const {
    return std::abs(tile / side - cell / side) + std::abs(tile % side - cell % side);
  }

  int line_conflicts(std::uint64_t key, int line, bool is_row) const {
    const std::uint8_t *digit = digits[is_row][line];
    int code = side == 3 ? NOT_IN_LINE : 0;
    for (int k = side; k-- > 0;) code = 5 * code + digit[nibble(key, is_row ? line * side + k : k * side + line)];
    return conflict_table[code];
  }

  int estimate(std::uint64_t key) const {
    int total = 0;
    for (int cell = 0; cell < side * side; ++cell) {
      const int tile = nibble(key, cell);
      if (tile != 0) total += distance(tile, cell);
    }
    for (int line = 0; line < side; ++line) total += line_conflicts(key, line, true) + line_conflicts(key, line, false);
    return total;
  }

  static int gap_of(std::uint64_t key) {
    constexpr std::uint64_t ones = 0x1111111111111111ull, highs = 0x8888888888888888ull;
    return std::countr_zero((key - ones) & ~key & highs) / 4;
  }

  // Only the moved tile's distance and the conflicts of the two lines it left and entered change.
  template <class emit>
  void expand(std::uint64_t key, int estimate, emit &&child) const {
    const int gap = gap_of(key);
    for (const int move : solver_internal::all_moves) {
      const int source = move_source(gap, move, side);
      if (source < 0) continue;
      const int tile = nibble(key, source);
      const std::uint64_t next = (key & ~(std::uint64_t{15} << (4 * source))) | (std::uint64_t(tile) << (4 * gap));
      const bool is_row = source / side != gap / side;
      const int from = is_row ? source / side : source % side, to = is_row ? gap / side : gap % side;
      const int before = line_conflicts(key, from, is_row) + line_conflicts(key, to, is_row);
      const int after = line_conflicts(next, from, is_row) + line_conflicts(next, to, is_row);
      child(next, move, estimate + distance(tile, gap) - distance(tile, source) + after - before);
    }
  }
};

std::uint64_t pack(const std::vector<int> &tiles, int side) {
  std::uint64_t key = side == 3 ? ~std::uint64_t{0} << 36 : 0;
  for (int cell = 0; cell < side * side; ++cell) key |= std::uint64_t(tiles[cell]) << (4 * cell);
  return key;
}

}  // namespace

namespace solver_internal {

bool search_small_board(const std::vector<int> &tiles, int side, const solver_search::settings &s,
                        std::vector<int> &moves) {
  std::vector<int> home(tiles.size());
  for (std::size_t cell = 0; cell < home.size(); ++cell) home[cell] = static_cast<int>(cell);
  const small_board problem{side, pack(tiles, side), pack(home, side)};
  return solver_search::best_first(problem, s, moves);
}

}  // namespace solver_internal
