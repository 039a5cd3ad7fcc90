// script.cpp — running a recording's script: fixed input for most commands, the game's records for until and solve.
#include "script.h"

#include <algorithm>
#include <sstream>

#include "app/states.h"
#include "board/board.h"
#include "recording.h"
#include "solver15.h"

namespace {

// Passes until waits when the script gives no count of its own.
constexpr int UNTIL_LIMIT = 2000;
constexpr int SOLVE_LIMIT = 20000;  // passes for a whole solution, presses the board refused included

struct named_screen {
  const char *name;
  int state;
};
constexpr named_screen screens[] = {{"title", STATE_TITLE},     {"selection", STATE_SELECTION}, {"shuffle", STATE_SHUFFLE},
                                    {"play", STATE_PLAY},       {"result", STATE_RESULT}};

// Reads the 4 x 4 board row by row. Rows lie 6 cells apart and start at cell 7, so k = 5 reads 7 +
// 6 + 1 = 14 and k = 15 reads 28.
std::vector<int> board_tiles() {
  std::vector<int> tiles(16);
  for (int k = 0; k < 16; ++k) tiles[k] = board.cells[7 + 6 * (k / 4) + k % 4].tile;
  return tiles;
}

bool parse_keys(const std::string &text, std::vector<int> &keys) {
  std::stringstream in(text);
  for (std::string name; std::getline(in, name, '+');) {
    const int code = key_code(name);
    if (code < 0) return false;
    keys.push_back(code);
  }
  return !keys.empty();
}

void hold_keys(const std::vector<int> &keys, ScriptedInput &input) {
  for (int code : keys) input.keys[code] = 1;
}

}  // namespace

bool script_player::load(const std::vector<std::string> &lines, std::string &error) {
  commands_.clear();
  for (const std::string &line : lines) {
    std::istringstream in(line);
    command c;
    c.text = line;
    in >> c.verb;
    std::vector<std::string> args;
    for (std::string a; in >> a;) args.push_back(a);
    // Reads argument i as a whole number. The text must be used up, so "12x" is refused, as is an
    // argument that is not there.
    auto number = [&](std::size_t i, int &out) {
      if (i >= args.size()) return false;
      char *end = nullptr;
      out = static_cast<int>(std::strtol(args[i].c_str(), &end, 10));
      return *end == '\0';
    };
    bool ok = false;
    if (c.verb == "idle") {
      ok = args.empty() || (args.size() == 1 && number(0, c.n) && c.n > 0);
    } else if (c.verb == "tap") {
      ok = args.size() == 1 && parse_keys(args[0], c.keys);
    } else if (c.verb == "hold") {
      ok = args.size() == 2 && parse_keys(args[0], c.keys) && number(1, c.n) && c.n > 0;
    } else if (c.verb == "point" || c.verb == "click") {
      ok = args.size() == 2 && number(0, c.a) && number(1, c.b);
    } else if (c.verb == "swipe") {
      // The count must be above 0 because step divides by it.
      ok = args.size() == 5 && number(0, c.a) && number(1, c.b) && number(2, c.c) && number(3, c.d) && number(4, c.n) && c.n > 0;
    } else if (c.verb == "turn") {
      ok = args.size() == 2 && number(0, c.a) && number(1, c.b) && c.a > 0 && c.b > 0;
    } else if (c.verb == "press") {
      ok = args.size() == 3 && number(0, c.a) && number(1, c.b) && number(2, c.n) && c.n > 0;
    } else if (c.verb == "until") {
      c.n = UNTIL_LIMIT;
      for (const named_screen &s : screens) {
        if (!args.empty() && args[0] == s.name) c.a = s.state, ok = true;
      }
      ok = ok && (args.size() == 1 || (args.size() == 2 && number(1, c.n)));
    } else if (c.verb == "solve" || c.verb == "escape" || c.verb == "close") {
      ok = args.empty();
    }
    if (!ok) {
      error = "script: cannot read \"" + line + "\"";
      return false;
    }
    commands_.push_back(c);
  }
  current_ = 0;
  step_ = 0;
  return true;
}

// Keeps the first reason, so later calls cannot replace it. step and solve_step ignore the
// returned input; next sees error_ and closes the window.
ScriptedInput script_player::fail(const std::string &why) {
  if (error_.empty()) {
    error_ = current_ < commands_.size() ? "script: \"" + commands_[current_].text + "\": " + why : "script: " + why;
  }
  ScriptedInput input;
  input.close_window = true;
  return input;
}

