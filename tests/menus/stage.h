// stage.h — runs the real game loop on a small fixed fixture: a made-up catalogue, solid-colour images, scripted passes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/harness.h"

// The fixture's colours (0xRRGGBB); none is black, which images treat as transparent.
namespace colour {
constexpr std::uint32_t back = 0x203040;
constexpr std::uint32_t clover1 = 0x80C080;
constexpr std::uint32_t clover2 = 0x60A060;
constexpr std::uint32_t clover3 = 0xE0F0E0;
constexpr std::uint32_t btm = 0xF0A000;
constexpr std::uint32_t clover2_2 = 0xA0D0F0;
constexpr std::uint32_t bg_left = 0x304080;
constexpr std::uint32_t bg_right = 0x405090;
constexpr std::uint32_t logo = 0xF0F0A0;
constexpr std::uint32_t back_b = 0x9000C0;
constexpr std::uint32_t next = 0xC00090;
constexpr std::uint32_t cleared = 0x000000;
// Tile t of picture p.
constexpr std::uint32_t tile(int picture, int t) {
  return std::uint32_t(8 + 15 * t) << 16 | std::uint32_t(60 + 3 * picture) << 8 | 200u;
}
}  // namespace colour

// Sizes of the fixture's screen images.
constexpr int CLOVER_WIDTH = 250, CLOVER_CAP = 48, CLOVER_STRIP = 4;
constexpr int LOGO_WIDTH = 200, LOGO_HEIGHT = 100;
constexpr int PAGE_BUTTON_WIDTH = 18, PAGE_BUTTON_HEIGHT = 40;
constexpr int TILED_PICTURES = 3;  // pictures 1 to 3 get real tiles; the rest stay empty

// Handles the fixture gives the sounds, so the play record tells them apart.
constexpr int FIXTURE_MUSIC = 901;
constexpr int FIXTURE_CLICK = 902;

inline int solid_image(int width, int height, std::uint32_t rgb) {
  std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), 0xFF000000u | rgb);
  return CreateImageFromPixels(width, height, pixels.data());
}

// The first n picture names: pic01.png, pic02.png, ...
inline std::vector<std::string> picture_files(int n) {
  std::vector<std::string> names;
  for (int i = 1; i <= n; ++i) names.push_back((i < 10 ? "pic0" : "pic") + std::to_string(i) + ".png");
  return names;
}

// A board with every tile at home and the gap (tile 0) in the top-left cell.
inline void lay_solved_board() {
  board = {};
  for (int i = 0; i < BOARD_CELLS; ++i) {
    board_cell &cell = board.cells[i];
    const int row = i / BOARD_SIDE, column = i % BOARD_SIDE;
    if (row == 0 || row == BOARD_SIDE - 1 || column == 0 || column == BOARD_SIDE - 1) {
      cell.is_wall = 1;
      cell.occupied = 1;
      continue;
    }
    const int n = 4 * (row - 1) + (column - 1);
    cell = {160 * (n % 4), 120 * (n / 4), 0, n, 0, n == 0 ? 0 : 1};
  }
}

// What one scripted pass left behind.
struct pass_log {
  menu_record menu;
  int state;                       // func_state after the pass
  std::int64_t waited_ms;          // time the pass's handlers spent waiting
  std::vector<SoundPlay> sounds;   // sounds played during the pass
};

inline int count_plays(const std::vector<SoundPlay> &sounds, int sound, int play_type) {
  int n = 0;
  for (const SoundPlay &play : sounds) n += play.sound == sound && play.play_type == play_type;
  return n;
}

struct stage {
  // Picture file names, catalogue entries 2 onwards; search_failed leaves the catalogue as a failed
  // search does (picture_count 0).
  std::vector<std::string> names;
  bool search_failed = false;
  int state = STATE_SELECTION;   // the screen the script starts on
  bool images = true;            // solid-colour screen images and tiles for pictures 1 to 3
  std::function<void()> prepare; // last word on the records before the first scripted pass
  ScriptedInput before;          // input of the start-up pass, to have keys held from before
  std::string language;          // the player's language, as HeadlessOptions has it
  std::vector<ScriptedInput> script;      // one input per pass; Escape follows the last
  std::function<void(int pass)> look;     // after each scripted pass is drawn (passes counted from 0)
  std::vector<pass_log> log;

