// solver_step.cpp — the cost of one step towards the solution and the length of the solutions, at every size.
//
//   table [DEALS]  per side 3 to 8, over DEALS seeded random deals (1,000 unless given): the thread
//                  CPU time of the first step on each fresh board (a whole solve), its worst,
//                  99th percentile and median (and which deal was the worst, counted from 0);
//                  the worst and mean of the later steps along the plan; and
//                  the mean and longest solution. The deals of each side follow the last side's in
//                  one process, so the first deal pays for the searches' memory being touched;
//                  that memory, kept in the solver record, is reported at the end.
//   (no argument)  Google Benchmark: the first step on a fresh board, deal after deal, per side.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "board/solver.h"

namespace {

constexpr unsigned SEED = 20;

// A uniformly random solvable board: a shuffle, then two tiles exchanged if it came out unsolvable.
std::vector<int> random_deal(std::mt19937 &rng, int side) {
  std::vector<int> tiles(static_cast<std::size_t>(side * side));
  for (std::size_t cell = 0; cell < tiles.size(); ++cell) tiles[cell] = static_cast<int>(cell);
  for (std::size_t cell = tiles.size() - 1; cell > 0; --cell) std::swap(tiles[cell], tiles[rng() % (cell + 1)]);
  if (!board_solvable(tiles, side)) std::swap(*std::find(tiles.begin(), tiles.end(), 1), *std::find(tiles.begin(), tiles.end(), 2));
  return tiles;
}

double thread_ms() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The board after `move`, as the game makes it.
void make_move(std::vector<int> &tiles, int side, int move) {
  const int gap = static_cast<int>(std::find(tiles.begin(), tiles.end(), 0) - tiles.begin());
  const int source = move == MOVE_UP ? gap + side : move == MOVE_DOWN ? gap - side : move == MOVE_LEFT ? gap + 1 : gap - 1;
  std::swap(tiles[gap], tiles[source]);
}

struct side_figures {
  std::vector<double> first_ms;
  int worst_deal = 0;
  double later_worst_ms = 0;
  double later_total_ms = 0;
  long later_count = 0;
  long moves = 0;
  std::size_t longest = 0;
  int unsolved = 0;
};

// Plays every deal to the end by steps, timing each.
side_figures measure_side(int side, int deals) {
  std::mt19937 rng(SEED + static_cast<unsigned>(side));
  side_figures f;
  for (int d = 0; d < deals; ++d) {
    std::vector<int> tiles = random_deal(rng, side);
    std::size_t steps = 0;
    for (;; ++steps) {
      const double start = thread_ms();
      const int move = solution_step(tiles, side);
      const double spent = thread_ms() - start;
      if (steps == 0) {
        if (f.first_ms.empty() || spent > *std::max_element(f.first_ms.begin(), f.first_ms.end())) f.worst_deal = d;
        f.first_ms.push_back(spent);
      }
      else {
        f.later_worst_ms = std::max(f.later_worst_ms, spent);
        f.later_total_ms += spent;
        ++f.later_count;
      }
      if (move == MOVE_NONE) break;
      make_move(tiles, side, move);
    }
    f.unsolved += std::is_sorted(tiles.begin(), tiles.end()) ? 0 : 1;
    f.moves += static_cast<long>(steps);
    f.longest = std::max(f.longest, steps);
  }
  std::sort(f.first_ms.begin(), f.first_ms.end());
  return f;
}

int print_table(int deals) {
  std::printf("side  deals  first step ms: worst (deal)     p99  median   later steps: worst ms  mean us   mean length  longest  unsolved\n");
  for (int side = SOLVER_MIN_SIDE; side <= SOLVER_MAX_SIDE; ++side) {
    const side_figures f = measure_side(side, deals);
    const auto at = [&](double fraction) { return f.first_ms[static_cast<std::size_t>(fraction * (f.first_ms.size() - 1))]; };
    std::printf("%4d  %5d  %20.2f %6d  %6.2f  %6.3f   %21.3f  %7.2f   %11.1f  %7zu  %8d\n", side, deals, f.first_ms.back(), f.worst_deal, at(0.99),
                at(0.5), f.later_worst_ms, 1000 * f.later_total_ms / static_cast<double>(std::max(1L, f.later_count)),
                static_cast<double>(f.moves) / deals, f.longest, f.unsolved);
  }
  const std::size_t bytes = solver.nodes.capacity() * sizeof(solver_node) + solver.open.capacity() * sizeof(solver_open) +
                            (solver.table.capacity() + solver.open_heads.capacity()) * sizeof(std::uint32_t);
  std::printf("the searches' memory at the end: %zu KiB\n", bytes / 1024);
  return 0;
}

void first_step(benchmark::State &state) {
  const int side = static_cast<int>(state.range(0));
  std::mt19937 rng(SEED);
  std::vector<std::vector<int>> deals;
  for (int d = 0; d < 100; ++d) deals.push_back(random_deal(rng, side));
  std::size_t next = 0;
  for (auto _ : state) {
    solver.side = 0;  // a fresh board every time, never a step along the last plan
    benchmark::DoNotOptimize(solution_step(deals[next], side));
    next = (next + 1) % deals.size();
  }
}
BENCHMARK(first_step)->DenseRange(SOLVER_MIN_SIDE, SOLVER_MAX_SIDE)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  if (argc >= 2 && std::strcmp(argv[1], "table") == 0) return print_table(argc >= 3 ? std::atoi(argv[2]) : 1000);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
