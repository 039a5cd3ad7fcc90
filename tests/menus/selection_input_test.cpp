// selection_input_test.cpp — the picture list driven through the real loop: cursor, repeat, paging, mouse, confirm, cancel.
#include <set>

#include "menus/stage.h"

namespace {

// The variable exists only so that its initializer runs before main and registers the environment
// ahead of the tests. GoogleTest takes ownership of the object, so nothing here may delete it.
const auto *const working_folder = ::testing::AddGlobalTestEnvironment(new empty_working_folder);

// Row r's band is y 20r .. 20r + 19; a point well inside the list's x band.
constexpr int LIST_X = 490;
// The middle of the row's band, clear of both edges: row 3 gives y 70, inside 60 to 79.
int row_y(int row) { return 20 * row + 10; }

// Clicks within a single pass, so a test can tell one click from two in the same pass, as when a
// held page button both turns and records.
int clicks(const pass_log &pass) { return count_plays(pass.sounds, FIXTURE_CLICK, PLAY_ONCE); }

// The list starts in row 3, so three pictures end in row 5 and a full page ends in row 20. With no
// pictures there is no entry to stop at and the cursor still goes down to row 20. The 25 taps each
// way exceed the 17 moves between the ends, so both limits are hit.
TEST(SelectionCursor, DownAndUpStopAtTheListsEnds) {
  struct limits {
    int pictures;
    int lowest_row;
  } cases[] = {{3, 5}, {18, 20}, {25, 20}, {0, 20}};
  for (const limits &c : cases) {
    stage s;
    s.names = picture_files(c.pictures);
    tap(s.script, KEY_DOWN, 25);
    tap(s.script, KEY_UP, 25);
    s.run();
    int lowest = 0;
    for (const pass_log &pass : s.log) lowest = std::max(lowest, pass.menu.cursor_row);
    EXPECT_EQ(lowest, c.lowest_row) << c.pictures << " pictures";
    EXPECT_EQ(s.log.back().menu.cursor_row, 3) << c.pictures << " pictures";
    int sounds = 0;
    for (const pass_log &pass : s.log) sounds += clicks(pass);
    EXPECT_EQ(sounds, 50) << "every press clicks, also those the list's ends refuse";
  }
}

// One unbroken press of 150 passes. The cursor moves in pass 1, waits until pass 35, then moves
// every fifth pass.
TEST(SelectionCursor, HoldingDownRepeatsInPasses1_35_40_45) {
  stage s;
  s.names = picture_files(25);
  hold(s.script, key(KEY_DOWN), 150);
  s.run();
  std::vector<int> moved_in;
  int row = 3;
  for (std::size_t k = 0; k < s.log.size(); ++k) {
    // Passes are counted from one but the log from zero, hence k + 1; log[29] below is pass 30 and
    // log[114] is pass 115.
    if (s.log[k].menu.cursor_row != row) moved_in.push_back(int(k) + 1);
    row = s.log[k].menu.cursor_row;
  }
  std::vector<int> expected = {1};
  // Passes 35 to 110 in steps of five are 16 repeats. With the move in pass 1 that makes 17, just
  // enough to go from row 3 to row 20, so the repeat in pass 115 clicks without moving.
  for (int pass = 35; pass <= 110; pass += 5) expected.push_back(pass);
  EXPECT_EQ(moved_in, expected);
  EXPECT_EQ(row, 20) << "17 moves take the cursor from row 3 to row 20, and it stays there";
  EXPECT_EQ(clicks(s.log[29]), 0) << "pass 30 of the hold does not repeat";
  EXPECT_EQ(clicks(s.log[114]), 1) << "the click still sounds at the end of the list";
}

// While phase is 1 the arrows must change neither row nor page, and make no sound. A refused arrow
// while browsing differs: it still clicks.
TEST(SelectionCursor, ArrowsDoNothingWhileAPictureIsChosen) {
  stage s;
  s.names = picture_files(25);
  s.prepare = [] { choose(2, 4); };
  for (int code : {KEY_DOWN, KEY_UP, KEY_RIGHT, KEY_LEFT}) tap(s.script, code);
  s.run();
  for (const pass_log &pass : s.log) {
    EXPECT_EQ(pass.menu.cursor_row, 4);
    EXPECT_EQ(pass.menu.page, 1);
    EXPECT_EQ(pass.menu.phase, 1);
    EXPECT_TRUE(pass.sounds.empty());
  }
}

// Eighteen pictures fill a page and a started page counts whole: 54 give 3 pages, 55 give 4. An
// empty folder still has one page, while a folder that could not be listed has none.
TEST(SelectionPaging, PageCountFollowsThePictures) {
  struct count {
    int pictures;  // -1: the folder could not be listed
    int pages;
  } cases[] = {{-1, 0}, {0, 1}, {1, 1}, {18, 1}, {19, 2}, {36, 2}, {37, 3}, {49, 3}, {54, 3}, {55, 4}, {60, 4}};
  for (const count &c : cases) {
    stage s;
    s.search_failed = c.pictures < 0;
    s.names = picture_files(std::max(c.pictures, 0));
    s.script = {nothing()};
    s.run();
    EXPECT_EQ(s.log[0].menu.page_count, c.pages) << c.pictures << " pictures";
  }
}

// With one page, or none, an arrow leaves the page at 1 but is still handled as a page change: it
// clicks, waits and resets the cursor.
TEST(SelectionPaging, ArrowsTurnPagesAndWrapAtBothEnds) {
  struct turn {
    int pictures;  // -1: the folder could not be listed
    std::vector<int> keys;
    std::vector<int> pages;  // page after each key
  } cases[] = {
      {-1, {KEY_RIGHT, KEY_LEFT}, {1, 1}},
      {3, {KEY_RIGHT, KEY_LEFT, KEY_LEFT}, {1, 1, 1}},
      {25, {KEY_RIGHT, KEY_RIGHT, KEY_LEFT, KEY_LEFT}, {2, 1, 2, 1}},
      {60, {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_LEFT, KEY_LEFT}, {2, 3, 4, 1, 4, 3}},
  };
  for (const turn &c : cases) {
    stage s;
    s.search_failed = c.pictures < 0;
    s.names = picture_files(std::max(c.pictures, 0));
    // Start away from row 3, otherwise the cursor's return to the first row could not be seen.
    s.prepare = [] { menu.cursor_row = 5; };
    for (int code : c.keys) tap(s.script, code);
    s.run();
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      // A tap takes two passes, the press and the release, so key i is pressed in pass 2 * i of
      // the log.
      const pass_log &pass = s.log[2 * i];
      const int page = c.pages[i];
      EXPECT_EQ(pass.menu.page, page) << c.pictures << " pictures, key " << i;
      // Catalogue indices of pictures start at 2, one above the picture's own number. Page 2
      // therefore starts at 2 + 18 = 20, which is picture 19.
      EXPECT_EQ(pass.menu.first_index, 2 + 18 * (page - 1)) << c.pictures << " pictures, key " << i;
      // Page 1 expects 19. Later pages expect first_index plus 19, so page 2 gives 39 and page 3
      // gives 57.
      EXPECT_EQ(pass.menu.last_index, page == 1 ? 19 : 2 + 18 * (page - 1) + 19);
      EXPECT_EQ(pass.menu.cursor_row, 3) << "a page change puts the cursor on the first row";
      EXPECT_EQ(clicks(pass), 1);
      EXPECT_EQ(pass.waited_ms, 150);
    }
  }
}

