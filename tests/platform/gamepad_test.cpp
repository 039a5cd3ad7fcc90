// gamepad_test.cpp — SDL's virtual gamepads, plugged in before and during play, read as the keys they stand for.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/input.h"
#include "platform/down_codes.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace {

// The events a pass would hand to the platform.
void pump() {
  // Values set on a virtual pad stay pending until SDL updates its joysticks, which this call
  // does; the loop then drains the resulting events into the platform.
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PollEvent(&event)) platform::gamepad_event(event);
}

// Holds one virtual pad for a test. The tests change its state through button() and axis() and
// read the outcome as scan codes, so a test has to call plug_in() first, and open_gamepads()
// before or after it depending on the case.
class Gamepad : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::input_reset();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);  // so a pad can be plugged in first
  }
  void TearDown() override {
    // The two checks are separate because a pad can be attached yet fail to open, and because the
    // unplugging test clears both fields itself.
    if (pad_) SDL_JoystickClose(pad_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    platform::close_gamepads();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  void plug_in() {
    // With as many axes and buttons as SDL's controller enums have, an enum value can serve
    // directly as the raw index in button() and axis().
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index_, 0) << SDL_GetError();
    pad_ = SDL_JoystickOpen(index_);
    ASSERT_NE(pad_, nullptr);
  }
  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(pad_, b, down ? 1 : 0);
    // Pumping after every change keeps a press and its release apart; set back to back without it,
    // they would cancel out before SDL saw either.
    pump();
  }
  void axis(SDL_GameControllerAxis a, int value) {
    SDL_JoystickSetVirtualAxis(pad_, a, static_cast<Sint16>(value));
    pump();
  }
  int index_ = -1;
  SDL_Joystick *pad_ = nullptr;
};

TEST_F(Gamepad, ButtonsAndTheDPadArriveAsTheirKeys) {
  platform::open_gamepads();
  plug_in();  // during play
  // Delivers the event that announces the new pad, before any button is pressed.
  pump();
  const struct {
    SDL_GameControllerButton button;
    int key;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, KEY_Z},           {SDL_CONTROLLER_BUTTON_B, KEY_X},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, KEY_UP},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KEY_DOWN},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KEY_LEFT}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KEY_RIGHT},
      {SDL_CONTROLLER_BUTTON_X, KEY_BACKSPACE},    {SDL_CONTROLLER_BUTTON_Y, KEY_S},
  };
  for (const auto &c : cases) {
    button(c.button, true);
    EXPECT_EQ(down_codes(), std::vector<int>{c.key}) << SDL_GameControllerGetStringForButton(c.button);
    button(c.button, false);
    EXPECT_TRUE(down_codes().empty()) << SDL_GameControllerGetStringForButton(c.button);
  }
  button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  EXPECT_TRUE(down_codes().empty()) << "the left shoulder stands for no key";
}

TEST_F(Gamepad, ThePadPluggedInBeforeTheStartCountsAndATapBetweenTwoReadsIsSeenOnce) {
  plug_in();
  platform::open_gamepads();
  pump();
  // Both events reach the platform before the first read, so the press has to be remembered past
  // its release, and that read uses it up.
  button(SDL_CONTROLLER_BUTTON_A, true);
  button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(down_codes(), std::vector<int>{KEY_Z});
  EXPECT_TRUE(down_codes().empty());
}

TEST_F(Gamepad, TheLeftStickIsTheArrowsBeyondHalfWayAndLetsGoWellInside) {
  platform::open_gamepads();
  plug_in();
  pump();
  // The order matters, as the stick's earlier position decides what a middling value means: -12000
  // keeps Up held after -30000, while -9000 lets it go. The step from -20000 to 20000 swaps Left
  // for Right without a stop at the centre.
  const struct {
    SDL_GameControllerAxis axis;
    int value;
    std::vector<int> keys;
  } steps[] = {
      {SDL_CONTROLLER_AXIS_LEFTY, -8000, {}},         {SDL_CONTROLLER_AXIS_LEFTY, -30000, {KEY_UP}},
      {SDL_CONTROLLER_AXIS_LEFTY, -12000, {KEY_UP}},  {SDL_CONTROLLER_AXIS_LEFTY, -9000, {}},
      {SDL_CONTROLLER_AXIS_LEFTY, 32767, {KEY_DOWN}}, {SDL_CONTROLLER_AXIS_LEFTY, 0, {}},
      {SDL_CONTROLLER_AXIS_LEFTX, -20000, {KEY_LEFT}}, {SDL_CONTROLLER_AXIS_LEFTX, 20000, {KEY_RIGHT}},
      {SDL_CONTROLLER_AXIS_LEFTX, 0, {}},             {SDL_CONTROLLER_AXIS_RIGHTX, 32767, {}},
  };
  for (const auto &s : steps) {
    axis(s.axis, s.value);
    EXPECT_EQ(down_codes(), s.keys) << SDL_GameControllerGetStringForAxis(s.axis) << " at " << s.value;
  }
}

TEST_F(Gamepad, BackAndStartTogetherAreEscape) {
  platform::open_gamepads();
  plug_in();
  pump();
  button(SDL_CONTROLLER_BUTTON_BACK, true);
  EXPECT_TRUE(down_codes().empty());
  button(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(down_codes(), std::vector<int>{KEY_ESCAPE});
  button(SDL_CONTROLLER_BUTTON_BACK, false);
  EXPECT_TRUE(down_codes().empty()) << "Start left held after Escape is no menu press";
  button(SDL_CONTROLLER_BUTTON_START, false);
  EXPECT_TRUE(down_codes().empty());
}

// Start alone is the game's menu key (F1).
TEST_F(Gamepad, StartAloneOpensTheMenu) {
  platform::open_gamepads();
  plug_in();
  pump();
  button(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(down_codes(), std::vector<int>{KEY_F1});
  button(SDL_CONTROLLER_BUTTON_START, false);
  EXPECT_TRUE(down_codes().empty());
}

// The game's own counters see a held direction as a held key: it repeats on the same passes.
TEST_F(Gamepad, AHeldDirectionCountsUpLikeAHeldKeyAndUnpluggingLetsGo) {
  platform::open_gamepads();
  plug_in();
  pump();
  // The counters are global and outlive a test, so they are cleared here and again at the end.
  std::fill(std::begin(key_hold), std::end(key_hold), 0);
  button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  std::vector<int> pulses;
  // One press event feeds all 45 passes. The key pulses on pass 1, again on pass 35, then every 5
  // passes: 40 and 45.
  for (int pass = 1; pass <= 45; ++pass) {
    sample_keyboard();
    if (key_repeat_pulse(KEY_DOWN)) pulses.push_back(pass);
  }
  EXPECT_EQ(pulses, (std::vector<int>{1, 35, 40, 45}));
  // The button is still down when the pad goes, so no release comes from the test. Clearing the
  // fields stops TearDown from closing and detaching the pad a second time.
  SDL_JoystickClose(pad_);
  pad_ = nullptr;
  SDL_JoystickDetachVirtual(index_);
  index_ = -1;
  pump();
  sample_keyboard();
  EXPECT_EQ(key_hold[KEY_DOWN], 0) << "a pad pulled out holds nothing down";
  std::fill(std::begin(key_hold), std::end(key_hold), 0);
}

}  // namespace
