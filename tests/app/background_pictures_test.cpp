// background_pictures_test.cpp — whole games started by mouse and by keys, their pictures decoded on the real worker threads.
//
// Each pass first waits for the workers to finish what they were given, so a run repeats exactly and
// the cache takes in every decode it asked for before drawing: a picture evicted while on screen shows
// as a frame without its tiles, and as a second decode of it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/harness.h"
#include "solver15.h"

namespace {

constexpr int PICTURES = 8;

// Picture k (1 to 8) is one plain colour, none of them black.
std::uint32_t colour_of(int picture) {
  return std::uint32_t(0x20 * picture) << 16 | 0x80u << 8 | std::uint32_t(0xF0 - 0x10 * picture);
}

// A folder of eight plain pictures, more than the picture cache holds, all on the list's first page.
class BackgroundPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int k = 1; k <= PICTURES; ++k) {
      SDL_Surface *plain = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_FillRect(plain, nullptr, 0xFF000000u | colour_of(k));
      const std::string file = "dat/img/p" + std::to_string(k) + ".png";
      ASSERT_EQ(IMG_SavePNG(plain, file.c_str()), 0) << IMG_GetError();
      SDL_FreeSurface(plain);
    }
  }
  game_folder folder;
};

// What one whole game showed.
struct game_record {
  int faults = 0;           // frames that showed the played picture without its tiles
  std::string first_fault;
  int play_frames = 0, result_frames = 0;
  int decodes_of_played = 0;
};

// The title, then `choose_and_start` to a game, the board still for a while and then solved by
// arrows, the result screen for a while, and Escape.
game_record play_game(const std::vector<ScriptedInput> &choose_and_start) {
  std::deque<ScriptedInput> queued = {{}, {}, key(KEY_Z), {}, {}};
  queued.insert(queued.end(), choose_and_start.begin(), choose_and_start.end());
  bool solving = false;
  int result_passes = 0;
  int pass_state = 0;  // the screen the pass being drawn runs
  game_record record;
  scripted_run game;
  game.background_pictures = true;
  game.input = [&](int) {
    EXPECT_TRUE(WaitForPictureDecoding(10'000)) << "the workers never finished";
    pass_state = func_state;
    if (func_state == STATE_PLAY && !solving) {
      solving = true;
      // A still board is where a cache that keeps working would show.
      queued.assign(30, ScriptedInput{});
      for (int arrow : solver15().solve(board_tiles())) {
        queued.push_back(key(arrow));
        queued.emplace_back();
      }
    }
    if (func_state == STATE_RESULT) return ++result_passes == 30 ? key(KEY_ESCAPE) : ScriptedInput{};
    if (queued.empty()) return func_state == STATE_PLAY ? ScriptedInput{} : key(KEY_ESCAPE);
    const ScriptedInput next = queued.front();
    queued.pop_front();
    return next;
  };
  game.on_present = [&](int frame) {
    const int played = menu.selected_picture;
    if (pass_state != STATE_PLAY && pass_state != STATE_RESULT) return;
    // Read while the game runs: the cache forgets everything when the platform shuts.
    if (picture_group_exists(played)) record.decodes_of_played = PictureDecodeCount(picture_tiles[played][0]);
    const auto fault = [&](const char *what) {
      if (record.faults++ == 0) record.first_fault = "frame " + std::to_string(frame) + ": " + what;
    };
    if (pass_state == STATE_PLAY) {
      ++record.play_frames;
      // The middle of every tile at rest shows the picture's colour.
      for (const board_cell &c : board.cells) {
        if (c.is_wall != 0 || c.occupied != 1 || board.glide_step != 0) continue;
        if (BackBufferPixel(c.x + 80, c.y + 60) != colour_of(played)) {
          fault("the board without its tiles");
          break;
        }
      }
    } else {
      ++record.result_frames;
      if (BackBufferPixel(560, 420) != colour_of(played)) fault("the result without its picture");
    }
  };
  game.run();
  return record;
}

TEST_F(BackgroundPictures, APictureOnScreenIsDecodedOnceAndNeverEvicted) {
  // Click row 3, then down over rows 5 to 7 and on along a diagonal to the OK button.
  const std::vector<ScriptedInput> click_row_then_to_ok = {
      pointer_at(490, 70, true), pointer_at(490, 70),  pointer_at(490, 110), pointer_at(490, 130),
      pointer_at(490, 150),      pointer_at(400, 230), pointer_at(300, 300), pointer_at(200, 350)};
  const auto then = [&](std::initializer_list<ScriptedInput> start) {
    std::vector<ScriptedInput> inputs = click_row_then_to_ok;
    inputs.insert(inputs.end(), start);
    return inputs;
  };
  const struct {
    const char *path;
    std::vector<ScriptedInput> choose_and_start;
  } paths[] = {
      {"click a row, click OK", then({pointer_at(200, 350), pointer_at(200, 350, true), pointer_at(200, 350)})},
      // Z confirms the row under the pointer again as it starts, so this game is on picture 5.
      {"click a row, Z", then({key(KEY_Z), {}})},
      {"Z, Z", {key(KEY_Z), {}, {}, key(KEY_Z), {}}},
  };
  for (const auto &path : paths) {
    SCOPED_TRACE(path.path);
    const game_record record = play_game(path.choose_and_start);
    EXPECT_GT(record.play_frames, 30);
    EXPECT_GT(record.result_frames, 20);
    EXPECT_EQ(record.faults, 0) << "first: " << record.first_fault;
    EXPECT_EQ(record.decodes_of_played, 1) << "the played picture was decoded again during the game";
  }
}

}  // namespace