// Page 2 holds pictures 19 to 25 in rows 3 to 9. Ten presses of Down are more than the six moves
// available, so the cursor must stop at the last entry and not at the bottom of the page.
TEST(SelectionPaging, SecondPageOf25ShowsIndices20To26) {
  stage s;
  s.names = picture_files(25);
  tap(s.script, KEY_RIGHT);
  tap(s.script, KEY_DOWN, 10);
  s.script.push_back(pointer_at(LIST_X, row_y(12), true));
  s.script.push_back(nothing());
  tap(s.script, KEY_Z);
  s.run();
  // The tap of Right fills log entries 0 and 1 and the ten Downs fill 2 to 21. The click on row 12
  // is entry 22, its release 23, and Z is 24.
  const pass_log &after_downs = s.log[21];
  EXPECT_EQ(after_downs.menu.cursor_row, 9) << "row 9 shows index 26, the last picture";
  const pass_log &after_click = s.log[22];
  EXPECT_EQ(after_click.menu.phase, 0) << "row 12 shows nothing and cannot be clicked";
  EXPECT_EQ(after_click.menu.cursor_row, 9);
  EXPECT_EQ(after_click.menu.pointer_target, 0);
  const pass_log &after_z = s.log[24];
  EXPECT_EQ(after_z.menu.selected_picture, 25) << "row 9 of page 2 shows catalogue index 26";
}

