// play_through_test.cpp — two whole games through the real loop from start-up, on pictures written to a folder of their own.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/harness.h"
#include "solver15.h"

namespace {

namespace fs = std::filesystem;

constexpr int PICTURES = 3;
const char *const picture_files[PICTURES] = {"alpha.png", "beta.png", "gamma.png"};

// Tile t of picture p (1 to 3) is one solid colour, so any frame can be read back tile by tile.
std::uint32_t tile_colour(int picture, int t) {
  return std::uint32_t(16 * t + 8) << 16 | std::uint32_t(40 + 60 * picture) << 8 | std::uint32_t(250 - 50 * picture);
}

void write_picture(const fs::path &path, int picture) {
  SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  for (int t = 0; t < 16; ++t) {
    const SDL_Rect tile{160 * (t % 4), 120 * (t / 4), 160, 120};
    SDL_FillRect(surface, &tile, 0xFF000000u | tile_colour(picture, t));
  }
  ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
}

// A short tone as a WAV file: the loader knows a sound by its bytes, whatever the file is called.
void write_sound(const fs::path &path) {
  const std::uint32_t rate = 8000, samples = 800;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char *>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char *>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + samples);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate);
  u16(1);
  u16(8);
  out.write("data", 4);
  u32(samples);
  for (std::uint32_t i = 0; i < samples; ++i) out.put(char((i / 10) % 2 ? 160 : 96));
}

class PlayThrough : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tilora-game-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    fs::create_directories(folder_ / "dat/img");
    fs::create_directories(folder_ / "dat/system/sound");
    for (int p = 0; p < PICTURES; ++p) write_picture(folder_ / "dat/img" / picture_files[p], p + 1);
    write_sound(folder_ / "dat/system/sound/kesiki.mp3");
    write_sound(folder_ / "dat/system/sound/pi01.mp3");
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }

 private:
  fs::path folder_, previous_;
};

// Plays the game as a person would: decides each pass's input from what the screen state shows.
struct player {
  std::deque<ScriptedInput> queued;
  int games_finished = 0;
  bool solving = false;
  std::vector<int> moves_per_game;
  std::vector<menu_record> back_on_selection;  // the menu as each return from the result screen found it
  int last_state = -1;

  ScriptedInput next() {
    if (last_state == STATE_RESULT && func_state == STATE_SELECTION) back_on_selection.push_back(menu);
    last_state = func_state;
    if (queued.empty()) plan();
    ScriptedInput input = queued.front();
    queued.pop_front();
    return input;
  }

  void then(std::initializer_list<ScriptedInput> inputs) { queued.insert(queued.end(), inputs); }

  void plan() {
    switch (func_state) {
      case STATE_TITLE:
        then({{}, {}, key(KEY_Z), {}});
        break;
      case STATE_SELECTION:
        if (games_finished == 0) {
          // Down to row 4 (picture 2), choose it with Z, start with Z.
          if (menu.phase == PHASE_BROWSING) then({key(KEY_DOWN), {}, key(KEY_Z), {}});
          else then({key(KEY_Z), {}});
        } else if (games_finished == 1) {
          // Click row 3 (picture 1), rest on the OK button, click it.
          if (menu.phase == PHASE_BROWSING) then({pointer_at(490, 70, true), pointer_at(490, 70)});
          else then({pointer_at(200, 350), pointer_at(200, 350, true), pointer_at(200, 350)});
        } else {
          then({key(KEY_ESCAPE)});
        }
        break;
      case STATE_SHUFFLE:
        then({{}});
        break;
      case STATE_PLAY:
        if (solving) {
          ADD_FAILURE() << "the board is not complete after the solution";
          then({key(KEY_ESCAPE)});
          break;
        }
        solving = true;
        {
          const std::vector<int> keys = solver15().solve(board_tiles());
          moves_per_game.push_back(int(keys.size()));
          if (keys.empty()) {
            ADD_FAILURE() << "no solution found";
            then({key(KEY_ESCAPE)});
          }
          for (int code : keys) then({key(code), {}});
        }
        break;
      case STATE_RESULT:
        solving = false;
        ++games_finished;
        then({{}, key(KEY_Z), {}, key(KEY_Z), {}, key(KEY_Z), {}});
        break;
      default:
        then({key(KEY_ESCAPE)});
    }
  }
};

