// title_result_test.cpp — the title's music and exit, and the result screen's three presses, through the real loop.
#include "menus/stage.h"

namespace {

// Plays scripted passes through the real loop from the title or result screen and checks what each
// pass left in the log. Entry k of the log belongs to entry k of the script, because the start-up
// pass before them is not logged, so the indexes in the expectations are positions in the script.
// A state change shows in the same entry as the press that caused it.
int music_plays(const pass_log &pass) { return count_plays(pass.sounds, FIXTURE_MUSIC, PLAY_LOOP); }

TEST(Title, MusicStartsInTheFirstTitlePassAndIsNeverRestarted) {
  stage s;
  s.names = picture_files(3);
  s.state = STATE_TITLE;
  // Five idle passes fill log entries 0 to 4, the tap puts Z down in entry 5 and up in entry 6,
  // and the second hold adds entries 7 to 11 on the selection screen.
  hold(s.script, nothing(), 5);
  tap(s.script, KEY_Z);
  hold(s.script, nothing(), 5);
  s.run();
  EXPECT_EQ(music_plays(s.log[0]), 1);
  int plays = 0;
  // One-shot plays are summed along with loops, so a restart in either mode would push the total
  // past 1.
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
  // The stage calls prepare after it has assigned its own sound handles, so this -1 replaces
  // FIXTURE_MUSIC, and the play is looked up below under -1.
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
  // Z goes down in the start-up pass, so the first scripted pass sees a key already held, not a
  // fresh press. Only the release in entry 4 lets entry 5 count as a new one.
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
  // The button is up again in this pass, so the click that left the title confirms nothing on the
  // list.
  EXPECT_EQ(s.log[3].menu.phase, 0);
}

TEST(Title, AButtonStillDownOverARowConfirmsItOnTheSelectionScreen) {
  stage s;
  s.names = picture_files(3);
  s.state = STATE_TITLE;
  // The first pass with the button down leaves the title; in the second it is still down, now over
  // the row of picture 2.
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
    // The tap adds entries 8 and 9, beyond the eight rows of the table below; entry 8 moves the
    // cursor from row 7 to row 8.
    tap(s.script, KEY_DOWN);
    s.run();
    const char *how = by_click ? "click" : "Z";
    // One row per pass, with the presses in passes 2, 4 and 6: phase 1 goes to 3, then 4, then
    // back to 0 on the list. The 100 ms wait begins in the pass after the first press and still
    // applies in the pass that leaves.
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

// The button counts in the pass it goes down, as Z does: a click of any length is one press, so a
// person's ordinary click (6 to 15 passes) no longer skips a message, and a held button steps once.
TEST(Result, EachClickStepsOnceWhateverItsLength) {
  struct presses {
    const char *what;
    std::vector<int> down_passes;  // each click's length, one pass up between them
    int phase;                     // where they lead: a phase, or 0 back on the list
    int state;
  } cases[] = {
      {"one click of 1 pass", {1}, 3, STATE_RESULT},
      {"one click of 6 passes (100 ms)", {6}, 3, STATE_RESULT},
      {"one click of 15 passes (250 ms)", {15}, 3, STATE_RESULT},
      {"the button held down", {60}, 3, STATE_RESULT},
      {"two clicks", {6, 15}, 4, STATE_RESULT},
      {"three clicks", {1, 6, 15}, 0, STATE_SELECTION},
  };
  for (const presses &c : cases) {
    for (int arrival_phase : {0, 1}) {
      SCOPED_TRACE(c.what);
      stage s;
      s.names = picture_files(25);
      s.state = STATE_RESULT;
      // The phase is set after left_on_page_two, since choose() writes it too. Both arrival phases
      // must lead to the same end.
      s.prepare = [arrival_phase] {
        left_on_page_two();
        menu.phase = arrival_phase;
      };
      // The closing idle pass separates one click from the next and is also the last log entry
      // checked. The third click of {1, 6, 15} returns to the list in its first pass and stays
      // down for 14 more; at (0, 0) those must leave phase 0, though the list reads the button as
      // a level.
      for (int length : c.down_passes) {
        hold(s.script, pointer_at(0, 0, true), length);
        s.script.push_back(nothing());
      }
      s.run();
      EXPECT_EQ(s.log.back().state, c.state);
      EXPECT_EQ(s.log.back().menu.phase, c.phase);
      if (c.state == STATE_SELECTION) EXPECT_EQ(s.log.back().menu.page, 2) << "the list as it was left";
    }
  }
}

TEST(Result, HoldingZStepsOnlyOnce) {
  stage s;
  s.names = picture_files(25);
  s.state = STATE_RESULT;
  s.prepare = left_on_page_two;
  hold(s.script, key(KEY_Z), 5);
  s.run();
  // The first pass already sees the press, so phase 3 is expected from entry 0 on, and the four
  // held passes after it must not reach 4.
  for (const pass_log &pass : s.log) {
    EXPECT_EQ(pass.state, STATE_RESULT);
    EXPECT_EQ(pass.menu.phase, 3);
  }
}

}  // namespace
