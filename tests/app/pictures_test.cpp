// pictures_test.cpp — pictures decoded after start-up: the preview's sign of work, and a start that waits for its picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

// A file that is no picture stays listed; chosen, its preview says it cannot be read, and neither Z
// nor a click on the OK button's place starts a game with it (a black board with no way out but
// Escape). Its file is left as it was.
TEST(UnreadablePictures, AreListedAndSaySoButStartNoGame) {
  struct junk {
    const char *what;
    std::string bytes;
  } cases[] = {
      {"a PNG cut after its header", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x02\x80", 20)},
      {"a text named .png", "not a picture at all\n"},
      {"an empty file", ""},
  };
  for (const junk &c : cases) {
    SCOPED_TRACE(c.what);
    game_folder folder;
    // The shipped screen images, so that the notice's dark ink stands on the preview's pale panel.
    fs::copy(fs::path(std::getenv("TILORA_SOURCE")) / "dat/system", folder.path() / "dat/system", fs::copy_options::recursive);
    std::ofstream(folder.path() / "dat/img/junk.png", std::ios::binary) << c.bytes;
    scripted_run game;
    std::map<int, int> state_at;
    int notice_ink = 0, ok_ink = 0, chosen_passes = 0;
    game.input = [&](int pass) -> ScriptedInput {
      state_at[pass] = func_state;
      switch (pass) {
        case 2: return key(KEY_Z);                 // the title
        case 5: return key(KEY_Z);                 // the picture chosen
        case 8: return key(KEY_Z);                 // a start asked for
        case 10: return pointer_at(200, 350);      // the OK button's place
        case 11: return pointer_at(200, 350, true);
        case 16: return key(KEY_ESCAPE);
        default: return {};
      }
    };
    game.on_present = [&](int frame) {
      if (func_state != STATE_SELECTION || menu.phase != PHASE_CHOSEN) return;
      ++chosen_passes;
      if (frame != 14) return;
      for (int y = 60; y < 240; ++y) {
        for (int x = 110; x < 290; ++x) notice_ink += BackBufferPixel(x, y) < 0x303030u;
      }
      for (int y = 330; y < 360; ++y) {
        for (int x = 160; x < 290; ++x) ok_ink += BackBufferPixel(x, y) < 0x303030u;
      }
    };
    game.run();
    for (int pass = 6; pass <= 15; ++pass) EXPECT_EQ(state_at[pass], STATE_SELECTION) << "pass " << pass;
    EXPECT_GT(chosen_passes, 5) << "the picture stays chosen";
    EXPECT_GT(notice_ink, 50) << "the notice in the preview";
    EXPECT_EQ(ok_ink, 0) << "no OK button";
    std::ifstream kept(folder.path() / "dat/img/junk.png", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.bytes) << "the file untouched";
  }
}

}  // namespace