std::uint32_t pixel(int x, int y) { return BackBufferPixel(x, y) & 0xFFFFFFu; }

TEST_F(PlayThrough, TwoGamesFromStartUpAndBack) {
  player you;
  std::vector<int> states;  // each distinct screen state in the order met
  int frames_checked = 0;
  int music_starts = 0;
  std::vector<int> result_pictures;  // picture shown whole by the first frame of each result screen

  scripted_run game;
  int drawn_in = 0;  // the state whose handlers drew the frame
  game.input = [&](int pass) {
    drawn_in = func_state;
    return pass == 0 ? ScriptedInput{} : you.next();
  };
  game.on_present = [&](int) {
    const bool first_of_screen = states.empty() || states.back() != drawn_in;
    if (first_of_screen) states.push_back(drawn_in);
    const int p = menu.selected_picture;
    if (drawn_in == STATE_PLAY && p >= 1 && p <= PICTURES) {
      // Every occupied cell shows its tile of the picture being played where it is drawn, gliding
      // or not; the gap stays black, unless a tile gliding out of it still covers its middle.
      for (int k = 0; k < 16; ++k) {
        const board_cell &cell = board.cells[7 + 6 * (k / 4) + k % 4];
        if (!cell.occupied && board.glide_step != 0) continue;
        const std::uint32_t expected = cell.occupied ? tile_colour(p, cell.tile) : 0;
        ASSERT_EQ(pixel(cell.x + 80, cell.y + 60), expected) << "cell " << k;
      }
      ++frames_checked;
    }
    if (drawn_in == STATE_SELECTION && menu.phase == PHASE_CHOSEN && p >= 1 && p <= PICTURES) {
      for (int t = 0; t < 16; ++t) {
        ASSERT_EQ(pixel(110 + 45 * (t % 4) + 22, 60 + 45 * (t / 4) + 22), tile_colour(p, t)) << "preview tile " << t;
      }
    }
    if (drawn_in == STATE_RESULT && first_of_screen) {
      bool whole = true;
      for (int t = 0; t < 16; ++t) whole &= pixel(160 * (t % 4) + 80, 120 * (t / 4) + 60) == tile_colour(p, t);
      if (whole) result_pictures.push_back(p);
    }
    music_starts = 0;
    for (const SoundPlay &play : SoundPlayLog()) music_starts += play.sound == snd_kesiki && play.play_type == PLAY_LOOP;
  };
  EXPECT_EQ(game.run(), 0);

  EXPECT_EQ(states, (std::vector<int>{STATE_STARTUP, STATE_TITLE, STATE_SELECTION, STATE_SHUFFLE, STATE_PLAY, STATE_RESULT,
                                      STATE_SELECTION, STATE_SHUFFLE, STATE_PLAY, STATE_RESULT, STATE_SELECTION}));
  EXPECT_EQ(picture_count, 1 + PICTURES);
  EXPECT_NE(snd_kesiki, -1) << "the sound files were loaded";
  EXPECT_EQ(music_starts, 1);
  ASSERT_EQ(you.moves_per_game.size(), 2u);
  RecordProperty("moves_first_game", you.moves_per_game[0]);
  RecordProperty("moves_second_game", you.moves_per_game[1]);
  EXPECT_GT(you.moves_per_game[0], 0) << "the deal left something to solve";
  EXPECT_GT(you.moves_per_game[1], 0);
  EXPECT_GE(frames_checked, you.moves_per_game[0] + you.moves_per_game[1]);
  EXPECT_EQ(result_pictures, (std::vector<int>{2, 1})) << "each result shows the whole picture just played";

  ASSERT_EQ(you.back_on_selection.size(), 2u);
  const menu_record &back = you.back_on_selection[0];
  EXPECT_EQ(back.phase, 0);
  EXPECT_EQ(back.page, 1);
  EXPECT_EQ(back.cursor_row, 4);
  EXPECT_EQ(back.selected_picture, 2);
  EXPECT_EQ(you.back_on_selection[1].selected_picture, 1);
  EXPECT_EQ(you.back_on_selection[1].cursor_row, 3);
}

}  // namespace
