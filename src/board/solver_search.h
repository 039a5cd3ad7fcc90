// solver_search.h — the solver's best-first search, shared by its whole-board and its tile-placing searches.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "board/solver.h"

namespace solver_search {

// Nodes are ordered by cost_weight * cost + estimate_weight * estimate; a weight above 1 on the
// estimate trades length for fewer nodes. With equal weights and a consistent estimate the
// solution found is a shortest one.
struct settings {
  int cost_weight = 1;
  int estimate_weight = 1;
  std::uint32_t node_budget = 0;  // the search gives up rather than meet more boards
};

constexpr std::uint32_t NO_PARENT = 0xFFFFFFFFu;
constexpr int MAX_COST = 255;

// The table's slot for `key`: the one holding it, or the empty one where it belongs.
inline std::uint32_t &table_slot(std::uint64_t key, std::uint32_t mask) {
  std::uint64_t mixed = key * 0x9E3779B97F4A7C15ull;
  std::uint32_t slot = static_cast<std::uint32_t>(mixed >> 32) & mask;
  for (;; slot = (slot + 1) & mask) {
    const std::uint32_t entry = solver.table[slot];
    if (entry == 0 || solver.nodes[entry - 1].key == key) return solver.table[slot];
  }
}

// One search's use of the record's memory: the table grows with the nodes instead of being sized
// for the budget, so a small search touches few pages.
class search_memory {
 public:
  explicit search_memory(std::uint32_t budget, int priorities);
  ~search_memory();
  // The node holding `key`, added when new; NO_PARENT when the budget is spent.
  std::uint32_t find_or_add(std::uint64_t key, bool &added);
  void push(int priority, std::uint32_t node);
  // The next node of lowest priority, false when none is left.
  bool pop(std::uint32_t &node, int &priority);
  // The moves from the start to `node`.
  std::vector<int> moves_to(std::uint32_t node) const;

 private:
  void grow_table();
  std::uint32_t budget_;
  std::uint32_t mask_ = 0;
  int lowest_ = 0;
  int highest_ = -1;
};

template <class problem>
bool best_first(const problem &p, const settings &s, std::vector<int> &moves) {
  search_memory memory(s.node_budget, (s.cost_weight + s.estimate_weight) * (MAX_COST + 1));
  auto priority_of = [&](const solver_node &n) { return s.cost_weight * n.cost + s.estimate_weight * n.estimate; };
  bool added = false;
  const std::uint32_t start = memory.find_or_add(p.start(), added);
  if (start == NO_PARENT) return false;
  solver.nodes[start] = {p.start(), NO_PARENT, 0, 0, static_cast<std::uint8_t>(p.estimate(p.start())), 0};
  memory.push(priority_of(solver.nodes[start]), start);
  std::uint32_t index = 0;
  int priority = 0;
  while (memory.pop(index, priority)) {
    solver_node &n = solver.nodes[index];
    if (n.closed || priority_of(n) != priority) continue;  // expanded already, or pushed again since
    n.closed = 1;
    const solver_node here = n;
    if (p.is_goal(here.key)) {
      moves = memory.moves_to(index);
      return true;
    }
    if (here.cost == MAX_COST) continue;
    bool spent = false;
    p.expand(here.key, here.estimate, [&](std::uint64_t key, int move, int estimate) {
      const std::uint32_t child = spent ? NO_PARENT : memory.find_or_add(key, added);
      if (child == NO_PARENT) {
        spent = true;
        return;
      }
      solver_node &c = solver.nodes[child];
      if (!added && (c.closed || c.cost <= here.cost + 1)) return;
      c = {key, index, static_cast<std::uint8_t>(move), static_cast<std::uint8_t>(here.cost + 1),
           static_cast<std::uint8_t>(estimate), 0};
      memory.push(priority_of(c), child);
    });
    if (spent) return false;
  }
  return false;
}

}  // namespace solver_search
