// title_result_test.cpp — the title's music and exit, and the result screen's three presses, through the real loop.
#include "menus/stage.h"

namespace {

int music_plays(const pass_log &pass) { return count_plays(pass.sounds, FIXTURE_MUSIC, PLAY_LOOP); }

TEST(Title, MusicStartsInTheFirstTitlePassAndIsNeverRestarted) {
  stage s;
  s.names = picture_files(3);
  s.state = STATE_TITLE;
  hold(s.script, nothing(), 5);
  tap(s.script, KEY_Z);
  hold(s.script, nothing(), 5);
  s.run();
  EXPECT_EQ(music_plays(s.log[0]), 1);
  int plays = 0;
  for (const pass_log &pass : s.log) plays += count_plays(pass.sounds, FIXTURE_MUSIC, PLAY_ONCE) + music_plays(pass);
  EXPECT_EQ(plays, 1) << "one looping start for the whole run";
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(s.log[k].state, STATE_TITLE);
    EXPECT_EQ(s.log[k].menu.music_started, 1);
    EXPECT_EQ(s.log[k].waited_ms, 100) << "every title pass waits 100 ms";
  }
  EXPECT_EQ(s.log[5].state, STATE_SELECTION);
  EXPECT_EQ(s.log[5].menu.music_started, 0) << "leaving the title clears the mark, not the music";
  EXPECT_EQ(s.log[5].waited_ms, 100) << "the pass that leaves still draws the title";
  for (std::size_t k = 6; k < s.log.size(); ++k) EXPECT_EQ(s.log[k].state, STATE_SELECTION);
}

TEST(Title, MusicStartsEvenWhenItFailedToLoad) {
  stage s;
  s.state = STATE_TITLE;
  s.prepare = [] { snd_kesiki = -1; };
  s.script = {nothing(), nothing()};
  s.run();
  EXPECT_EQ(count_plays(s.log[0].sounds, -1, PLAY_LOOP), 1);
  EXPECT_EQ(s.log[1].menu.music_started, 1);
  EXPECT_TRUE(s.log[1].sounds.empty());
}

TEST(Title, ZHeldFromBeforeTheTitleDoesNotLeaveIt) {
  stage s;
  s.state = STATE_TITLE;
  s.before = key(KEY_Z);
  hold(s.script, key(KEY_Z), 4);
  s.script.push_back(nothing());
  s.script.push_back(key(KEY_Z));
  s.run();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(s.log[k].state, STATE_TITLE) << "pass " << k;
  EXPECT_EQ(s.log[4].state, STATE_TITLE) << "released";
  EXPECT_EQ(s.log[5].state, STATE_SELECTION) << "pressed again";
}

TEST(Title, TheLeftButtonLeavesInTheFirstPassItIsDown) {
  stage s;
  s.names = picture_files(3);
  s.state = STATE_TITLE;
  s.script = {nothing(), nothing(), pointer_at(0, 0, true), nothing()};
  s.run();
  EXPECT_EQ(s.log[1].state, STATE_TITLE);
  EXPECT_EQ(s.log[2].state, STATE_SELECTION);
  EXPECT_EQ(s.log[3].menu.phase, 0);
}

TEST(Title, AButtonStillDownOverARowConfirmsItOnTheSelectionScreen) {
  stage s;
  s.names = picture_files(3);
  s.state = STATE_TITLE;
  hold(s.script, pointer_at(490, 90, true), 2);
  s.run();
  EXPECT_EQ(s.log[0].state, STATE_SELECTION);
  EXPECT_EQ(s.log[1].menu.phase, 1) << "the button is read as a level";
  EXPECT_EQ(s.log[1].menu.selected_picture, 2);
}

// The selection screen's state as the game left it: page 2 of 25, row 7 (picture 23) chosen.
void left_on_page_two() {
  menu.first_index = 20;
  menu.last_index = 39;
  menu.page = 2;
  choose(23, 7);
}

TEST(Result, ThreePressesLeadBackToTheSelectionAsItWas) {
  for (bool by_click : {false, true}) {
    stage s;
    s.names = picture_files(25);
    s.state = STATE_RESULT;
    s.prepare = left_on_page_two;
    const ScriptedInput press = by_click ? pointer_at(0, 0, true) : key(KEY_Z);
    s.script = {nothing(), nothing(), press, nothing(), press, nothing(), press, nothing()};
    tap(s.script, KEY_DOWN);
    s.run();
    const char *how = by_click ? "click" : "Z";
    struct expect {
      int state, phase, waited_ms;
    } passes[] = {
        {STATE_RESULT, 1, 0},   {STATE_RESULT, 1, 0},   {STATE_RESULT, 3, 0},   {STATE_RESULT, 3, 100},
        {STATE_RESULT, 4, 100}, {STATE_RESULT, 4, 100}, {STATE_SELECTION, 0, 100}, {STATE_SELECTION, 0, 0},
    };
    for (std::size_t k = 0; k < std::size(passes); ++k) {
      EXPECT_EQ(s.log[k].state, passes[k].state) << how << ", pass " << k;
      EXPECT_EQ(s.log[k].menu.phase, passes[k].phase) << how << ", pass " << k;
      EXPECT_EQ(s.log[k].waited_ms, passes[k].waited_ms) << how << ", pass " << k;
      EXPECT_TRUE(s.log[k].sounds.empty()) << how << ", pass " << k;
    }
    const menu_record &back = s.log[7].menu;
    EXPECT_EQ(back.page, 2) << how;
    EXPECT_EQ(back.first_index, 20) << how;
    EXPECT_EQ(back.cursor_row, 7) << how;
    EXPECT_EQ(back.chosen_row, 7) << how;
    EXPECT_EQ(back.selected_picture, 23) << how;
    EXPECT_EQ(s.log[8].menu.cursor_row, 8) << how << ": the arrows act at once after the return";
  }
}

TEST(Result, AHeldButtonWalksOnePhasePerPass) {
  for (int arrival_phase : {0, 1}) {
    stage s;
    s.names = picture_files(25);
    s.state = STATE_RESULT;
    s.prepare = [arrival_phase] {
      left_on_page_two();
      menu.phase = arrival_phase;
    };
    hold(s.script, pointer_at(0, 0, true), 4);
    s.run();
    EXPECT_EQ(s.log[0].menu.phase, 3);
    EXPECT_EQ(s.log[1].menu.phase, 4);
    EXPECT_EQ(s.log[2].state, STATE_SELECTION);
    EXPECT_EQ(s.log[2].menu.phase, 0);
    EXPECT_EQ(s.log[3].menu.phase, 0) << "the button held off the list chooses nothing";
    EXPECT_EQ(s.log[3].menu.page, 2);
  }
}

TEST(Result, HoldingZStepsOnlyOnce) {
  stage s;
  s.names = picture_files(25);
  s.state = STATE_RESULT;
  s.prepare = left_on_page_two;
  hold(s.script, key(KEY_Z), 5);
  s.run();
  for (const pass_log &pass : s.log) {
    EXPECT_EQ(pass.state, STATE_RESULT);
    EXPECT_EQ(pass.menu.phase, 3);
  }
}

}  // namespace