// Every picture is on exactly one page, and clicking its row chooses that very picture.
TEST(SelectionPaging, EveryPictureIsListedOnceAndConfirmsAsItself) {
  // The sizes cover a part-filled last page (25, 49, 60), a last page exactly full (36) and one
  // with a single picture (37).
  for (int pictures : {25, 36, 37, 49, 60}) {
    stage s;
    s.names = picture_files(pictures);
    // A multiset keeps duplicates, so a picture listed on two pages fails the comparison as surely
    // as a missing one.
    std::multiset<int> seen;
    const int pages = (pictures + 17) / 18;
    for (int p = 0; p < pages; ++p) {
      // All 18 rows are clicked even on a part-filled page; rows without an entry must add nothing
      // to seen.
      for (int row = 3; row <= 20; ++row) {
        s.script.push_back(pointer_at(LIST_X, row_y(row), true));
        s.script.push_back(nothing());
      }
      tap(s.script, KEY_X);  // the arrows turn pages only while browsing
      tap(s.script, KEY_RIGHT);
    }
    s.run();
    for (const pass_log &pass : s.log) {
      // Picks out the passes that confirmed a row. The wait of 100 ms separates them from page
      // turns, which wait 150, and the phase leaves out the X that cancels.
      if (clicks(pass) == 1 && pass.menu.phase == PHASE_CHOSEN && pass.waited_ms == 100) {
        // Row 3 shows first_index. On page 2, row 5 is index 20 + 5 - 3 = 22, which must choose
        // picture 21.
        const int index = pass.menu.first_index + pass.menu.cursor_row - 3;
        EXPECT_EQ(pass.menu.selected_picture, index - 1);
        EXPECT_EQ(pass.menu.chosen_row, pass.menu.cursor_row);
        seen.insert(pass.menu.selected_picture);
      }
    }
    std::multiset<int> all;
    for (int n = 1; n <= pictures; ++n) all.insert(n);
    EXPECT_EQ(seen, all) << pictures << " pictures";
    EXPECT_EQ(s.log.back().menu.page, 1) << "turning past the last page comes back to the first";
  }
}

// The points lie on both sides of each edge: x 401 and 579 are in, 400 and 580 out, and y runs
// from 60 to 419. Inside, the row is y / 20, so y 119 is still row 5 and 120 is row 6.
TEST(SelectionMouse, TheListBandIsX401To579) {
  struct point {
    int x, y;
    int row;  // the row the pointer selects; 0 for none
  } cases[] = {
      {400, 110, 0}, {401, 110, 5}, {579, 110, 5}, {580, 110, 0},
      {490, 100, 5}, {490, 119, 5}, {490, 99, 4},  {490, 120, 6},
      {490, 59, 0},  {490, 60, 3},  {490, 419, 20}, {490, 420, 0},
  };
  for (const point &c : cases) {
    stage s;
    s.names = picture_files(25);
    // Row 10 is not the expected row of any point that hits, so a pointer that missed the list is
    // told apart from one that moved the cursor.
    s.prepare = [] { menu.cursor_row = 10; };
    s.script = {pointer_at(c.x, c.y)};
    s.run();
    const menu_record &after = s.log[0].menu;
    const std::string where = "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
    EXPECT_EQ(after.cursor_row, c.row ? c.row : 10) << where;
    EXPECT_EQ(after.pointer_target, c.row ? 1 : 0) << where;
    EXPECT_EQ(after.mouse_x, c.x) << where;
    EXPECT_EQ(after.mouse_y, c.y) << where;
    EXPECT_EQ(after.phase, 0) << where << ": pointing alone confirms nothing";
  }
}

