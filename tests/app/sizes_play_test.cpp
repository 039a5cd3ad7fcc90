// sizes_play_test.cpp — a 5 x 5 game through the real loop: the size chosen on the list, its preview and board, the strip, and S to the result.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "app/choices.h"
#include "app/harness.h"

namespace {

constexpr std::uint32_t PLAIN = 0x3080C0;  // the picture's one colour
constexpr std::uint32_t STRIP = 0x181818;

class SizesPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(write_plain_picture("dat/img/plain.png", PLAIN)) << IMG_GetError();
  }
  game_folder folder;
};

// White pixels of the strip's text in a stretch of its band.
int strip_ink(int left, int right) {
  int ink = 0;
  for (int y = 458; y < 480; ++y) {
    for (int x = left; x < right; ++x) ink += BackBufferPixel(x, y) > 0x808080u && BackBufferPixel(x, y) != PLAIN;
  }
  return ink;
}

TEST_F(SizesPlay, AFiveByFiveGameFromTheListToTheResult) {
  // The state each screen is in when the frame named is drawn, and what the checks found.
  std::deque<ScriptedInput> queued = {{}, {}, key(KEY_Z), {}, key(KEY_3 + 2), {}, key(KEY_Z), {}, {}, key(KEY_Z), {}, {}};
  std::map<std::string, bool> seen;
  int pass_state = 0, result_passes = 0;
  scripted_run game;
  game.input = [&](int) {
    pass_state = func_state;
    if (func_state == STATE_PLAY && !seen["play"]) {
      seen["play"] = true;
      queued = {{}, key(KEY_I), {}, {}, key(KEY_I), {}, {}, key(KEY_I), {}};
    }
    if (func_state == STATE_RESULT) return ++result_passes > 3 ? key(KEY_ESCAPE) : ScriptedInput{};
    if (queued.empty()) return func_state == STATE_PLAY ? key(KEY_S) : key(KEY_ESCAPE);
    const ScriptedInput next = queued.front();
    queued.pop_front();
    return next;
  };
  game.on_present = [&](int) {
    if (pass_state == STATE_SELECTION && menu.phase == PHASE_CHOSEN && choices.board_side == 5) {
      // The preview cut 5 x 5: a black line between its tiles at every 36 pixels, the picture between.
      seen["preview lines"] = BackBufferPixel(110 + 36, 100) == 0 && BackBufferPixel(110 + 144, 100) == 0 &&
                              BackBufferPixel(110 + 20, 100) == PLAIN;
    }
    if (pass_state == STATE_PLAY) {
      EXPECT_EQ(board_side(), 5);
      if (BackBufferPixel(128, 300) == 0 && BackBufferPixel(200, 96) == 0 && BackBufferPixel(200, 300) == PLAIN) {
        seen["board lines"] = true;
      }
      const bool band = BackBufferPixel(600, 470) == STRIP;
      if (choices.show_strip) seen["strip"] = band && strip_ink(110, 220) > 0;
      // Before the first move the menu's hint has a band of its own there.
      else if (band && !board.history.empty()) ADD_FAILURE() << "the strip is drawn while switched off";
    }
    if (pass_state == STATE_RESULT) seen["helped"] = choices.show_strip && strip_ink(420, 540) > 0;
  };
  game.run();
  for (const char *what : {"preview lines", "play", "board lines", "strip", "helped"}) EXPECT_TRUE(seen[what]) << what;
  EXPECT_EQ(board.helped, 1);
  EXPECT_GT(board.finished_in, 0);
}

}  // namespace
