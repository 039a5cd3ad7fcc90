// todays_puzzle.cpp — today's puzzle: its number and deal from the calendar date, its picture, its results per day and the streak.
#include "app/todays_puzzle.h"

#include <cstdio>
#include <string>

#include "app/catalogue.h"
#include "app/data_json.h"
#include "app/deal_codes.h"
#include "app/progress.h"
#include "app/texts.h"
#include "board/board.h"
#include "menus/feedback.h"
#include "menus/menus.h"
#include "platform/platform.h"

// Turns the local date into a puzzle number, and that number alone into a deal and a picture, so a
// day's puzzle needs no stored state. Choosing the puzzle passes deal and number on for the start;
// when the game ends, the board's deal source and puzzle day decide which entry of this map is
// updated. Recording rewrites the file from the whole map, so loading must come first or the
// earlier days are lost. The streak and the share line are worked out from the map and the board.
std::map<int, puzzle_day_result> puzzle_days;

namespace {

constexpr const char *PUZZLE_DAYS_FILE = "puzzles.json";
// Caps the counts both when recording and when parsing, so a recorded count is never too large to
// be read back.
constexpr int MAX_COUNT = 1'000'000;

// The shipped pictures, in the order the days take them; the player may have removed some.
constexpr const char *PUZZLE_PICTURES[] = {"balloons.jpg",  "sunset.jpg",   "stained_glass.png", "coral_reef.jpg", "old_map.jpg",
                                           "mountain_lake.jpg", "patchwork.png", "night_city.jpg", "お花畑.jpg",      "planets.jpg",
                                           "seaside.jpg",   "clock.png",    "numbers.png"};
constexpr int PUZZLE_PICTURE_COUNT = static_cast<int>(sizeof PUZZLE_PICTURES / sizeof PUZZLE_PICTURES[0]);

// SplitMix64's finaliser: neighbouring days get unrelated seeds.
std::uint64_t mixed(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

int catalogue_index_of(const char *name) {
  for (int index = FIRST_CATALOGUE_INDEX; index <= picture_count && index < static_cast<int>(picture_names.size()); ++index) {
    if (picture_names[static_cast<std::size_t>(index)] == name) return index;
  }
  return -1;
}

// The day's own picture, else the next shipped one the folder still has, else the list's first.
int puzzle_catalogue_index(int number) {
  // Starts at the day's own slot and wraps round: number 14 gives (14 - 1) % 13 = 0, the first
  // picture again. The number must be at least 1, or the index could be negative.
  for (int k = 0; k < PUZZLE_PICTURE_COUNT; ++k) {
    const int index = catalogue_index_of(PUZZLE_PICTURES[(number - 1 + k) % PUZZLE_PICTURE_COUNT]);
    if (index >= 0) return index;
  }
  return picture_count >= FIRST_CATALOGUE_INDEX ? FIRST_CATALOGUE_INDEX : -1;
}

bool parse_day(const json &value, puzzle_day_result &day) {
  // The last test wants both bests set or both -1, since an unhelped finish sets them together.
  return value.is_object() && read_integer(value, "finished", 1, MAX_COUNT, day.finished) &&
         read_integer(value, "best_moves", -1, MAX_COUNT, day.best_moves) &&
         read_integer(value, "best_milliseconds", -1LL, MAX_MILLISECONDS, day.best_milliseconds) &&
         (day.best_moves < 0) == (day.best_milliseconds < 0);
}

}  // namespace

// Howard Hinnant's days_from_civil.
bool civil_day(int year, int month, int day, long long &days) {
  static constexpr int month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month is checked before it indexes month_days; the order of these tests matters.
  if (year < 1 || year > 99999 || month < 1 || month > 12 || day < 1 || day > month_days[month - 1] + (month == 2 && leap)) {
    return false;
  }
  // Years are counted from March, so a leap day falls at the end of its year and shifts no later
  // month.
  const long long y = month <= 2 ? year - 1 : year;
  const long long era = y / 400;
  const long long year_of_era = y - era * 400;
  // March counts as month 0, and (153 * m + 2) / 5 gives the days before month m: 31 for April, 61
  // for May.
  const long long day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // For 1 March 1970: era 4, year of era 370, day of era 135139, so 584388 + 135139 - 719468 = 59.
  days = era * 146097 + day_of_era - 719468;
  return true;
}

int puzzle_number(int year, int month, int day) {
  long long days = 0, first = 0;
  if (!civil_day(year, month, day, days) || !civil_day(FIRST_PUZZLE_DATE[0], FIRST_PUZZLE_DATE[1], FIRST_PUZZLE_DATE[2], first)) return 0;
  const long long number = days - first + 1;
  // The range is tested while still 64 bits wide, so the cast cannot overflow.
  return number >= 1 && number <= MAX_PUZZLE_DAY ? static_cast<int>(number) : 0;
}

int todays_puzzle_number() {
  int year = 0, month = 0, day = 0;
  if (GetLocalDate(&year, &month, &day) != 0) return 0;
  return puzzle_number(year, month, day);
}

deal_code puzzle_deal(int number) {
  return {PUZZLE_SIDE, static_cast<std::uint32_t>(mixed(static_cast<std::uint64_t>(number)) % DEAL_SEED_LIMIT)};
}

// Numbers below 1 count as 1, keeping the index in range. The name is the planned one, even if the
// folder lacks that picture.
const char *puzzle_picture(int number) { return PUZZLE_PICTURES[(number > 0 ? number - 1 : 0) % PUZZLE_PICTURE_COUNT]; }

bool parse_puzzle_days(const std::string &text, std::map<int, puzzle_day_result> &read) {
  const json object = parse_data_object(text);
  if (object.is_discarded()) return false;
  const auto found = object.find("days");
  if (found == object.end() || !found->is_object()) return false;
  std::map<int, puzzle_day_result> days;
  for (const auto &[key, value] : found->items()) {
    int number = 0;
    std::size_t used = 0;
    // Refuses "0", "-3" and "007", so a day has one spelling, and seven digits always fit an int.
    if (key.empty() || key.size() > 7 || key[0] < '1' || key[0] > '9') return false;
    try {
      number = std::stoi(key, &used);
    } catch (...) {
      return false;
    }
    puzzle_day_result day;
    // A key such as "12x" stops stoi early and is caught by the used length.
    if (used != key.size() || number > MAX_PUZZLE_DAY || !parse_day(value, day)) return false;
    days[number] = day;
  }
  // Replaced only once every day has parsed: one bad entry refuses the whole text and leaves the
  // caller's map as it was.
  read = std::move(days);
  return true;
}

std::string puzzle_days_text(const std::map<int, puzzle_day_result> &written) {
  // Starts as an object, so an empty map is written as {} and not null, which the parser would
  // refuse.
  json days = json::object();
  for (const auto &[number, day] : written) {
    days[std::to_string(number)] = {{"finished", day.finished}, {"best_moves", day.best_moves}, {"best_milliseconds", day.best_milliseconds}};
  }
  json object = new_data_object();
  object["days"] = days;
  return data_text(object);
}

void load_puzzle_days() {
  puzzle_days.clear();
  read_data_file(PUZZLE_DAYS_FILE, [](const std::string &text) { return parse_puzzle_days(text, puzzle_days); });
}

int puzzle_streak(const std::map<int, puzzle_day_result> &days, int number) {
  int streak = 0;
  for (int n = number; n >= 1; --n) {
    const auto found = days.find(n);
    // A day finished only with help has an entry but no best, and breaks the streak like a missing
    // day.
    if (found == days.end() || found->second.best_moves < 0) break;
    ++streak;
  }
  return streak;
}

bool choose_todays_puzzle() {
  const int number = todays_puzzle_number();
  const int index = number > 0 ? puzzle_catalogue_index(number) : -1;
  if (index < 0) {
    show_notice(TranslateText(number > 0 ? TEXT_NO_PICTURES : TEXT_NO_PUZZLE_TODAY));
    return false;
  }
  choose_entry(index);
  wait_for_deal(puzzle_deal(number), DEAL_OF_THE_DAY, number);
  return true;
}

void record_todays_puzzle() {
  // The day comes from the board, not the clock, so a game finished after midnight still counts
  // for its own date.
  if (board.deal_source != DEAL_OF_THE_DAY || board.puzzle_day <= 0) return;
  puzzle_day_result &day = puzzle_days[board.puzzle_day];
  if (day.finished < MAX_COUNT) ++day.finished;
  // A helped game raises only the finished count.
  if (!board.helped) {
    const int moves = static_cast<int>(std::min<std::size_t>(board.history.size(), MAX_COUNT));
    const long long time = std::min(play_milliseconds(), MAX_MILLISECONDS);
    if (day.best_moves < 0 || moves < day.best_moves) day.best_moves = moves;
    if (day.best_milliseconds < 0 || time < day.best_milliseconds) day.best_milliseconds = time;
  }
  WriteDataFile(PUZZLE_DAYS_FILE, puzzle_days_text(puzzle_days));
  OfferShareText(todays_share_line(false).c_str(), "#today");
}

std::string todays_share_line(bool on_screen) {
  char line[160];
  const int side = board_side();
  std::snprintf(line, sizeof line, TranslateText(TEXT_SHARE_LINE), board.puzzle_day, side, side,
                static_cast<int>(board.history.size()), clock_text(play_milliseconds()).c_str());
  // Copied out before the buffer is reused for the streak.
  std::string text = line;
  const int streak = board.helped ? 0 : puzzle_streak(puzzle_days, board.puzzle_day);
  if (streak > 0) {
    std::snprintf(line, sizeof line, on_screen ? TranslateText(TEXT_STREAK) : " \xC2\xB7 \xF0\x9F\x94\xA5%d", streak);
    text += line;
  }
  return text;
}
