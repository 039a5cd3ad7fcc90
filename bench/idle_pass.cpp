// idle_pass.cpp — the cost of one pass that changes nothing: clear, the same frame again, present.
//
// Counted as CPU time, so the pacing sleep of each present does not count. With DISPLAY set the
// frame goes to a real window (and is skipped as unchanged); without it the headless platform runs.
// In a window, an event is queued before each present, or the platform would wait for one
// instead of running the next pass: this measures the pass itself, not the idle wait.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/platform.h"
#include "platform/platform_testing.h"

namespace {

void idle_pass(benchmark::State &state) {
  const bool windowed = std::getenv("DISPLAY") != nullptr;
  if (!windowed) UseHeadlessPlatform({});
  SetMainWindowText("Tilora bench");
  if (StartPlatform() != 0 || SetDrawTarget(DRAW_TARGET_BACK) != 0) {
    state.SkipWithError("the platform did not start");
    return;
  }
  for (auto _ : state) {
    ProcessWindowMessages();
    ClearDrawTarget();
    if (windowed) {
      SDL_Event wake{};
      wake.type = SDL_USEREVENT;
      SDL_PushEvent(&wake);
    }
    PresentFrame();
  }
  state.counters["uploaded"] = UploadedFrameCount();
  state.counters["skipped"] = SkippedFrameCount();
  state.SetLabel(windowed ? "window" : "headless");
  ShutPlatform();
}
BENCHMARK(idle_pass)->MeasureProcessCPUTime()->UseRealTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
