// data_files.cpp — the cost of saving a data file: the call on the game's thread, and the writer's whole write, flushed and renamed.
//
// Usage: build/bench/data_files [Google Benchmark options]   The files go to a scratch folder under
// TMPDIR (else /tmp), on its disk: put TMPDIR on the disk that holds the player's home to measure
// that disk's flushes. Sizes of 1 KB (settings, one resumed game) and 50 KB (records of many pictures).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "platform/platform_testing.h"

namespace {

using wall_clock = std::chrono::steady_clock;

// Only the call: the game's thread hands the contents over and goes on; the writer is idle at each call, as after a move.
void write_call(benchmark::State &state) {
  const std::string contents(static_cast<std::size_t>(state.range(0)), 'r');
  for (auto _ : state) {
    const wall_clock::time_point start = wall_clock::now();
    if (WriteDataFile("records.json", contents) != 0) state.SkipWithError("no data folder");
    state.SetIterationTime(std::chrono::duration<double>(wall_clock::now() - start).count());
    FlushDataFiles();
  }
}

// The call and the wait for the writer: a new file written, flushed to disk, renamed over the old one, the folder flushed.
void write_to_disk(benchmark::State &state) {
  const std::string contents(static_cast<std::size_t>(state.range(0)), 'r');
  for (auto _ : state) {
    WriteDataFile("records.json", contents);
    if (FlushDataFiles() != 0) state.SkipWithError("the write failed");
  }
}

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  const char *tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tilora-bench-data-XXXXXX";
  if (!mkdtemp(pattern.data())) return 1;
  HeadlessOptions options;
  options.data_folder = pattern;
  UseHeadlessPlatform(options);
  for (int size : {1000, 50000}) {
    // Each call waits for its write outside the timing, so the timed part alone would set far too many iterations.
    benchmark::RegisterBenchmark("write_call", write_call)->Arg(size)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("write_to_disk", write_to_disk)->Arg(size)->UseRealTime()->Unit(benchmark::kMicrosecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  ShutPlatform();
  std::filesystem::remove_all(pattern);
  return 0;
}
