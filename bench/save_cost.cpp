// save_cost.cpp — what saving the unfinished game after a move costs: on the main thread (the file's text made and handed over), and through to the disk.
//
// Google Benchmark, per board side and moves already made: `keep/SIDE/MOVES` is the main thread's
// share after one more move (the write itself runs on the platform's writer thread);
// `on_disk/SIDE/MOVES` waits for the write to reach the disk as well (a new file, flushed, renamed
// over the old one). The data folder is a scratch folder under /tmp, or BENCH_DATA_DIR when set
// (to measure another disk).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/progress.h"
#include "board/board.h"
#include "platform/platform.h"
#include "platform/platform_testing.h"

namespace {

std::string data_folder() {
  static std::string folder = [] {
    if (const char *given = std::getenv("BENCH_DATA_DIR")) return std::string(given);
    char pattern[] = "/tmp/tilora-save-bench-XXXXXX";
    return std::string(mkdtemp(pattern) ? pattern : "/tmp");
  }();
  return folder;
}

// A dealt board at `side` with `moves` moves behind it, the platform running headless over the data folder.
void start(int side, int moves) {
  reset_game_records();
  HeadlessOptions options;
  options.data_folder = data_folder();
  UseHeadlessPlatform(options);
  StartPlatform();
  lay_out_board(side);
  shuffle_board();
  board.clock_running = 1;
  board.started_at = 0;
  board.history.assign(static_cast<std::size_t>(moves), MOVE_LEFT);
  kept_game.file = "game-0123456789abcdef-" + std::to_string(side) + ".json";
}

void run(benchmark::State &state, bool to_disk) {
  start(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int code = MOVE_LEFT;
  for (auto _ : state) {
    code = code == MOVE_LEFT ? MOVE_RIGHT : MOVE_LEFT;
    board.history.back() = code;  // one more move, the count standing still from round to round
    keep_unfinished_game();
    if (to_disk) FlushDataFiles();
  }
  FlushDataFiles();
  ShutPlatform();
}

void keep(benchmark::State &state) { run(state, false); }
void on_disk(benchmark::State &state) { run(state, true); }

void sizes(benchmark::internal::Benchmark *b) {
  for (int side : {4, 8}) {
    for (int moves : {1, 200, 5000}) b->Args({side, moves});
  }
}

}  // namespace

BENCHMARK(keep)->Apply(sizes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(on_disk)->Apply(sizes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_MAIN();
