// language.cpp — what the player's language costs: a text looked up at a draw site, and the platform's start in English against the texts as written.
//
// Headless, with the build's catalogues; the start includes the text's own opening (the face
// lookup runs on its thread and is waited for), so the difference between the two is the
// language's share.
#include <benchmark/benchmark.h>

#include "app/texts.h"
#include "platform/platform.h"
#include "platform/platform_testing.h"

namespace {

void start_in(const char *language) {
  HeadlessOptions options;
  options.language = language;
  options.locale_folder = TILORA_BUILD_LOCALE_DIR;
  UseHeadlessPlatform(options);
}

void translate_text(benchmark::State &state) {
  start_in("en");
  SetGameTexts(GAME_TEXTS, static_cast<int>(std::size(GAME_TEXTS)));
  if (StartPlatform() != 0) {
    state.SkipWithError("the platform did not start");
    return;
  }
  for (auto _ : state) {
    for (const char *text : GAME_TEXTS) benchmark::DoNotOptimize(TranslateText(text));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(std::size(GAME_TEXTS)));
  ShutPlatform();
}
BENCHMARK(translate_text)->Unit(benchmark::kNanosecond);

void start_and_shut(benchmark::State &state, const char *language) {
  for (auto _ : state) {
    start_in(language);
    SetGameTexts(GAME_TEXTS, static_cast<int>(std::size(GAME_TEXTS)));
    if (StartPlatform() != 0) {
      state.SkipWithError("the platform did not start");
      return;
    }
    // The first text waits for the face, as the first frame does.
    const int font = CreateFontToHandle(nullptr, -1, 3, FONT_TYPE_ANTIALIASED, -1, -1, 0);
    benchmark::DoNotOptimize(TranslateText(TEXT_OK_BUTTON));
    DeleteFontToHandle(font);
    ShutPlatform();
  }
}
BENCHMARK_CAPTURE(start_and_shut, as_written, "")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(start_and_shut, english, "en")->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