// Three pictures fill rows 3 to 5. Pointing at row 6, or pressing there, must leave the cursor in
// row 5 and choose nothing.
TEST(SelectionMouse, RowsWithoutAnEntryIgnoreThePointer) {
  stage s;
  s.names = picture_files(3);
  s.script = {pointer_at(LIST_X, row_y(5)), pointer_at(LIST_X, row_y(6)), pointer_at(LIST_X, row_y(6), true)};
  s.run();
  EXPECT_EQ(s.log[0].menu.cursor_row, 5);
  EXPECT_EQ(s.log[1].menu.cursor_row, 5);
  EXPECT_EQ(s.log[1].menu.pointer_target, 0);
  EXPECT_EQ(s.log[2].menu.phase, 0);
}

// The press only records which button was hit, and the next pass turns the page, even though the
// mouse button is up by then. The third pass shows that one press turns one page. The cases probe
// the edges: x 381 to 398 and 582 to 619 hit, with y 61 to 358.
TEST(SelectionMouse, PageButtonsActInTwoPasses) {
  struct button {
    int x, y;
    bool hit;
    int target;  // 3 previous, 4 next
  } cases[] = {
      {381, 200, true, 3}, {398, 61, true, 3}, {390, 358, true, 3}, {380, 200, false, 3},
      {399, 200, false, 3}, {390, 60, false, 3}, {390, 359, false, 3},
      {582, 200, true, 4}, {619, 358, true, 4}, {581, 200, false, 4}, {620, 200, false, 4},
  };
  for (const button &c : cases) {
    stage s;
    s.names = picture_files(60);
    s.prepare = [] { choose(3, 5); };  // a chosen picture: the page buttons still act
    s.script = {pointer_at(c.x, c.y, true), pointer_at(c.x, c.y), pointer_at(c.x, c.y)};
    s.run();
    const std::string where = "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
    // A miss must leave the choice made in prepare untouched, in silence, through all three
    // passes.
    if (!c.hit) {
      for (const pass_log &pass : s.log) {
        EXPECT_EQ(pass.menu.page, 1) << where;
        EXPECT_EQ(pass.menu.phase, 1) << where;
        EXPECT_TRUE(pass.sounds.empty()) << where;
      }
      continue;
    }
    const pass_log &press = s.log[0], &turn = s.log[1], &after = s.log[2];
    EXPECT_EQ(press.menu.pointer_target, c.target) << where;
    EXPECT_EQ(press.menu.page, 1) << where << ": the click itself only records the button";
    EXPECT_EQ(clicks(press), 1) << where;
    EXPECT_EQ(press.waited_ms, 0) << where;
    // Sixty pictures make four pages, so the previous button on page 1 wraps to page 4.
    EXPECT_EQ(turn.menu.page, c.target == 4 ? 2 : 4) << where;
    EXPECT_EQ(turn.menu.phase, 0) << where << ": a page change ends the choice";
    EXPECT_EQ(turn.menu.cursor_row, 3) << where;
    EXPECT_EQ(turn.menu.pointer_target, 0) << where << ": the button is up again";
    EXPECT_EQ(clicks(turn), 1) << where;
    EXPECT_EQ(turn.waited_ms, 150) << where;
    EXPECT_EQ(after.menu.page, turn.menu.page) << where;
    EXPECT_TRUE(after.sounds.empty()) << where;
  }
}

// Every pass of the hold records the button again, and the following pass acts on that record.
// Pass 1 therefore turns nothing, and the five after it go 2, 3, 4, round to 1, and 2.
TEST(SelectionMouse, HoldingANextPageButtonTurnsOnePagePerPass) {
  stage s;
  s.names = picture_files(60);
  hold(s.script, pointer_at(600, 200, true), 6);
  s.run();
  std::vector<int> pages;
  for (const pass_log &pass : s.log) pages.push_back(pass.menu.page);
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4, 1, 2}));
  EXPECT_EQ(clicks(s.log[3]), 2) << "the turn and the next record each click";
}

