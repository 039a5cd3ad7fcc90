// todays_puzzle.h — today's puzzle: one shipped picture at 4 x 4 dealt from the calendar date, the same board for every player on a date; its results kept per day, and the streak of days finished without S.
#pragma once

#include <map>
#include <string>

#include "board/deal.h"

// "Tilora #1" is the puzzle of 18 December 2026; each later date has the next number.
constexpr int FIRST_PUZZLE_DATE[3] = {2026, 12, 18};
constexpr int PUZZLE_SIDE = 4;

// Days since 1 January 1970 of a date in the proleptic Gregorian calendar; false for a date that
// does not exist (30 February, month 13).
bool civil_day(int year, int month, int day, long long &days);
// The puzzle's number on a date: 1 on the first day; 0 before it, or for a date that does not exist.
int puzzle_number(int year, int month, int day);
// Today's number by the player's calendar (0 when the clock is set before the first day).
int todays_puzzle_number();
deal_code puzzle_deal(int number);
// The shipped picture of the puzzle, by file name.
const char *puzzle_picture(int number);

// A day's results: the fewest moves and the shortest time of its games finished without S (each -1
// before one), and how many were finished at all.
struct puzzle_day_result {
  int finished = 0;
  int best_moves = -1;
  long long best_milliseconds = -1;
  bool operator==(const puzzle_day_result &) const = default;
};
extern std::map<int, puzzle_day_result> puzzle_days;  // by puzzle number

bool parse_puzzle_days(const std::string &text, std::map<int, puzzle_day_result> &read);
std::string puzzle_days_text(const std::map<int, puzzle_day_result> &written);
void load_puzzle_days();
// The days in a row up to `number` whose puzzle was finished without S (0 when that day's was not).
int puzzle_streak(const std::map<int, puzzle_day_result> &days, int number);

// The list's D and the menu's choice: today's picture chosen and its deal waiting for the start.
// False, with a line on the screen, when there is no puzzle today (the clock before the first day,
// no pictures at all).
bool choose_todays_puzzle();
// A game of the day was finished: its day's results kept.
void record_todays_puzzle();
// The line to send for the game just finished, with no spoiler: "Tilora #37 · 4×4 · 83 moves · 1:42 · 🔥5".
// On screen the flame, which the game's face lacks, is a word.
std::string todays_share_line(bool on_screen);
