// pass_cost.cpp — the CPU cost of one pass on each screen: its drawing alone, and the whole pass of the real loop.
//
// Run from the repository root. The game runs headless from a folder of its own: the shipped data
// plus copies of the shipped pictures under other names, so that the list shows a full page of 18.
//
//   draw        the screen's drawing functions and the painting of their whole frame into the back
//               buffer: what a pass costs when all of the frame must be painted (a screen's first)
//   pass        one pass of run_game itself on that screen, input and all: window messages, clear,
//               sample_keyboard, the screen's handlers, present; an unchanged frame is not painted
//   pass_paint  the same pass with its frame painted as a window's is: the part that changed since
//               the last painting (nothing on a still screen, the gliding tiles while they glide)
//
// Time (Google Benchmark, thread CPU time): pass_cost [--benchmark_filter=...]
// Pixels: `pass_cost checksum` prints a checksum of each screen's painted frame.
// Instructions: bench/instructions, which runs `pass_cost count PASSES` under callgrind and reads
// one dump per screen and part, holding only the counted passes.
#include <benchmark/benchmark.h>
#include <unistd.h>
// Valgrind's header only marks the counted span; without it (valgrind not installed) the marks do nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name) static_cast<void>(name)
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/assets.h"
#include "app/catalogue.h"
#include "app/input.h"
#include "app/states.h"
#include "board/board.h"
#include "menus/menus.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"

namespace fs = std::filesystem;