// The picture is first_index + row - 4. Three Rights and five Downs with 60 pictures reach page 4,
// row 8: 56 + 8 - 4 = 60. The script ends on the press of Z, so the last log entry is the
// confirming pass.
TEST(SelectionConfirm, ZConfirmsTheCursorRow) {
  struct confirm {
    int pictures;
    int right_presses;
    int downs;
    int picture;  // expected menu.selected_picture
  } cases[] = {{25, 0, 2, 3}, {25, 1, 0, 19}, {3, 0, 0, 1}, {60, 3, 5, 60}};
  for (const confirm &c : cases) {
    stage s;
    s.names = picture_files(c.pictures);
    tap(s.script, KEY_RIGHT, c.right_presses);
    tap(s.script, KEY_DOWN, c.downs);
    s.script.push_back(key(KEY_Z));
    s.run();
    const pass_log &pass = s.log.back();
    EXPECT_EQ(pass.menu.selected_picture, c.picture) << c.pictures << " pictures";
    EXPECT_EQ(pass.menu.chosen_row, 3 + c.downs);
    EXPECT_EQ(pass.menu.phase, 1);
    EXPECT_EQ(clicks(pass), 1);
    EXPECT_EQ(pass.waited_ms, 100);
    EXPECT_EQ(pass.state, STATE_SELECTION) << "Z in browsing only chooses";
  }
}

// Unlike a key held down, the mouse button has no delay before it repeats: three passes held on
// row 7 confirm picture 5 three times, with the click and the wait each time.
TEST(SelectionConfirm, HoldingTheButtonOnARowConfirmsInEveryPass) {
  stage s;
  s.names = picture_files(25);
  hold(s.script, pointer_at(LIST_X, row_y(7), true), 3);
  s.run();
  for (const pass_log &pass : s.log) {
    EXPECT_EQ(pass.menu.phase, 1);
    EXPECT_EQ(pass.menu.selected_picture, 5);
    EXPECT_EQ(clicks(pass), 1);
    EXPECT_EQ(pass.waited_ms, 100);
  }
}

// Names stay empty in all cases, with and without a failed listing. The second Z matters because
// it would start a game if the first had wrongly chosen something.
TEST(SelectionConfirm, NothingToConfirmWithoutAnEntry) {
  struct empty {
    bool search_failed;
    int downs;
  } cases[] = {{false, 0}, {false, 4}, {true, 0}, {true, 17}};
  for (const empty &c : cases) {
    stage s;
    s.search_failed = c.search_failed;
    tap(s.script, KEY_DOWN, c.downs);
    s.script.push_back(key(KEY_Z));
    s.script.push_back(nothing());
    s.script.push_back(key(KEY_Z));
    s.run();
    // Each Down takes two passes, so the first Z comes at twice their number. The check for
    // silence starts there since the Downs themselves click.
    const std::size_t first_z = 2 * std::size_t(c.downs);
    EXPECT_EQ(s.log[first_z].menu.cursor_row, 3 + c.downs) << "the cursor still walks down an empty list";
    for (std::size_t k = first_z; k < s.log.size(); ++k) {
      EXPECT_EQ(s.log[k].menu.phase, 0);
      EXPECT_EQ(s.log[k].state, STATE_SELECTION);
      EXPECT_TRUE(s.log[k].sounds.empty());
    }
  }
}

// The presses fall in log entries 0, 2 and 4, with the releases between them.
TEST(SelectionConfirm, XCancelsAChoice) {
  stage s;
  s.names = picture_files(25);
  tap(s.script, KEY_Z);
  tap(s.script, KEY_X);
  tap(s.script, KEY_X);
  s.run();
  EXPECT_EQ(s.log[0].menu.phase, 1);
  EXPECT_EQ(s.log[2].menu.phase, 0);
  EXPECT_EQ(clicks(s.log[2]), 1);
  EXPECT_EQ(s.log[2].waited_ms, 0);
  EXPECT_EQ(s.log[4].menu.phase, 0);
  EXPECT_EQ(clicks(s.log[4]), 1) << "X clicks also with nothing to cancel";
  EXPECT_EQ(s.log[4].menu.selected_picture, 1) << "cancelling keeps the last choice's number";
}

