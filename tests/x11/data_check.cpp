// data_check.cpp — a test tool: reads one of the game's data files as the game does and prints what it holds, or fails.
//
//   data_check FILE   settings.json: "settings"; bests.json: "finished T" (T the games finished, all
//                     pictures and sizes); game-*.json: "moves M milliseconds T tiles t0 t1 ..." (T the
//                     game's time). Exit 1 when the game would refuse the file.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/progress.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: data_check FILE\n");
    return 2;
  }
  const std::string path = argv[1];
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string name = path.substr(path.find_last_of('/') + 1);
  if (name == "settings.json") {
    settings_record settings;
    if (!parse_settings(text.str(), settings)) return 1;
    std::printf("settings\n");
  } else if (name == "bests.json") {
    std::map<std::string, bests_record> bests;
    if (!parse_bests(text.str(), bests)) return 1;
    long long finished = 0;
    for (const auto &entry : bests) finished += entry.second.finished;
    std::printf("finished %lld\n", finished);
  } else {
    unfinished_game game;
    if (!parse_unfinished_game(text.str(), game)) return 1;
    std::printf("moves %zu milliseconds %lld tiles", game.history.size(), game.milliseconds);
    for (int tile : game.tiles) std::printf(" %d", tile);
    std::printf("\n");
  }
  return 0;
}
