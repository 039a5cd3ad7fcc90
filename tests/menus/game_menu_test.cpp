// game_menu_test.cpp — the game's menu through the real loop: every way in, every action against the key it stands for, the game paused under it.
#include <algorithm>
#include <array>

#include "app/choices.h"
#include "menus/game_menu.h"
#include "menus/game_menu_layout.h"
#include "menus/stage.h"

namespace {

constexpr int PICTURE = 1;

// Play on picture 1, one move from solved: the gap in cell 8, tile 1 in cell 7.
void one_move_short() {
  menu.selected_picture = PICTURE;
  std::swap(board.cells[7].tile, board.cells[8].tile);
  std::swap(board.cells[7].occupied, board.cells[8].occupied);
  board.moving_cell = 8;
  board.finished_in = -1;
}

void prepare_screen(int state) {
  if (state == STATE_PLAY) one_move_short();
  if (state == STATE_RESULT) menu.selected_picture = PICTURE;
}

ScriptedInput right_click() {
  ScriptedInput input = pointer_at(20, 450);
  input.mouse_buttons = MOUSE_BUTTON_RIGHT;
  return input;
}

struct screen_case {
  const char *name;
  int state;
};
constexpr screen_case screens[] = {
    {"title", STATE_TITLE}, {"list", STATE_SELECTION}, {"play", STATE_PLAY}, {"result", STATE_RESULT}};

// Right-click, Tab and F1 open it on every screen; a press held still for half a second where
// holding does nothing else (the list away from its buttons, the board), and nowhere else.
TEST(GameMenu, OpensFromEveryWayIn) {
  struct way {
    const char *name;
    std::vector<ScriptedInput> script;
    bool on_title_and_result;
  };
  std::vector<ScriptedInput> held(40, pointer_at(30, 450, true));  // on the list's background, the board's last row
  const way ways[] = {
      {"right-click", {right_click(), nothing()}, true},
      {"Tab", {key(KEY_TAB), nothing()}, true},
      {"F1", {key(KEY_F1), nothing()}, true},
      {"a long press", held, false},
  };
  for (const screen_case &screen : screens) {
    for (const way &w : ways) {
      SCOPED_TRACE(std::string(screen.name) + ", " + w.name);
      stage s;
      s.names = picture_files(5);
      s.state = screen.state;
      s.prepare = [&] { prepare_screen(screen.state); };
      const bool expected = w.on_title_and_result || screen.state == STATE_SELECTION || screen.state == STATE_PLAY;
      s.script = w.script;
      s.script.push_back(nothing());
      if (expected) s.script.push_back(key(KEY_ESCAPE));  // closes the menu: the game goes on
      s.script.push_back(nothing());
      bool opened = false;
      s.look = [&](int) { opened = opened || game_menu.open; };
      s.run();
      EXPECT_EQ(opened, expected);
      if (expected) EXPECT_EQ(game_menu.open, 0) << "Escape closed it";
      EXPECT_EQ(s.log.back().state, expected || screen.state != STATE_TITLE ? screen.state : STATE_SELECTION)
          << "the screen under it stayed";
    }
  }
}

// The menu's way to an item: opened with Tab, the cursor moved down to it, chosen with Z.
std::vector<ScriptedInput> choose_item(int item) {
  std::vector<ScriptedInput> script;
  tap(script, KEY_TAB);
  tap(script, KEY_DOWN, item);
  tap(script, KEY_Z);
  return script;
}

struct outcome {
  int state = 0;
  std::array<int, 16> tiles{};
  std::size_t moves = 0;
  int helped = 0, strip = 0, muted = 0, side = 0, numbers = 0, menu_open = 0;
  bool operator==(const outcome &) const = default;
};

// The outcome is taken after the script and a pause for any glide; then X closes a menu left open,
// so that the Escape the stage ends with ends the game.
outcome run_on(int state, std::vector<ScriptedInput> script) {
  stage s;
  s.names = picture_files(5);
  s.state = state;
  s.prepare = [state] { prepare_screen(state); };
  s.script = std::move(script);
  hold(s.script, nothing(), 12);
  const int last = static_cast<int>(s.script.size()) - 1;
  tap(s.script, KEY_X);
  outcome o;
  s.look = [&](int pass) {
    if (pass != last) return;
    o = {func_state, board_tiles(), board.history.size(), board.helped, choices.show_strip, GetSoundMute(),
         choices.board_side, choices.tile_numbers, game_menu.open};
  };
  s.run();
  return o;
}

std::vector<ScriptedInput> concat(std::vector<ScriptedInput> a, const std::vector<ScriptedInput> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each action chosen from the menu does what its key does on that screen.
TEST(GameMenu, EachActionDoesWhatItsKeyDoes) {
  std::vector<ScriptedInput> up_first, three_z;
  tap(up_first, KEY_UP);  // a move, so that there is one to take back
  tap(three_z, KEY_Z, 3);
  struct action_case {
    const char *what;
    int state;
    std::vector<ScriptedInput> lead;
    int item;
    std::vector<ScriptedInput> by_key;
    int stays_open;  // a switch: the menu stays to show what changed
  } cases[] = {
      {"undo", STATE_PLAY, up_first, 0, {key(KEY_BACKSPACE), nothing()}, 0},
      {"a step", STATE_PLAY, {}, 1, {key(KEY_S), nothing()}, 0},
      {"a new deal", STATE_PLAY, up_first, 2, {key(KEY_N), nothing()}, 0},
      {"the strip in play", STATE_PLAY, {}, 3, {key(KEY_I), nothing()}, 1},
      {"the board's size", STATE_SELECTION, {}, 0, {key(KEY_3 + 2), nothing()}, 1},
      {"back to the list", STATE_RESULT, {}, 0, three_z, 0},
  };
  for (const action_case &c : cases) {
    SCOPED_TRACE(c.what);
    const outcome by_menu = run_on(c.state, concat(c.lead, choose_item(c.item)));
    const outcome by_key = run_on(c.state, concat(c.lead, c.by_key));
    EXPECT_EQ(by_menu.menu_open, c.stays_open);
    EXPECT_EQ(by_menu.state, by_key.state);
    EXPECT_EQ(by_menu.tiles, by_key.tiles);
    EXPECT_EQ(by_menu.moves, by_key.moves);
    EXPECT_EQ(by_menu.helped, by_key.helped);
    EXPECT_EQ(by_menu.strip, by_key.strip);
    EXPECT_EQ(by_menu.side, by_key.side);
  }
}

// The switches act at once and leave the menu open; back to the list leaves a game for the list.
TEST(GameMenu, SwitchesStayOpenAndBackToTheListLeavesPlay) {
  const outcome numbers = run_on(STATE_PLAY, choose_item(6));
  EXPECT_EQ(numbers.numbers, 1);
  EXPECT_EQ(numbers.menu_open, 1);
  const outcome sound = run_on(STATE_PLAY, choose_item(9));
  EXPECT_EQ(sound.muted, 1);
  const outcome strip = run_on(STATE_SELECTION, choose_item(1));
  EXPECT_EQ(strip.strip, 1);
  const outcome back = run_on(STATE_PLAY, choose_item(4));
  EXPECT_EQ(back.state, STATE_SELECTION);
  EXPECT_EQ(back.menu_open, 0);
  // Left and Right on the size change it there, wrapping from 8 to 3.
  std::vector<ScriptedInput> sizes = {key(KEY_TAB), nothing(), key(KEY_LEFT), nothing(), key(KEY_LEFT), nothing()};
  EXPECT_EQ(run_on(STATE_SELECTION, sizes).side, 8);
}

// With the mouse: a click on an item acts, a click outside the box or a right-click closes it.
TEST(GameMenu, TheMouseChoosesAndCloses) {
  const int rows = 13;  // play's items
  const int undo_y = menu_row_top(rows, 0) + 10, strip_y = menu_row_top(rows, 3) + 10;
  std::vector<ScriptedInput> click_strip = {right_click(), nothing(), pointer_at(300, strip_y), pointer_at(300, strip_y, true), nothing()};
  const outcome clicked = run_on(STATE_PLAY, click_strip);
  EXPECT_EQ(clicked.strip, 1);
  EXPECT_EQ(clicked.menu_open, 1);
  EXPECT_EQ(clicked.moves, 0u) << "the click on the menu moved no tile";
  std::vector<ScriptedInput> outside = {right_click(), nothing(), pointer_at(20, 20, true), nothing()};
  EXPECT_EQ(run_on(STATE_PLAY, outside).menu_open, 0);
  std::vector<ScriptedInput> right_again = {right_click(), nothing(), right_click(), nothing()};
  EXPECT_EQ(run_on(STATE_PLAY, right_again).menu_open, 0);
  std::vector<ScriptedInput> undo = {key(KEY_UP), nothing(), right_click(), nothing(), pointer_at(300, undo_y, true), nothing()};
  EXPECT_EQ(run_on(STATE_PLAY, undo).moves, 0u) << "the move taken back";
}

// Under the menu the game stands still: arrows move the menu's cursor, not tiles, and the game's
// clock leaves out the time the menu was open.
TEST(GameMenu, TheGameIsPausedUnderIt) {
  stage s;
  s.names = picture_files(5);
  s.state = STATE_PLAY;
  s.prepare = [] { prepare_screen(STATE_PLAY); };
  tap(s.script, KEY_UP);
  hold(s.script, nothing(), 10);
  tap(s.script, KEY_TAB);
  tap(s.script, KEY_LEFT, 3);
  hold(s.script, nothing(), 120);  // two seconds with the menu open
  tap(s.script, KEY_ESCAPE);
  long long before_menu = -1, after_menu = -1;
  std::size_t moves_under_menu = 0;
  s.look = [&](int pass) {
    if (pass == 11) before_menu = play_milliseconds();
    if (game_menu.open) moves_under_menu = std::max(moves_under_menu, board.history.size());
    if (pass == static_cast<int>(s.script.size()) - 1) after_menu = play_milliseconds();
  };
  s.run();
  EXPECT_EQ(func_state, STATE_PLAY) << "Escape closed the menu and the game went on";
  EXPECT_EQ(moves_under_menu, 1u);
  EXPECT_GT(before_menu, 0);
  EXPECT_LT(after_menu - before_menu, 200) << "the clock stood still for the two seconds";
}

// Quit ends the game as Escape does.
TEST(GameMenu, QuitEndsTheGame) {
  game_folder folder;
  scripted_run game;
  game.input = [](int pass) -> ScriptedInput {
    if (pass == 2) return key(KEY_TAB);
    if (pass == 4) return key(KEY_UP);  // from the first item round to the last, Quit
    if (pass == 10) return key(KEY_Z);
    return pass > 40 ? key(KEY_ESCAPE) : ScriptedInput{};
  };
  EXPECT_EQ(game.run(), 0);
  EXPECT_LT(game.frames, 14);
}

}  // namespace
