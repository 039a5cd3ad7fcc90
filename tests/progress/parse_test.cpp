// parse_test.cpp — the data files' texts: what is written reads back the same, and anything else is refused whole.
#include <gtest/gtest.h>

#include <string>

#include "app/progress.h"

namespace {

// Checks the text forms of the settings, the bests and an unfinished game. Each record is written
// to text and parsed into a fresh one, which must equal the first; then tables of damaged or
// impossible texts must make the same parsers return false. The refusal matters because these
// files lie on disk, where they can be cut short or edited. This hash and a board side, joined by
// a dash, form a key of the bests.
const std::string HASH = "0123456789abcdef0123456789abcdef";

TEST(DataTexts, WhatIsWrittenReadsBackTheSame) {
  settings_record settings{6, 1, 1, 0};
  settings_record settings_back;
  ASSERT_TRUE(parse_settings(settings_text(settings), settings_back));
  EXPECT_EQ(settings_back, settings);

  // The second record is a picture finished once with no best set: -1 for both moves and time has
  // to survive the trip too.
  const std::map<std::string, bests_record> bests = {{HASH + "-4", {3, 80, 61'500}}, {HASH + "-8", {1, -1, -1}}};
  std::map<std::string, bests_record> bests_back;
  ASSERT_TRUE(parse_bests(bests_text(bests), bests_back));
  EXPECT_EQ(bests_back, bests);

  const unfinished_game game{3, {1, 0, 2, 3, 4, 5, 6, 7, 8}, {MOVE_LEFT, MOVE_RIGHT, MOVE_LEFT}, 12'345, 1};
  unfinished_game game_back;
  ASSERT_TRUE(parse_unfinished_game(unfinished_game_text(game), game_back));
  EXPECT_EQ(game_back, game);
}

// A settings file from before a setting existed keeps that setting's default.
TEST(DataTexts, AMissingSettingKeepsItsDefault) {
  // Starting from values other than the defaults shows that a missing flag is reset to 0, not left
  // as the caller had it.
  settings_record read{7, 1, 1, 1};
  ASSERT_TRUE(parse_settings(R"({"version": 1, "board_side": 5})", read));
  EXPECT_EQ(read, (settings_record{5, 0, 0, 0}));
}

struct refused_text {
  const char *what;
  std::string text;
};

// Ends just before the tile list, so a row adds only its tiles and the closing brace, and the
// tiles alone can be the reason for refusal.
const std::string GAME_START = R"({"version":1,"side":3,"moves":[1,2],"milliseconds":5,"helped":false,"tiles":)";

TEST(DataTexts, EveryFileRefusesWhatItDidNotWrite) {
  // The huge number is 2^64 - 1, which would turn into -1 if squeezed into a signed 64-bit
  // integer. The 100,000 open brackets would exhaust the stack of a parser that recursed without a
  // limit.
  const refused_text settings_cases[] = {
      {"empty", ""},
      {"cut", R"({"version": 1, "board_side": 5)"},
      {"garbage", "\x89PNG\r\n\x1a\n\xff\xfe"},
      {"not an object", "[1, 2]"},
      {"no version", R"({"board_side": 5})"},
      {"a later version", R"({"version": 2, "board_side": 5})"},
      {"a version as text", R"({"version": "1"})"},
      {"a size too large", R"({"version": 1, "board_side": 9})"},
      {"a size as a float", R"({"version": 1, "board_side": 4.5})"},
      {"a huge number", R"({"version": 1, "board_side": 18446744073709551615})"},
      {"a flag as a number", R"({"version": 1, "strip": 1})"},
      {"deep nesting", std::string(100000, '[')},
  };
  for (const refused_text &c : settings_cases) {
    // None of these flags is at its default, so both a half-applied file and a reset to defaults
    // would show.
    settings_record read{7, 1, 1, 1};
    EXPECT_FALSE(parse_settings(c.text, read)) << c.what;
    EXPECT_EQ(read, (settings_record{7, 1, 1, 1})) << c.what << ": a refused file changed nothing";
  }

  const refused_text bests_cases[] = {
      {"no bests", R"({"version": 1})"},
      {"a key that is no hash", R"({"version": 1, "bests": {"../x-4": {"finished": 1}}})"},
      {"a size no board has", R"({"version": 1, "bests": {"ab-9": {"finished": 1}}})"},
      {"no games finished", R"({"version": 1, "bests": {"ab-4": {"finished": 0}}})"},
      {"moves without a time", R"({"version": 1, "bests": {"ab-4": {"finished": 1, "best_moves": 3}}})"},
      {"a negative time", R"({"version": 1, "bests": {"ab-4": {"finished": 1, "best_moves": 3, "best_milliseconds": -1}}})"},
      {"a record that is a list", R"({"version": 1, "bests": {"ab-4": [1]}})"},
  };
  for (const refused_text &c : bests_cases) {
    std::map<std::string, bests_record> read;
    EXPECT_FALSE(parse_bests(c.text, read)) << c.what;
  }

  // Tile 0 is the gap. [1,0,2,...] is one move from solved, so it serves as the valid board.
  // [0,2,1,...] has the gap at home and two tiles swapped: bringing the gap home takes an even
  // number of moves, each one a swap, so a single swap can never be reached. The doubled tile
  // keeps the count at nine, so counting alone would miss it.
  const refused_text game_cases[] = {
      {"a tile twice", GAME_START + "[1,1,2,3,4,5,6,7,0]}"},
      {"a tile missing", GAME_START + "[1,0,2,3,4,5,6,7]}"},
      {"a tile too many", GAME_START + "[1,0,2,3,4,5,6,7,8,9]}"},
      {"a tile out of range", GAME_START + "[1,0,2,3,4,5,6,7,9]}"},
      {"a board no moves can solve", GAME_START + "[0,2,1,3,4,5,6,7,8]}"},
      {"a board already solved", GAME_START + "[0,1,2,3,4,5,6,7,8]}"},
      {"a move code no arrow has", R"({"version":1,"side":3,"moves":[5],"milliseconds":5,"helped":false,"tiles":[1,0,2,3,4,5,6,7,8]})"},
      {"a side too small", R"({"version":1,"side":2,"moves":[],"milliseconds":5,"helped":false,"tiles":[1,0,2,3]})"},
      {"no helped", R"({"version":1,"side":3,"moves":[],"milliseconds":5,"tiles":[1,0,2,3,4,5,6,7,8]})"},
      {"a negative time", R"({"version":1,"side":3,"moves":[],"milliseconds":-5,"helped":false,"tiles":[1,0,2,3,4,5,6,7,8]})"},
  };
  for (const refused_text &c : game_cases) {
    unfinished_game read;
    EXPECT_FALSE(parse_unfinished_game(c.text, read)) << c.what;
  }
}

}  // namespace
