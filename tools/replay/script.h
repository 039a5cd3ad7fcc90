// script.h — the small language a recording's script is written in, turned into input pass by pass.
//
// Commands, one a line (the pointer stays where it was last put; keys are Escape, Z, X, Up, Down,
// Left, Right, joined with + to hold several):
//   idle [N]            N passes (default 1) with no key and the button up
//   tap KEYS            the keys down for one pass, then one idle pass
//   hold KEYS N         the keys down for N passes
//   point X Y           the pointer to X,Y for one pass, button up
//   click X Y           the pointer to X,Y, the button down for one pass, then up for one pass
//   press X Y N         the pointer to X,Y and the button down for N passes
//   swipe X1 Y1 X2 Y2 N the button down at X1,Y1 for one pass, the pointer moved on to X2,Y2 over N
//                       passes with the button still down, then let go there for one pass: a finger's
//                       swipe, or a drag
//   turn W H            the window resized to W x H pixels before one pass with no key and the button
//                       up, as a phone turned (the pixel ratio stays the recording's)
//   until SCREEN [N]    idle until the screen is title, selection, shuffle, play or result (at most N passes, default 2000)
//   solve               tap the arrows that bring the 4 x 4 board home, each until the board takes it, then until the result
//   escape              Escape down: the game ends in this pass
//   close               the window is closed
// `until` and `solve` look at the game's records, so a script still reaches its screens when the game
// takes more passes than before; the input it made is what the recording keeps and a replay gives.
#pragma once

#include <string>
#include <vector>

#include "platform/platform_testing.h"

class script_player {
 public:
  // False with the reason in `error` when a command is not understood.
  bool load(const std::vector<std::string> &commands, std::string &error);
  // The input for the next pass; the window is closed when the script fails or has run out.
  ScriptedInput next();
  // Empty while all is well.
  const std::string &error() const { return error_; }

 private:
  struct command {
    std::string verb;
    std::vector<int> keys;
    int a = 0, b = 0, n = 1;
    int c = 0, d = 0;  // swipe's second point
    std::string text;  // the command as written
  };
  std::vector<command> commands_;
  std::size_t current_ = 0;
  int step_ = 0;  // passes given for the current command
  int x_ = 0, y_ = 0;
  std::string error_;

  // solve's state: the arrows still to tap, and the board before the last tap.
  std::vector<int> arrows_;
  bool solving_ = false;
  std::vector<int> board_before_;

  bool step(const command &c, ScriptedInput &input);  // false when the command is done
  bool solve_step(ScriptedInput &input);
  ScriptedInput fail(const std::string &why);
};
