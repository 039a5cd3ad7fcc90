// loop_test.cpp — the frame loop's order, its ways to end, the debug line of an unknown state, and pacing.
#include <gtest/gtest.h>

#include "app/harness.h"

namespace {

// Runs the whole loop headless and judges it by the frames presented, the debug lines and the
// clock. A test hands scripted_run an input function, called with the pass number from 0, and
// sometimes an on_present hook, then calls run(). Scripts switch state by writing the global
// func_state at pass 1, so pass 0 still runs as the title.
constexpr int UNKNOWN_STATE = 42;

TEST(Loop, EscapeHeldAtStartEndsAfterTheStartupPassWithoutPresenting) {
  scripted_run game;
  game.input = [](int) { return keys_down({KEY_ESCAPE}); };
  EXPECT_EQ(game.run(), 0);
  EXPECT_EQ(game.frames, 0);
  EXPECT_EQ(func_state, STATE_TITLE) << "the start-up pass still ran";
}

TEST(Loop, EscapeEndsTheGameInAnyStateBeforeThatFrameIsPresented) {
  for (int state : {STATE_TITLE, STATE_SELECTION, STATE_SHUFFLE, STATE_PLAY, STATE_RESULT, UNKNOWN_STATE}) {
    scripted_run game;
    game.input = [state](int pass) {
      if (pass == 1) func_state = state;
      return pass == 3 ? keys_down({KEY_ESCAPE}) : ScriptedInput{};
    };
    EXPECT_EQ(game.run(), 0) << "state " << state;
    // Passes 0, 1 and 2 are presented; Escape at pass 3 ends the run before a fourth.
    EXPECT_EQ(game.frames, 3) << "state " << state;
  }
}

TEST(Loop, ClosingTheWindowEndsTheLoopBeforeThePassRuns) {
  scripted_run game;
  game.input = [](int pass) {
    ScriptedInput input;
    input.close_window = pass == 2;
    return input;
  };
  EXPECT_EQ(game.run(), 0);
  EXPECT_EQ(game.frames, 2);
}

TEST(Loop, AnUnknownStateAddsItsDebugLineInEveryPass) {
  scripted_run game;
  std::vector<std::size_t> lines_per_frame;
  game.input = [](int pass) {
    if (pass == 1) func_state = UNKNOWN_STATE;
    return pass == 6 ? keys_down({KEY_ESCAPE}) : ScriptedInput{};
  };
  game.on_present = [&](int) {
    const auto lines = DebugPrintLines();
    lines_per_frame.push_back(lines.size());
    for (const auto &line : lines) EXPECT_EQ(line, "不明なfunc_state");
  };
  game.run();
  // Frame 0 is still the title and has no line; passes 1 to 5 add one each to those already there.
  EXPECT_EQ(lines_per_frame, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(func_state, UNKNOWN_STATE) << "the line changes nothing";
}

TEST(Loop, TheDebugPrintScrollsOnceTheScreenIsFull) {
  scripted_run game;
  std::vector<std::string> last;
  game.input = [](int pass) {
    if (pass == 1) func_state = UNKNOWN_STATE;
    // Passes 1 to 39 print 39 lines, enough to overflow the screen.
    return pass == 40 ? keys_down({KEY_ESCAPE}) : ScriptedInput{};
  };
  game.on_present = [&](int) { last = DebugPrintLines(); };
  game.run();
  EXPECT_EQ(last.size(), 30u) << "480 pixels hold thirty 16-pixel lines";
}

TEST(Loop, PassesArePacedToSixtyASecondOnTheClock) {
  scripted_run game;
  std::vector<std::int64_t> at;
  game.input = [](int pass) {
    if (pass == 1) func_state = UNKNOWN_STATE;
    return pass == 121 ? keys_down({KEY_ESCAPE}) : ScriptedInput{};
  };
  game.on_present = [&](int) { at.push_back(PlatformMilliseconds()); };
  game.run();
  ASSERT_EQ(at.size(), 121u);
  EXPECT_NEAR(at[120] - at[0], 2000, 1) << "120 passes take two seconds";
  // A sixtieth of a second is 16.67 ms, so in whole milliseconds a single gap may read as 16.
  for (std::size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 16) << "pass " << i;
}

}  // namespace
