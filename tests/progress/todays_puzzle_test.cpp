// todays_puzzle_test.cpp — today's puzzle: its number for a table of dates, the same deal for a number everywhere, the streak across missed days and a clock's change of time zone, and its file.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/todays_puzzle.h"

namespace {

TEST(TodaysPuzzle, NumbersForATableOfDates) {
  const struct {
    int year, month, day, number;
  } dates[] = {
      {2026, 12, 17, 0},   // before the first day: no puzzle
      {1970, 1, 1, 0},
      {2026, 12, 18, 1},   // the first day
      {2026, 12, 31, 14},
      {2027, 1, 1, 15},    // the change of year
      {2027, 2, 28, 73},
      {2027, 3, 1, 74},    // 2027 has no leap day
      {2028, 2, 29, 439},  // a leap day
      {2028, 3, 1, 440},
      {2027, 2, 29, 0},    // no such date
      {2027, 13, 1, 0},
      {2027, 4, 31, 0},
      {2100, 2, 29, 0},    // a century is no leap year
      {2000, 2, 29, 0},    // a leap day, but before the first
  };
  for (const auto &d : dates) {
    EXPECT_EQ(puzzle_number(d.year, d.month, d.day), d.number) << d.year << "-" << d.month << "-" << d.day;
  }
}

TEST(TodaysPuzzle, EachNumberHasItsOwnFourByFourDeal) {
  EXPECT_EQ(puzzle_deal(1).side, 4);
  EXPECT_EQ(puzzle_deal(37), puzzle_deal(37));
  EXPECT_NE(puzzle_deal(37).seed, puzzle_deal(38).seed);
  EXPECT_NE(std::string(puzzle_picture(1)), std::string(puzzle_picture(2)));
}

// The calendar day decides: a clock moved back across midnight by a new time zone shows the same
// date again, which counts once; one moved forward past a whole date skips it, as a missed day.
TEST(TodaysPuzzle, TheStreakCountsDaysInARowFinishedWithoutS) {
  const puzzle_day_result won{1, 80, 90'000}, helped{1, -1, -1};
  const std::map<int, puzzle_day_result> days = {{3, won}, {4, won}, {5, won}, {7, won}, {8, helped}, {9, won}};
  const struct {
    int number, streak;
    const char *why;
  } cases[] = {
      {5, 3, "three days in a row"},
      {6, 0, "a day not played"},
      {7, 1, "after a missed day the count starts again"},
      {8, 0, "a day finished only with S's help"},
      {9, 1, "and after it"},
      {2, 0, "before any"},
  };
  for (const auto &c : cases) EXPECT_EQ(puzzle_streak(days, c.number), c.streak) << c.why;
}

TEST(TodaysPuzzle, TheFileReadsBackAndRefusesWhatItDoesNotWrite) {
  const std::map<int, puzzle_day_result> days = {{1, {2, 83, 102'000}}, {15, {1, -1, -1}}};
  std::map<int, puzzle_day_result> read;
  ASSERT_TRUE(parse_puzzle_days(puzzle_days_text(days), read));
  EXPECT_EQ(read, days);
  const char *bad[] = {
      "",
      "[]",
      R"({"version":1})",
      R"({"version":1,"days":{"0":{"finished":1,"best_moves":3,"best_milliseconds":4}}})",
      R"({"version":1,"days":{"x":{"finished":1,"best_moves":3,"best_milliseconds":4}}})",
      R"({"version":1,"days":{"01":{"finished":1,"best_moves":3,"best_milliseconds":4}}})",
      R"({"version":1,"days":{"2":{"finished":0,"best_moves":3,"best_milliseconds":4}}})",
      R"({"version":1,"days":{"2":{"finished":1,"best_moves":3,"best_milliseconds":-1}}})",
      R"({"version":1,"days":{"2":{"finished":1,"best_moves":"3","best_milliseconds":4}}})",
      R"({"version":2,"days":{}})",
  };
  for (const char *text : bad) {
    std::map<int, puzzle_day_result> untouched = days;
    EXPECT_FALSE(parse_puzzle_days(text, untouched)) << text;
    EXPECT_EQ(untouched, days);
  }
}

}  // namespace