  void run() {
    scripted_run game;
    game.language = language;
    std::int64_t pass_start = 0;
    std::size_t sounds_before = 0;
    game.input = [&](int pass) {
      if (pass == 0) return before;
      if (pass == 1) install();
      pass_start = PlatformMilliseconds();
      sounds_before = SoundPlayLog().size();
      const std::size_t k = std::size_t(pass - 1);
      return k < script.size() ? script[k] : keys_down({KEY_ESCAPE});
    };
    game.on_present = [&](int frame) {
      if (frame == 0) return;
      const auto &plays = SoundPlayLog();
      log.push_back({menu, func_state, PlatformMilliseconds() - pass_start,
                     std::vector<SoundPlay>(plays.begin() + long(sounds_before), plays.end())});
      if (look) look(frame - 1);
    };
    game.run();
    ASSERT_EQ(log.size(), script.size()) << "every scripted pass was presented";
  }

 private:
  void install() {
    picture_names.clear();
    picture_count = 0;
    if (!search_failed) {
      picture_names = {".", ".."};
      picture_names.insert(picture_names.end(), names.begin(), names.end());
      picture_count = int(picture_names.size()) - 1;
    }
    snd_kesiki = FIXTURE_MUSIC;
    snd_pi01 = FIXTURE_CLICK;
    if (images) make_images();
    reset_menu();
    lay_solved_board();
    func_state = state;
    if (prepare) prepare();
  }

  static void make_images() {
    img_back = solid_image(640, 480, colour::back);
    img_clover1 = solid_image(CLOVER_WIDTH, CLOVER_CAP, colour::clover1);
    img_clover2 = solid_image(CLOVER_WIDTH, CLOVER_CAP, colour::clover2);
    img_clover3 = solid_image(CLOVER_WIDTH, CLOVER_STRIP, colour::clover3);
    img_btm = solid_image(20, 20, colour::btm);
    img_clover2_2 = solid_image(180, 20, colour::clover2_2);
    const std::uint32_t bg[2] = {0xFF000000u | colour::bg_left, 0xFF000000u | colour::bg_right};
    img_bg = CreateImageFromPixels(2, 1, bg);
    img_logo = solid_image(LOGO_WIDTH, LOGO_HEIGHT, colour::logo);
    img_back_b = solid_image(PAGE_BUTTON_WIDTH, PAGE_BUTTON_HEIGHT, colour::back_b);
    img_next = solid_image(PAGE_BUTTON_WIDTH, PAGE_BUTTON_HEIGHT, colour::next);
    picture_tiles.resize(TILED_PICTURES + 1);
    for (int p = 1; p <= TILED_PICTURES; ++p) {
      for (int t = 0; t < TILES_PER_PICTURE; ++t) picture_tiles[p][t] = solid_image(160, 120, colour::tile(p, t));
    }
  }
};

// The selection screen with `picture` chosen on `row` and the cursor left on it.
inline void choose(int picture, int row) {
  menu.phase = PHASE_CHOSEN;
  menu.selected_picture = picture;
  menu.chosen_row = row;
  menu.cursor_row = row;
}

// Script pieces, beside the harness's key() and pointer_at().
inline ScriptedInput nothing() { return {}; }
// A key pressed in one pass and released in the next.
inline void tap(std::vector<ScriptedInput> &script, int code, int times = 1) {
  for (int i = 0; i < times; ++i) {
    script.push_back(key(code));
    script.push_back(nothing());
  }
}
inline void hold(std::vector<ScriptedInput> &script, const ScriptedInput &input, int passes) {
  script.insert(script.end(), std::size_t(passes), input);
}

// The tests run in an empty folder of their own, so the start-up scan finds no pictures of anyone's.
class empty_working_folder : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/tilora-menus-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path folder_, previous_;
};
