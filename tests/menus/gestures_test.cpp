// gestures_test.cpp — swipes and drags of a finger or the mouse through the real loop: start and end points against the moves and pages they make.
#include "menus/stage.h"

namespace {

// Play one move from solved: the gap in cell 8 (top row, second column), tile 1 left of it.
void one_move_short() {
  menu.selected_picture = 1;
  std::swap(board.cells[7].tile, board.cells[8].tile);
  std::swap(board.cells[7].occupied, board.cells[8].occupied);
  board.moving_cell = 8;
  board.finished_in = -1;
}

// A press at the start, moved in four steps to the end, let go there.
std::vector<ScriptedInput> drag(int x0, int y0, int x1, int y1) {
  std::vector<ScriptedInput> script;
  for (int step = 0; step <= 4; ++step) {
    script.push_back(pointer_at(x0 + (x1 - x0) * step / 4, y0 + (y1 - y0) * step / 4, true));
  }
  script.push_back(pointer_at(x1, y1));
  hold(script, nothing(), 10);
  return script;
}

TEST(Gestures, ASwipeOnTheBoardIsTheArrowOfItsWay) {
  struct swipe {
    const char *what;
    int x0, y0, x1, y1;
    std::size_t moves;
    int state;
  } cases[] = {
      {"right: tile 1 home, the picture whole", 400, 300, 460, 300, 1, STATE_RESULT},
      {"left: the tile right of the gap", 400, 300, 340, 300, 1, STATE_PLAY},
      {"up: the tile below the gap", 400, 300, 400, 265, 1, STATE_PLAY},
      {"down: the wall above the gap, refused", 400, 300, 400, 340, 0, STATE_PLAY},
      {"a slant, mostly left", 400, 300, 340, 280, 1, STATE_PLAY},
      {"short of a quarter tile: a tap off the gap's lines", 400, 300, 430, 300, 0, STATE_PLAY},
      {"a drag from a tile in the gap's row slides the row once", 500, 60, 300, 60, 2, STATE_PLAY},
  };
  for (const swipe &c : cases) {
    SCOPED_TRACE(c.what);
    stage s;
    s.names = picture_files(5);
    s.state = STATE_PLAY;
    s.prepare = one_move_short;
    s.script = drag(c.x0, c.y0, c.x1, c.y1);
    s.run();
    EXPECT_EQ(s.log.back().state, c.state);
    if (c.state == STATE_PLAY) EXPECT_EQ(board.history.size(), c.moves);
  }
}

TEST(Gestures, ASwipeAcrossTheListTurnsItsPage) {
  struct swipe {
    const char *what;
    int x0, x1;
    int page;
  } cases[] = {
      {"left: the next page", 520, 440, 2},
      {"right: the page before, wrapping to the last", 440, 520, 3},
      {"short: no page turned", 500, 470, 1},
  };
  for (const swipe &c : cases) {
    SCOPED_TRACE(c.what);
    stage s;
    s.names = picture_files(40);
    s.script = drag(c.x0, 200, c.x1, 200);
    s.run();
    EXPECT_EQ(s.log.back().menu.page, c.page);
    EXPECT_EQ(s.log.back().state, STATE_SELECTION);
    EXPECT_EQ(s.log.back().menu.phase, c.page == 1 ? 1 : 0) << "a turned page ends the choice the press made";
  }
}

}  // namespace
