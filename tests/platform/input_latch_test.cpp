// input_latch_test.cpp — SDL's key and button events as the game reads them: scan codes, taps, holds.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/down_codes.h"

namespace {

SDL_Event key_event(SDL_Scancode code, bool down, bool repeat = false) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.scancode = code;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

SDL_Event button_event(Uint8 button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.x = 401;
  event.button.y = 60;
  return event;
}

class Latch : public ::testing::Test {
 protected:
  void SetUp() override { platform::input_reset(); }
};

TEST_F(Latch, KeysArriveUnderTheirDirectInputCodes) {
  const struct {
    SDL_Scancode sdl;
    int code;
  } keys[] = {
      {SDL_SCANCODE_ESCAPE, KEY_ESCAPE}, {SDL_SCANCODE_Z, KEY_Z},         {SDL_SCANCODE_X, KEY_X},
      {SDL_SCANCODE_UP, KEY_UP},         {SDL_SCANCODE_LEFT, KEY_LEFT},   {SDL_SCANCODE_RIGHT, KEY_RIGHT},
      {SDL_SCANCODE_DOWN, KEY_DOWN},     {SDL_SCANCODE_A, 30},            {SDL_SCANCODE_RETURN, 28},
      {SDL_SCANCODE_KP_ENTER, 156},      {SDL_SCANCODE_1, 2},             {SDL_SCANCODE_0, 11},
      {SDL_SCANCODE_F12, 88},            {SDL_SCANCODE_RCTRL, 157},       {SDL_SCANCODE_DELETE, 211},
      {SDL_SCANCODE_H, KEY_H},
  };
  for (const auto &key : keys) {
    platform::input_event(key_event(key.sdl, true));
    EXPECT_EQ(down_codes(), std::vector<int>{key.code}) << SDL_GetScancodeName(key.sdl);
    platform::input_event(key_event(key.sdl, false));
    EXPECT_TRUE(down_codes().empty());
  }
}

TEST_F(Latch, ATapBetweenTwoReadsReadsAsDownOnce) {
  platform::input_event(key_event(SDL_SCANCODE_Z, true));
  platform::input_event(key_event(SDL_SCANCODE_Z, false));
  EXPECT_EQ(down_codes(), std::vector<int>{KEY_Z});
  EXPECT_TRUE(down_codes().empty());
}

// Reads as slow as the presses (a screen that waits 100 ms a pass, presses at ten a second): each
// press must still reach the game as a fresh one, with a read of the key up between.
TEST_F(Latch, PressesFasterThanTheReadsAreEachSeenAsFreshPresses) {
  const std::vector<int> z{KEY_Z}, none{};
  platform::input_event(key_event(SDL_SCANCODE_Z, true));
  platform::input_event(key_event(SDL_SCANCODE_Z, false));
  EXPECT_EQ(down_codes(), z);
  platform::input_event(key_event(SDL_SCANCODE_Z, true));
  platform::input_event(key_event(SDL_SCANCODE_Z, false));
  EXPECT_EQ(down_codes(), none);
  EXPECT_EQ(down_codes(), z);
  EXPECT_EQ(down_codes(), none);

  platform::input_event(key_event(SDL_SCANCODE_Z, true));
  EXPECT_EQ(down_codes(), z);
  platform::input_event(key_event(SDL_SCANCODE_Z, false));
  platform::input_event(key_event(SDL_SCANCODE_Z, true));  // released and pressed again before the read
  EXPECT_EQ(down_codes(), none);
  EXPECT_EQ(down_codes(), z);
  EXPECT_EQ(down_codes(), z) << "still held";
}

// Presses of different keys made between two reads come one a read, in the order they were made,
// each read as a fresh press; a key held meanwhile keeps reading as held.
TEST_F(Latch, PressesOfDifferentKeysComeOneAReadInTheirOrder) {
  const std::vector<int> none{};
  const std::pair<SDL_Scancode, int> roll[] = {{SDL_SCANCODE_LEFT, KEY_LEFT}, {SDL_SCANCODE_UP, KEY_UP},
                                               {SDL_SCANCODE_RIGHT, KEY_RIGHT}, {SDL_SCANCODE_UP, KEY_UP},
                                               {SDL_SCANCODE_DOWN, KEY_DOWN}};
  for (const auto &[sdl, code] : roll) {
    platform::input_event(key_event(sdl, true));
    platform::input_event(key_event(sdl, false));
  }
  EXPECT_EQ(down_codes(), std::vector<int>{KEY_LEFT});
  EXPECT_EQ(down_codes(), std::vector<int>{KEY_UP});
  EXPECT_EQ(down_codes(), std::vector<int>{KEY_RIGHT});
  EXPECT_EQ(down_codes(), std::vector<int>{KEY_UP});
  EXPECT_EQ(down_codes(), std::vector<int>{KEY_DOWN});
  EXPECT_EQ(down_codes(), none);

  // A roll: Left still down when Up goes down and up, both before the read.
  platform::input_event(key_event(SDL_SCANCODE_LEFT, true));
  platform::input_event(key_event(SDL_SCANCODE_UP, true));
  platform::input_event(key_event(SDL_SCANCODE_UP, false));
  EXPECT_EQ(down_codes(), std::vector<int>{KEY_LEFT}) << "Left first, Up waiting";
  EXPECT_EQ(down_codes(), (std::vector<int>{KEY_UP, KEY_LEFT})) << "Up fresh, Left held";
  platform::input_event(key_event(SDL_SCANCODE_LEFT, false));
  EXPECT_EQ(down_codes(), none);
}

// A quick Ctrl+V, both keys let go before the game reads either: the V comes a read after the
// Control, and Control reads down with it, as it was when the V went down.
TEST_F(Latch, ControlHeldAsAKeyWentDownGoesWithItsPress) {
  const std::vector<int> none{};
  platform::input_event(key_event(SDL_SCANCODE_LCTRL, true));
  platform::input_event(key_event(SDL_SCANCODE_V, true));
  platform::input_event(key_event(SDL_SCANCODE_V, false));
  platform::input_event(key_event(SDL_SCANCODE_LCTRL, false));
  EXPECT_EQ(down_codes(), std::vector<int>{KEY_LCONTROL});
  EXPECT_EQ(down_codes(), (std::vector<int>{KEY_LCONTROL, KEY_V}));
  EXPECT_EQ(down_codes(), none);
  // A V pressed after Control was let go is a plain V.
  platform::input_event(key_event(SDL_SCANCODE_V, true));
  platform::input_event(key_event(SDL_SCANCODE_V, false));
  EXPECT_EQ(down_codes(), std::vector<int>{KEY_V});
}

TEST_F(Latch, AHeldKeyReadsDownUntilReleasedAndRepeatsDoNotLatch) {
  platform::input_event(key_event(SDL_SCANCODE_DOWN, true));
  EXPECT_EQ(down_codes(), std::vector<int>{KEY_DOWN});
  platform::input_event(key_event(SDL_SCANCODE_DOWN, true, true));
  EXPECT_EQ(down_codes(), std::vector<int>{KEY_DOWN});
  platform::input_event(key_event(SDL_SCANCODE_DOWN, false));
  EXPECT_TRUE(down_codes().empty()) << "a key-repeat event is no new press";
}

TEST_F(Latch, AClickShorterThanAPassIsSeenForThatWholePass) {
  platform::input_event(button_event(SDL_BUTTON_LEFT, true));
  platform::input_event(button_event(SDL_BUTTON_LEFT, false));
  platform::input_begin_pass();
  EXPECT_EQ(GetMouseButtons(), MOUSE_BUTTON_LEFT);
  EXPECT_EQ(GetMouseButtons(), MOUSE_BUTTON_LEFT);
  platform::input_begin_pass();
  EXPECT_EQ(GetMouseButtons(), 0);
  int x = 0, y = 0;
  GetMousePosition(&x, &y);
  EXPECT_EQ(x, 401);
  EXPECT_EQ(y, 60);
}

// Two quick taps, each between two passes: the second reads up for one pass, then down, so that
// the game sees two presses, not one held across three passes.
TEST_F(Latch, ATapInThePassAfterAnotherIsAPressOfItsOwn) {
  for (bool held : {false, true}) {
    platform::input_reset();
    platform::input_event(button_event(SDL_BUTTON_LEFT, true));
    platform::input_event(button_event(SDL_BUTTON_LEFT, false));
    platform::input_begin_pass();
    EXPECT_EQ(GetMouseButtons(), MOUSE_BUTTON_LEFT);
    platform::input_event(button_event(SDL_BUTTON_LEFT, true));
    if (!held) platform::input_event(button_event(SDL_BUTTON_LEFT, false));
    platform::input_begin_pass();
    EXPECT_EQ(GetMouseButtons(), 0) << (held ? "held" : "tapped");
    platform::input_begin_pass();
    EXPECT_EQ(GetMouseButtons(), MOUSE_BUTTON_LEFT) << (held ? "held" : "tapped");
    platform::input_begin_pass();
    EXPECT_EQ(GetMouseButtons(), held ? MOUSE_BUTTON_LEFT : 0);
  }
}

TEST_F(Latch, AHeldButtonStaysDownAcrossPassesWithRightAndMiddleOnTheirBits) {
  platform::input_event(button_event(SDL_BUTTON_LEFT, true));
  platform::input_event(button_event(SDL_BUTTON_RIGHT, true));
  platform::input_begin_pass();
  EXPECT_EQ(GetMouseButtons(), 3);
  platform::input_event(button_event(SDL_BUTTON_RIGHT, false));
  platform::input_event(button_event(SDL_BUTTON_MIDDLE, true));
  platform::input_begin_pass();
  EXPECT_EQ(GetMouseButtons(), 5);
}

}  // namespace
