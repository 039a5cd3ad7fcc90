// screenshots.cpp — the README's pictures of each screen, taken from the real game loop with the shipped data.
//
// Usage: build/tools/screenshots/screenshots OUT_FOLDER [LANGUAGE]   (from the repository root)
// The game runs headless on scripted keys; the back buffer saved is, pixel for pixel, what
// the window shows. LANGUAGE ("en", "ja") takes the screens in a translation from the build's
// catalogues; without it they show the texts as written, as the README's do.
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "app/app.h"
#include "board/board.h"
#include "menus/menus.h"
#include "platform/platform.h"
#include "platform/platform_testing.h"

namespace {

// One run of the game: keys held in given passes, frames saved after given passes, then Escape.
struct run {
  std::map<int, int> key_at_pass;             // pass -> scan code held in that pass alone
  std::map<int, std::string> save_after_pass;  // pass -> file name
  int last_pass = 0;
};

void play(const run &script, const std::string &folder, const std::string &language) {
  reset_game_records();
  HeadlessOptions options;
  options.seed = 20261216;
  options.language = language;
  options.locale_folder = TILORA_BUILD_LOCALE_DIR;
  options.input = [&](int pass) {
    ScriptedInput input;
    if (auto key = script.key_at_pass.find(pass); key != script.key_at_pass.end()) input.keys[key->second] = 1;
    if (pass >= script.last_pass) input.keys[KEY_ESCAPE] = 1;
    return input;
  };
  options.on_present = [&](int frame) {
    if (auto name = script.save_after_pass.find(frame); name != script.save_after_pass.end()) {
      const std::string path = folder + "/" + name->second;
      if (SaveBackBufferPng(path.c_str()) != 0) std::fprintf(stderr, "screenshots: cannot write %s\n", path.c_str());
    }
  };
  UseHeadlessPlatform(options);
  run_game();
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: screenshots OUT_FOLDER [LANGUAGE]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::string language = argc == 3 ? argv[2] : "";
  // Title; Z; Down to the second picture; Z chooses it; Z starts; a few moves.
  play({{{3, KEY_Z}, {6, KEY_DOWN}, {9, KEY_Z}, {12, KEY_Z}, {15, KEY_UP}, {18, KEY_LEFT}, {21, KEY_UP}},
        {{2, "title.png"}, {10, "selection.png"}, {22, "play.png"}},
        25},
       folder, language);
  // A deal that leaves every tile at home ends play at once: the result screen and its message.
  UseScriptedRandom([](int bound) { return bound; });
  play({{{3, KEY_Z}, {6, KEY_DOWN}, {9, KEY_Z}, {12, KEY_Z}, {16, KEY_Z}}, {{17, "result.png"}}, 19}, folder, language);
  UseScriptedRandom(nullptr);
  return 0;
}
