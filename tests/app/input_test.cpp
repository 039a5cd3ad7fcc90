// input_test.cpp — the key counters, the just-pressed and repeat tests, the mouse level and the click edge.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "app/harness.h"

namespace {

TEST(KeyTests, JustPressedAndRepeatPulseOverHoldLengths) {
  struct hold_case {
    int held;
    bool just_pressed;
    bool pulse;
  };
  const hold_case cases[] = {
      {0, false, false},  {1, true, true},    {2, false, false},  {5, false, false},  {30, false, false},
      {31, false, false}, {34, false, false}, {35, false, true},  {36, false, false}, {40, false, true},
      {45, false, true},  {1000, false, true}, {INT_MAX, false, false},
  };
  for (const hold_case &c : cases) {
    key_hold[KEY_DOWN] = c.held;
    EXPECT_EQ(key_just_pressed(KEY_DOWN), c.just_pressed) << "held " << c.held;
    EXPECT_EQ(key_repeat_pulse(KEY_DOWN), c.pulse) << "held " << c.held;
  }
  key_hold[KEY_DOWN] = 0;
}

// Feeds the script's keys pass by pass through the real platform and records one key's counter.
std::vector<int> counters_for(const std::vector<bool> &down_by_pass, int start_value = 0) {
  reset_game_records();
  HeadlessOptions options;
  options.input = [&](int pass) {
    return down_by_pass[static_cast<std::size_t>(pass)] ? keys_down({KEY_Z}) : ScriptedInput{};
  };
  UseHeadlessPlatform(options);
  EXPECT_EQ(StartPlatform(), 0);
  key_hold[KEY_Z] = start_value;
  std::vector<int> seen;
  for (std::size_t pass = 0; pass < down_by_pass.size(); ++pass) {
    ProcessWindowMessages();
    sample_keyboard();
    seen.push_back(key_hold[KEY_Z]);
  }
  ShutPlatform();
  return seen;
}

TEST(KeyTests, CountersCountPassesDownAndRestartAfterARelease) {
  EXPECT_EQ(counters_for({true, true, true, false, true, true}), (std::vector<int>{1, 2, 3, 0, 1, 2}));
}

TEST(KeyTests, ACounterStopsAtTheLargestValueInsteadOfWrapping) {
  EXPECT_EQ(counters_for({true, true}, INT_MAX - 1), (std::vector<int>{INT_MAX, INT_MAX}));
}

// Passes through the real platform with the given button masks; `each` runs after each pass's messages.
void mouse_passes(const std::vector<int> &masks, const std::function<void()> &each) {
  HeadlessOptions options;
  options.input = [&](int pass) {
    ScriptedInput input;
    input.mouse_buttons = masks[static_cast<std::size_t>(pass)];
    return input;
  };
  UseHeadlessPlatform(options);
  ASSERT_EQ(StartPlatform(), 0);
  for (std::size_t pass = 0; pass < masks.size(); ++pass) {
    ProcessWindowMessages();
    each();
  }
  ShutPlatform();
}

TEST(MouseTests, TheLeftButtonIsALevelAndOtherButtonsDoNotCount) {
  reset_game_records();
  std::vector<bool> seen;
  mouse_passes({MOUSE_BUTTON_LEFT, MOUSE_BUTTON_LEFT, 2, 4, 0, MOUSE_BUTTON_LEFT | 2}, [&] {
    seen.push_back(mouse_left_down());
    seen.push_back(mouse_left_down());  // asking twice in a pass gives the same answer
  });
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true, true, false, false, false, false, false, false, true, true}));
}

// The button is counted pass by pass like a key: a click is the first pass it is seen down, so a
// held button clicks once, and a button already down when counting starts is no click until released.
TEST(MouseTests, AClickIsTheFirstPassOfAPressOfTheLeftButton) {
  reset_game_records();
  mouse_left_hold = 5;  // held since before this span
  std::vector<int> holds;
  std::vector<bool> clicks;
  mouse_passes({MOUSE_BUTTON_LEFT, MOUSE_BUTTON_LEFT, 0, MOUSE_BUTTON_LEFT, 2, MOUSE_BUTTON_LEFT | 2, 0}, [&] {
    sample_keyboard();
    holds.push_back(mouse_left_hold);
    clicks.push_back(mouse_left_just_pressed());
  });
  EXPECT_EQ(holds, (std::vector<int>{6, 7, 0, 1, 0, 1, 0}));
  EXPECT_EQ(clicks, (std::vector<bool>{false, false, false, true, false, true, false}));
}

}  // namespace