// Asks the current command for input until one has a pass to give. A finished command uses no
// pass: its successor starts at step 0 in the same call with fresh input. So "tap Z" gives true at
// steps 0 and 1, false at step 2, and the next command supplies the third pass.
ScriptedInput script_player::next() {
  if (!error_.empty()) return fail(error_);
  while (current_ < commands_.size()) {
    ScriptedInput input;
    input.mouse_x = x_;
    input.mouse_y = y_;
    const bool more = step(commands_[current_], input);
    if (!error_.empty()) return fail(error_);
    if (more) {
      ++step_;
      return input;
    }
    ++current_;
    step_ = 0;
  }
  return fail("the script ran out while the game still runs; end it with escape or close");
}

bool script_player::step(const command &c, ScriptedInput &input) {
  auto pointer = [&] {
    x_ = input.mouse_x = c.a;
    y_ = input.mouse_y = c.b;
  };
  const std::string &v = c.verb;
  if (v == "idle") return step_ < c.n;
  if (v == "tap") {
    if (step_ == 0) hold_keys(c.keys, input);
    return step_ < 2;
  }
  if (v == "hold") {
    hold_keys(c.keys, input);
    return step_ < c.n;
  }
  if (v == "point") {
    pointer();
    return step_ < 1;
  }
  if (v == "click" || v == "press") {
    pointer();
    // A click brings its own release pass. A press does not: the button comes up because the next
    // command starts from fresh input.
    const int down_passes = v == "click" ? 1 : c.n;
    if (step_ < down_passes) input.mouse_buttons = MOUSE_BUTTON_LEFT;
    return step_ < down_passes + (v == "click" ? 1 : 0);
  }
  if (v == "swipe") {
    // Evenly along the way, the last move landing on the second point.
    const int k = std::min(step_, c.n);
    // Multiplying before dividing keeps the steps even in whole numbers. From 0 to 10 with n = 4,
    // x runs 0, 2, 5, 7, 10 with the button down; step 5 stays at 10 with it up, making n + 2 = 6
    // passes.
    x_ = input.mouse_x = c.a + (c.c - c.a) * k / c.n;
    y_ = input.mouse_y = c.b + (c.d - c.b) * k / c.n;
    if (step_ <= c.n) input.mouse_buttons = MOUSE_BUTTON_LEFT;
    return step_ < c.n + 2;
  }
  if (v == "turn") {
    input.window_width = c.a;
    input.window_height = c.b;
    return step_ < 1;
  }
  if (v == "until") {
    // Looked at before the limit, so a screen that comes in the last allowed pass still counts. If
    // it is already there, the command takes no pass.
    if (func_state == c.a) return false;
    if (step_ >= c.n) fail("the screen did not come within " + std::to_string(c.n) + " passes");
    return true;
  }
  if (v == "solve") return solve_step(input);
  if (v == "escape" || v == "close") {
    // Being asked for a second pass means the game outlived its ending, so commands after this one
    // are never reached.
    if (step_ > 0) {
      fail("the game did not end");
      return true;
    }
    if (v == "escape") input.keys[KEY_ESCAPE] = 1;
    input.close_window = v == "close";
    return true;
  }
  fail("unknown command");
  return true;
}

// Two passes a move: the arrow down, then up. A press the board does not take (a tile still on its
// way, say) is made again, so the solution holds whatever the game does between moves.
bool script_player::solve_step(ScriptedInput &input) {
  if (step_ == 0) {
    if (func_state != STATE_PLAY) {
      fail("the game is not in play");
      return true;
    }
    if (board_side() != 4) {
      fail("the solver knows the 4 x 4 board only");
      return true;
    }
    solver15::tiles tiles{};
    const std::vector<int> now = board_tiles();
    std::copy(now.begin(), now.end(), tiles.begin());
    arrows_ = solver15().solve(tiles);
    // No arrows can also mean the board is already home, so solvable has to tell the two apart.
    if (arrows_.empty() && !solver15::solvable(tiles)) {
      fail("this deal cannot be solved; choose another seed");
      return true;
    }
    solving_ = false;
  }
  if (step_ >= SOLVE_LIMIT) {
    fail("the board did not come home");
    return true;
  }
  if (solving_) {  // the last pass pressed an arrow: this one lets it go
    solving_ = false;
    // A changed board shows the press was taken, and the arrow is dropped. Otherwise it stays in
    // front and is pressed again in the next pass: an arrow refused once takes 4 passes, not 2.
    if (board_tiles() != board_before_) arrows_.erase(arrows_.begin());
    return true;
  }
  if (!arrows_.empty()) {
    board_before_ = board_tiles();
    input.keys[arrows_.front()] = 1;
    solving_ = true;
    return true;
  }
  // With no arrows left, idle passes follow until the result screen; SOLVE_LIMIT covers this wait
  // too.
  return func_state != STATE_RESULT;
}