// The loop starts the game before the selection handlers run, and they still see Z in that pass.
TEST(SelectionStart, ZWhileChosenStartsTheGameAndConfirmsAgain) {
  stage s;
  s.names = picture_files(25);
  tap(s.script, KEY_DOWN, 2);
  tap(s.script, KEY_Z);
  s.script.push_back(pointer_at(LIST_X, row_y(7)));  // the cursor follows the pointer to row 7
  // Pointer and key are put in one input, so the cursor stays on row 7 in the very pass that
  // presses Z.
  ScriptedInput z_at_row_7 = pointer_at(LIST_X, row_y(7));
  z_at_row_7.keys[KEY_Z] = 1;
  s.script.push_back(z_at_row_7);
  s.run();
  // Two Downs fill entries 0 to 3, Z and its release 4 and 5, the pointer's move 6, and Z on row 7
  // is entry 7. Row 5 was picture 3, row 7 is picture 5.
  const pass_log &chosen = s.log[5], &moved = s.log[6], &start = s.log[7];
  EXPECT_EQ(chosen.menu.selected_picture, 3);
  EXPECT_EQ(moved.menu.cursor_row, 7);
  EXPECT_EQ(moved.menu.chosen_row, 5) << "the chosen row stays while the cursor moves";
  EXPECT_EQ(start.state, STATE_SHUFFLE);
  EXPECT_EQ(start.menu.phase, 1) << "confirmed again in the same pass";
  EXPECT_EQ(start.menu.selected_picture, 5) << "the game plays the row the cursor had moved to";
  EXPECT_EQ(start.menu.chosen_row, 7);
  EXPECT_EQ(clicks(start), 1);
}

// A click starts the game where it lands on the button, whether the pointer rested there first or
// came in the same pass (a tap moves the pointer and clicks at once); a button already held down
// when the pointer comes onto the OK button starts nothing.
TEST(SelectionStart, TheOkButtonStartsOnAClickOnIt) {
  // AWAY and HELD_AWAY both put the pointer at (20, 20) in the first pass, with the button up or
  // already down; RESTED puts it on the case's own point.
  enum before_click { AWAY, RESTED, HELD_AWAY };
  struct ok {
    int x, y;
    before_click before;  // the pass before the click
    bool starts;
  } cases[] = {
      {111, 311, RESTED, true}, {289, 389, RESTED, true}, {200, 350, AWAY, true},   {111, 389, AWAY, true},
      {200, 350, HELD_AWAY, false}, {110, 350, RESTED, false}, {290, 350, RESTED, false},
      {200, 310, RESTED, false}, {200, 390, AWAY, false},
  };
  for (const ok &c : cases) {
    stage s;
    s.names = picture_files(25);
    s.prepare = [] { choose(2, 4); };
    const ScriptedInput before = c.before == RESTED ? pointer_at(c.x, c.y) : pointer_at(20, 20, c.before == HELD_AWAY);
    s.script = {before, pointer_at(c.x, c.y, true)};
    s.run();
    const std::string where = "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ") " + std::to_string(c.before);
    // The first pass reports target 2 only if the pointer rested inside the button. A point just
    // outside, such as x 110 or y 310, must report 0.
    EXPECT_EQ(s.log[0].menu.pointer_target, c.before == RESTED && c.starts ? 2 : 0) << where;
    EXPECT_EQ(s.log[1].state, c.starts ? STATE_SHUFFLE : STATE_SELECTION) << where;
    if (c.starts) {
      // Phase stays 0 here, unlike a start with Z, because the click lands on no row and so
      // confirms nothing again.
      EXPECT_EQ(s.log[1].menu.phase, 0) << where;
      EXPECT_EQ(s.log[1].menu.pointer_target, 2) << where << ": the handlers ran after the reset";
    }
  }
}

// The button still registers as the pointer's target while browsing, but with no picture chosen a
// click on it must not leave the list.
TEST(SelectionStart, AClickOnTheOkButtonWhileBrowsingStartsNothing) {
  stage s;
  s.names = picture_files(25);
  s.script = {pointer_at(200, 350), pointer_at(200, 350, true)};
  s.run();
  EXPECT_EQ(s.log[1].state, STATE_SELECTION);
  EXPECT_EQ(s.log[1].menu.pointer_target, 2);
}

}  // namespace
