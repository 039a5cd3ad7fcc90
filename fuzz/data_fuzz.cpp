// data_fuzz.cpp — libFuzzer target: every data file the game reads (settings, bests, an unfinished game), from the input's bytes.
//
// Each parser takes the whole input. Whatever one accepts must be written back as a file it
// accepts again with the same values, or a file the game wrote could be refused on the next start.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/progress.h"

namespace {

void expect(bool condition, const char *what) {
  if (condition) return;
  std::fprintf(stderr, "data_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);

  settings_record settings, settings_again;
  if (parse_settings(text, settings)) {
    expect(parse_settings(settings_text(settings), settings_again) && settings_again == settings, "settings written back differ");
  }
  std::map<std::string, bests_record> bests, bests_again;
  if (parse_bests(text, bests)) {
    expect(parse_bests(bests_text(bests), bests_again) && bests_again == bests, "bests written back differ");
  }
  unfinished_game game, game_again;
  if (parse_unfinished_game(text, game)) {
    expect(parse_unfinished_game(unfinished_game_text(game), game_again) && game_again == game, "game written back differs");
  }
  return 0;
}
