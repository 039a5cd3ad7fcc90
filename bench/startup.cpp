// startup.cpp — the start-up work (listing and loading every picture, image and sound) against decoding the same files alone.
//
// Run from the repository root. "shipped" is a copy of ./dat as it stands; "full" holds as many
// 640 x 480 pictures as the tile table takes, made by repeating the shipped ones. Each start-up
// figure has beside it the time SDL_image takes to decode the very same image files, so the ratio
// between the two is what the loading itself adds. The sounds are left out of both folders: the
// game opens the sound device and decodes its sounds on a thread of its own while it starts (a
// headless run like this one would decode them in line and only blur the figure).
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/catalogue.h"
#include "platform/platform.h"
#include "platform/platform_testing.h"

namespace fs = std::filesystem;

namespace {

const fs::path repository = fs::current_path();

// The data folders, built once per run and removed at its end.
struct temporary_folder {
  fs::path path;
  ~temporary_folder() { fs::remove_all(path); }
};

fs::path make_folder(const char *name, int pictures) {
  const fs::path root = fs::temp_directory_path() / ("tilora-bench-" + std::string(name) + "-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "dat" / "img");
  fs::create_directories(root / "dat" / "system");
  for (const auto &entry : fs::directory_iterator(repository / "dat" / "system")) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), root / "dat" / "system" / entry.path().filename());
  }
  std::vector<fs::path> shipped;
  for (const auto &entry : fs::directory_iterator(repository / "dat" / "img")) shipped.push_back(entry.path());
  std::sort(shipped.begin(), shipped.end());
  const int count = pictures > 0 ? pictures : int(shipped.size());
  for (int i = 0; i < count && !shipped.empty(); ++i) {
    const fs::path &from = shipped[std::size_t(i) % shipped.size()];
    fs::copy_file(from, root / "dat" / "img" / ("p" + std::to_string(i) + from.extension().string()));
  }
  return root;
}

fs::path folder_of(int which) {
  static const temporary_folder shipped{make_folder("shipped", 0)};
  static const temporary_folder full{make_folder("full", 49)};
  return which == 0 ? shipped.path : full.path;
}

std::vector<std::string> image_files(const fs::path &root) {
  std::vector<std::string> files;
  for (const char *sub : {"dat/img", "dat/system"}) {
    for (const auto &entry : fs::directory_iterator(root / sub)) {
      if (entry.is_regular_file()) files.push_back(entry.path().string());
    }
  }
  return files;
}

void reset_records() {
  picture_names.clear();
  picture_count = 0;
  picture_tiles.clear();
}

void scan_and_load(benchmark::State &state) {
  fs::current_path(folder_of(int(state.range(0))));
  for (auto _ : state) {
    UseHeadlessPlatform({});
    StartPlatform();
    reset_records();
    scan_pictures();
    load_assets();
    state.PauseTiming();
    ShutPlatform();
    state.ResumeTiming();
  }
  state.counters["pictures"] = picture_count - 1;
  fs::current_path(repository);
}

void decode_alone(benchmark::State &state) {
  const std::vector<std::string> files = image_files(folder_of(int(state.range(0))));
  for (auto _ : state) {
    for (const std::string &file : files) SDL_FreeSurface(IMG_Load(file.c_str()));
  }
  state.counters["files"] = double(files.size());
}

BENCHMARK(scan_and_load)->Arg(0)->Arg(1)->ArgName("full")->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(decode_alone)->Arg(0)->Arg(1)->ArgName("full")->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
