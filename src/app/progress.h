// progress.h — what the game keeps between runs: the settings, the bests per picture and board size, and the unfinished games.
//
// Each lives in a data file of its own (settings.json, bests.json, one game-<picture>-<side>.json per
// unfinished game), written whole and atomically by the platform. What is read back is outside
// input: a file that is not exactly what we write is set aside and the game goes on fresh.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "board/board.h"

// Written into every data file; a file of another version (a later game's, say) is not read.
constexpr int DATA_VERSION = 1;
// The longest game time a file holds: a century, far past any game and far inside long long.
constexpr long long MAX_MILLISECONDS = 100LL * 365 * 24 * 3600 * 1000;

struct settings_record {
  int board_side = DEFAULT_SIDE;  // the N x N size of the next deal
  int show_strip = 0;  // I
  int muted = 0;       // M
  int full_screen = 0; // F11
  int tile_numbers = 0;
  int reduce_motion = -1;  // -1: not chosen, the system's wish holds
  int arrows_move_gap = 0;
  bool operator==(const settings_record &) const = default;
};

// A picture's results at one board size.
struct bests_record {
  int finished = 0;                  // games finished, with S's help or without
  int best_moves = -1;               // the fewest moves of a game finished without S's help; -1 before one
  long long best_milliseconds = -1;  // the shortest time of such a game; -1 before one
  bool operator==(const bests_record &) const = default;
};

// A game left unfinished, as saved after each of its moves.
struct unfinished_game {
  int side = 0;
  std::vector<int> tiles;    // the interior cells' tiles in reading order, 0 the gap
  std::vector<int> history;  // the move codes since the deal: their count is the moves made
  long long milliseconds = 0;
  int helped = 0;
  long long seed = -1;  // the deal's seed; -1 in a file saved before deals had codes
  int source = 0;       // a deal_source
  int day = 0;          // today's puzzle's number, for a game of one
  bool operator==(const unfinished_game &) const = default;
};

// The game in play, as far as saving goes: its file, and what was last written there.
struct kept_game_record {
  std::string file;          // "" when the picture is not known by its contents: nothing is kept
  bool on_disk = false;      // a save of this game was asked for and not deleted since
  std::vector<int> history;  // the history of the last save: every move changes it
};

// How the game just finished stands against the bests (for the result screen).
struct finish_record {
  int new_best_moves = 0;
  int new_best_time = 0;
};

extern settings_record settings;  // as read at start, then as last saved
extern std::map<std::string, bests_record> bests;  // by progress key, "<picture hash>-<side>"
extern kept_game_record kept_game;
extern finish_record finish;

// The texts of the files and back: the parsers take any text and answer false unless it is a
// file of ours, every value in range.
bool parse_settings(const std::string &text, settings_record &read);
std::string settings_text(const settings_record &written);
bool parse_bests(const std::string &text, std::map<std::string, bests_record> &read);
std::string bests_text(const std::map<std::string, bests_record> &written);
bool parse_unfinished_game(const std::string &text, unfinished_game &read);
std::string unfinished_game_text(const unfinished_game &written);

// Reads data file `name` and hands its text to `parse`. True when it was there and parsed; a file
// that is there but cannot be read or parsed is set aside (never deleted) and false is answered.
template <class Parse>
bool read_data_file(const std::string &name, Parse parse);
bool read_data_text(const std::string &name, std::string &text);  // false: missing or set aside
void set_aside_data_file(const std::string &name, const char *reason);

// The key a picture's progress is filed under at a board size; "" when the picture cannot be
// read to know it by its contents.
std::string progress_key(int picture, int side);

void load_settings();  // before the platform starts: the window mode is taken from it
void apply_settings();  // the menu's and the sound's, once they are set up
void keep_settings();   // each pass: saves them when the player changed one

void load_bests();
// The bests of a picture at a size; nullptr when it has none.
const bests_record *bests_of(int picture, int side);
// The board is complete: the game counts, its bests are kept and its unfinished file goes.
void record_finished_game();

// The game about to be dealt for the confirmed picture: its unfinished board back when it has one.
bool resume_unfinished_game();
// A deal the player brought (a code, today's puzzle) is kept in the file of the chosen picture at the
// deal's size; an unfinished game there is replaced at its first move, as a fresh deal replaces it.
void keep_game_of_chosen_picture();
// After each move the game is saved; a fresh deal (N) drops the file.
void keep_unfinished_game();
// The game in play is over (finished, or dealt afresh): its unfinished file goes.
void forget_unfinished_game();
// The game ends in the middle of play: the board is saved with its time as it stands.
void keep_game_at_exit();

template <class Parse>
bool read_data_file(const std::string &name, Parse parse) {
  std::string text;
  if (!read_data_text(name, text)) return false;
  if (parse(text)) return true;
  set_aside_data_file(name, "it is not a file this game wrote");
  return false;
}
