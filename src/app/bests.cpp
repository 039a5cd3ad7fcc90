// bests.cpp — each picture's results at each board size: games finished, and the fewest moves and shortest time without S's help.
#include <algorithm>

#include "app/data_json.h"
#include "app/progress.h"
#include "board/board.h"
#include "menus/menus.h"
#include "platform/platform.h"

std::map<std::string, bests_record> bests;
finish_record finish;

namespace {

constexpr const char *BESTS_FILE = "bests.json";
constexpr int MAX_COUNT = 1'000'000'000;

// "<hash>-<side>": lower-case hex, then a size the game deals.
bool is_progress_key(const std::string &key) {
  const std::size_t dash = key.rfind('-');
  if (dash == std::string::npos || dash == 0 || dash > 64 || key.size() != dash + 2) return false;
  for (std::size_t i = 0; i < dash; ++i) {
    const char c = key[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  const int side = key[dash + 1] - '0';
  return side >= MIN_SIDE && side <= MAX_SIDE;
}

// The best moves and the best time come together (one game set each), or not at all.
bool parse_record(const json &value, bests_record &record) {
  if (!value.is_object() || !read_integer(value, "finished", 1, MAX_COUNT, record.finished)) return false;
  const bool moves = value.contains("best_moves"), time = value.contains("best_milliseconds");
  if (moves != time) return false;
  if (!moves) return true;
  return read_integer(value, "best_moves", 0, MAX_COUNT, record.best_moves) &&
         read_integer(value, "best_milliseconds", 0LL, MAX_MILLISECONDS, record.best_milliseconds);
}

}  // namespace

bool parse_bests(const std::string &text, std::map<std::string, bests_record> &read) {
  const json object = parse_data_object(text);
  if (object.is_discarded()) return false;
  const auto found = object.find("bests");
  if (found == object.end() || !found->is_object()) return false;
  std::map<std::string, bests_record> records;
  for (const auto &[key, value] : found->items()) {
    bests_record record;
    if (!is_progress_key(key) || !parse_record(value, record)) return false;
    records[key] = record;
  }
  read = std::move(records);
  return true;
}

std::string bests_text(const std::map<std::string, bests_record> &written) {
  json records = json::object();
  for (const auto &[key, record] : written) {
    json value{{"finished", record.finished}};
    if (record.best_moves >= 0) {
      value["best_moves"] = record.best_moves;
      value["best_milliseconds"] = record.best_milliseconds;
    }
    records[key] = value;
  }
  json object = new_data_object();
  object["bests"] = records;
  return data_text(object);
}

void load_bests() {
  bests.clear();
  read_data_file(BESTS_FILE, [](const std::string &text) { return parse_bests(text, bests); });
}

const bests_record *bests_of(int picture, int side) {
  const std::string key = progress_key(picture, side);
  if (key.empty()) return nullptr;
  const auto found = bests.find(key);
  return found == bests.end() ? nullptr : &found->second;
}

// The moves and the time are bests each on their own: a game may set one and not the other.
void record_finished_game() {
  finish = finish_record{};
  const std::string key = progress_key(menu.selected_picture, board_side());
  if (key.empty()) return;
  bests_record &record = bests[key];
  if (record.finished < MAX_COUNT) ++record.finished;
  const int moves = static_cast<int>(std::min<std::size_t>(board.history.size(), MAX_COUNT));
  const long long time = std::min(play_milliseconds(), MAX_MILLISECONDS);
  // A deal brought as a code may have been played before: it counts, and sets no best.
  if (!board.helped && board.deal_source != DEAL_FROM_CODE) {
    finish.new_best_moves = record.best_moves < 0 || moves < record.best_moves;
    finish.new_best_time = record.best_milliseconds < 0 || time < record.best_milliseconds;
    if (finish.new_best_moves) record.best_moves = moves;
    if (finish.new_best_time) record.best_milliseconds = time;
  }
  WriteDataFile(BESTS_FILE, bests_text(bests));
  forget_unfinished_game();
}
