// pictures_test.cpp — pictures decoded after start-up: the preview's sign of work, and a start that waits for its picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "app/harness.h"

namespace fs = std::filesystem;

namespace {

constexpr int TITLE_Z = 2, CHOOSE_Z = 5, START_Z = 8, DECODED = 20, LAST = 30;

// The game in a folder of its own holding one red 640 x 480 picture (and no screen images).
class DecodingLater : public ::testing::Test {
 protected:
  void SetUp() override {
    old_dir = fs::current_path();
    dir = fs::temp_directory_path() / ("tilora-pictures-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "dat/img");
    fs::current_path(dir);
    SDL_Surface *red = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(red, nullptr, 0xFFFF0000);
    IMG_SavePNG(red, "dat/img/red.png");
    SDL_FreeSurface(red);
  }
  void TearDown() override {
    fs::current_path(old_dir);
    fs::remove_all(dir);
  }
  fs::path old_dir, dir;
};

// Title, then the picture chosen, then the start asked for while the picture is still pending.
ScriptedInput choose_and_start(int pass) {
  if (pass == TITLE_Z || pass == CHOOSE_Z || pass == START_Z) return key(KEY_Z);
  if (pass == DECODED) FinishPictureDecoding();
  return pass == LAST ? key(KEY_ESCAPE) : ScriptedInput{};
}

TEST_F(DecodingLater, ThePreviewShowsASignOfWorkAndTheStartWaitsForThePicture) {
  scripted_run game;
  game.hold_pictures = true;
  std::map<int, int> state_at;  // the state each pass left
  std::map<int, std::uint32_t> centre, tile;
  game.input = [&](int pass) {
    state_at[pass - 1] = func_state;
    return choose_and_start(pass);
  };
  game.on_present = [&](int frame) {
    centre[frame] = BackBufferPixel(200, 145);  // on the sign's upright spoke
    tile[frame] = BackBufferPixel(130, 80);     // inside the preview's first tile
  };
  game.run();
  for (int pass = CHOOSE_Z; pass < DECODED; ++pass) {
    EXPECT_EQ(state_at[pass], STATE_SELECTION) << "pass " << pass << ": no game on a picture not yet decoded";
    EXPECT_NE(tile[pass], 0xFF0000u) << "pass " << pass;
  }
  EXPECT_NE(centre[CHOOSE_Z + 1], centre[CHOOSE_Z + 5]) << "the sign turns with the passes";
  EXPECT_NE(centre[CHOOSE_Z + 1], 0u);
  EXPECT_EQ(state_at[DECODED], STATE_SHUFFLE) << "the start goes ahead in the pass the picture is ready";
  EXPECT_EQ(state_at[DECODED + 1], STATE_PLAY);
}

TEST_F(DecodingLater, EscapeWhileTheStartWaitsEndsTheGameAtOnce) {
  scripted_run game;
  game.hold_pictures = true;
  game.input = [](int pass) { return pass == START_Z + 3 ? key(KEY_ESCAPE) : choose_and_start(pass); };
  EXPECT_EQ(game.run(), 0);
  EXPECT_EQ(game.frames, START_Z + 3);
  EXPECT_EQ(func_state, STATE_SELECTION);
}

TEST_F(DecodingLater, XWhileTheStartWaitsDropsTheStart) {
  scripted_run game;
  game.hold_pictures = true;
  int state_after_decoding = -1;
  game.input = [&](int pass) {
    if (pass == DECODED + 2) state_after_decoding = func_state;
    return pass == START_Z + 2 ? key(KEY_X) : choose_and_start(pass);
  };
  game.run();
  EXPECT_EQ(state_after_decoding, STATE_SELECTION);
}

}  // namespace