namespace {

// Passes run before any is counted: the first passes fill the text cache and start the music.
constexpr int WARM_UP_PASSES = 10;
constexpr int FULL_PAGE = LIST_ROWS;
constexpr int SEED = 7;

// glide: play while tiles glide, three of them together in the drawing part (a click's line slide),
// and a press every other pass in the whole passes; glide_h the same with H held, numbers shown.
enum screen_id { TITLE, SELECTION, PLAY, RESULT_0, RESULT_3, RESULT_4, GLIDE, GLIDE_H, SCREENS };
const char *const screen_names[SCREENS] = {"title", "selection", "play", "result0", "result3", "result4", "glide", "glide_h"};

bool gliding(screen_id screen) { return screen == GLIDE || screen == GLIDE_H; }

enum part_id { DRAW, PASS, PASS_PAINT, PARTS };
const char *const part_names[PARTS] = {"draw", "pass", "pass_paint"};

// The data folder, made once and removed when the program ends.
struct data_folder {
  fs::path path;
  data_folder() {
    const fs::path repository = fs::current_path();
    path = fs::temp_directory_path() / ("tilora-pass-cost-" + std::to_string(getpid()));
    fs::remove_all(path);
    fs::create_directories(path / "dat" / "img");
    fs::copy(repository / "dat" / "system", path / "dat" / "system", fs::copy_options::recursive);
    std::vector<fs::path> shipped;
    for (const auto &entry : fs::directory_iterator(repository / "dat" / "img")) shipped.push_back(entry.path());
    std::sort(shipped.begin(), shipped.end());
    for (std::size_t i = 0; i < shipped.size(); ++i) {
      fs::copy_file(shipped[i], path / "dat" / "img" / shipped[i].filename());
    }
    for (std::size_t i = shipped.size(); i < FULL_PAGE && !shipped.empty(); ++i) {
      const fs::path &from = shipped[i % shipped.size()];
      fs::copy_file(from, path / "dat" / "img" / ("zz_copy_" + std::to_string(i) + from.extension().string()));
    }
  }
  ~data_folder() { fs::remove_all(path); }
};

void use_data_folder() {
  static const data_folder folder;
  fs::current_path(folder.path);
}

// Puts the game on a screen as a player would find it there: a full page with picture 6 chosen
// (list row 9), a dealt board of that picture (for the glides too), and its finished picture on
// the result screens.
void enter(screen_id screen) {
  constexpr int row = 9;
  menu.selected_picture = menu.first_index + row - 4;
  switch (screen) {
    case TITLE:
      func_state = STATE_TITLE;
      break;
    case SELECTION:
      menu.phase = PHASE_CHOSEN;
      menu.cursor_row = menu.chosen_row = row;
      func_state = STATE_SELECTION;
      break;
    case PLAY:
    case GLIDE:
    case GLIDE_H:
      setup_board();
      shuffle_board();
      menu.phase = PHASE_BROWSING;
      func_state = STATE_PLAY;
      break;
    case RESULT_0:
    case RESULT_3:
    case RESULT_4:
      setup_board();
      menu.phase = screen == RESULT_0 ? 0 : screen == RESULT_3 ? 3 : 4;
      func_state = STATE_RESULT;
      break;
    default:
      break;
  }
}

// Three moves left from the dealt board's gap in the top-left corner, made one glide of three tiles
// as a click on the row's last tile makes it, shown at its second pass, where they stand furthest
// from home of any pass that follows a press.
void start_line_glide() {
  std::fill(std::begin(key_hold), std::end(key_hold), 0);
  for (int k = 0; k < 3; ++k) {
    key_hold[KEY_LEFT] = 1;
    update_moves();
  }
  key_hold[KEY_LEFT] = 0;
  board.glide_tiles = 3;
  update_moves();
}

void draw_screen(screen_id screen) {
  switch (screen) {
    case TITLE: draw_title(); break;
    case SELECTION: draw_selection(); break;
    case PLAY:
    case GLIDE:
    case GLIDE_H:
      draw_board_tiles();
      draw_board_grid();
      draw_board_numbers();
      break;
    default: draw_result(); break;
  }
}

int state_of(screen_id screen) {
  switch (screen) {
    case TITLE: return STATE_TITLE;
    case SELECTION: return STATE_SELECTION;
    case PLAY:
    case GLIDE:
    case GLIDE_H: return STATE_PLAY;
    default: return STATE_RESULT;
  }
}

// The drawing part: `keep_going` is asked before each drawing and ends the loop with false.
bool run_drawing(screen_id screen, const std::function<bool()> &keep_going) {
  use_data_folder();
  reset_game_records();
  HeadlessOptions options;
  options.seed = SEED;
  UseHeadlessPlatform(options);
  if (StartPlatform() != 0 || SetDrawTarget(DRAW_TARGET_BACK) != 0) return false;
  scan_pictures();
  load_assets();
  reset_menu();
  setup_board();
  enter(screen);
  if (gliding(screen)) start_line_glide();
  key_hold[KEY_H] = screen == GLIDE_H ? 1 : 0;
  const bool full_page = picture_count - 1 >= FULL_PAGE;
  // The back buffer would otherwise be painted only where the frame changed, which is nowhere.
  auto draw_and_paint_whole = [screen] {
    ClearDrawTarget();
    draw_screen(screen);
    platform::forget_shown_frame();
    BackBufferPixels();
  };
  for (int i = 0; i < WARM_UP_PASSES; ++i) draw_and_paint_whole();
  while (keep_going()) draw_and_paint_whole();
  ShutPlatform();
  return full_page;
}

// Whole passes of the real loop: `keep_going` is asked at the start of every pass after the
// warm-up (inside the pass's window messages), so the span between two asks is exactly one pass.
bool run_passes(screen_id screen, bool paint_every_pass, const std::function<bool()> &keep_going) {
  use_data_folder();
  reset_game_records();
  bool stayed = true;
  HeadlessOptions options;
  options.seed = SEED;
  options.input = [&](int pass) {
    ScriptedInput input;
    if (pass == 1) enter(screen);
    if (pass > 1 && func_state != state_of(screen)) stayed = false;
    if (pass > WARM_UP_PASSES) input.close_window = !keep_going();
    // Left and Right in turn, each pressed in one pass and let go in the next: a move every other
    // pass, each cutting the glide before it short, so that some tile is always gliding.
    if (gliding(screen) && pass > 1 && pass % 2 == 0) input.keys[pass % 4 == 0 ? KEY_LEFT : KEY_RIGHT] = 1;
    if (screen == GLIDE_H) input.keys[KEY_H] = 1;
    return input;
  };
  if (paint_every_pass) options.on_present = [](int) { BackBufferPixels(); };
  UseHeadlessPlatform(options);
  const bool full_page = run_game() == 0 && picture_count - 1 >= FULL_PAGE;
  return full_page && stayed;
}

bool run_part(screen_id screen, part_id part, const std::function<bool()> &keep_going) {
  return part == DRAW ? run_drawing(screen, keep_going) : run_passes(screen, part == PASS_PAINT, keep_going);
}

void timed(benchmark::State &state, screen_id screen, part_id part) {
  const fs::path repository = fs::current_path();
  if (!run_part(screen, part, [&] { return state.KeepRunning(); })) {
    state.SkipWithError("the screen did not hold, or the list was not full");
  }
  fs::current_path(repository);
}

// Each screen and part in turn, `passes` counted passes each: callgrind's counts are zeroed before
// the first and dumped after the last under the name "<screen> <part>" (a no-op outside valgrind).
int count_instructions(int passes) {
  for (int screen = 0; screen < SCREENS; ++screen) {
    for (int part = 0; part < PARTS; ++part) {
      const std::string name = std::string(screen_names[screen]) + " " + part_names[part];
      int left = passes;
      bool collecting = false;
      const bool ok = run_part(static_cast<screen_id>(screen), static_cast<part_id>(part), [&] {
        if (!collecting) {
          CALLGRIND_ZERO_STATS;
          collecting = true;
          return true;
        }
        if (--left > 0) return true;
        CALLGRIND_DUMP_STATS_AT(name.c_str());
        return false;
      });
      if (!ok) {
        std::fprintf(stderr, "pass_cost: %s: the screen did not hold, or the list was not full\n", name.c_str());
        return 1;
      }
    }
  }
  return 0;
}

// The painted frame of each screen as a checksum, so that a faster painting can be shown to paint
// the very same pixels as the one before it.
int print_checksums() {
  for (int screen = 0; screen < SCREENS; ++screen) {
    int drawn = 0;
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a over the 640 x 480 pixels
    run_drawing(static_cast<screen_id>(screen), [&] {
      if (drawn++ == 0) return true;
      const std::uint32_t *pixels = BackBufferPixels();
      for (int i = 0; pixels && i < 640 * 480; ++i) hash = (hash ^ (pixels[i] & 0xFFFFFFu)) * 1099511628211ULL;
      return false;
    });
    std::printf("%-10s %016llx\n", screen_names[screen], static_cast<unsigned long long>(hash));
  }
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc >= 2 && std::strcmp(argv[1], "checksum") == 0) return print_checksums();
  if (argc >= 2 && std::strcmp(argv[1], "count") == 0) {
    const int passes = argc >= 3 ? std::atoi(argv[2]) : 50;
    return count_instructions(passes > 0 ? passes : 50);
  }
  for (int part = 0; part < PARTS; ++part) {
    for (int screen = 0; screen < SCREENS; ++screen) {
      const std::string name = std::string(part_names[part]) + "/" + screen_names[screen];
      benchmark::RegisterBenchmark(name.c_str(), timed, static_cast<screen_id>(screen), static_cast<part_id>(part))
          ->Unit(benchmark::kMicrosecond)
          ->MinTime(0.5);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
