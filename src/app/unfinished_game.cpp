// unfinished_game.cpp — the game in play saved after each move, and given back when its picture is next played at its size.
#include <algorithm>

#include "app/choices.h"
#include "app/data_json.h"
#include "app/progress.h"
#include "app/states.h"
#include "board/board.h"
#include "board/deal.h"
#include "board/solver.h"
#include "menus/menus.h"
#include "platform/platform.h"

kept_game_record kept_game;

namespace {

// Far beyond any game played by hand, and still a file the reader takes in one piece.
constexpr std::size_t MAX_HISTORY = 200'000;

std::vector<int> board_tiles_now() {
  const int cells = board_side() * board_side();
  std::vector<int> tiles(static_cast<std::size_t>(cells));
  for (int n = 0; n < cells; ++n) tiles[static_cast<std::size_t>(n)] = board.cells[interior_cell(n)].tile;
  return tiles;
}

void save(const unfinished_game &game) {
  WriteDataFile(kept_game.file.c_str(), unfinished_game_text(game));
  kept_game.on_disk = true;
  kept_game.history = game.history;
}

unfinished_game game_now() {
  unfinished_game game;
  game.side = board_side();
  game.tiles = board_tiles_now();
  game.history = board.history;
  game.milliseconds = std::min(play_milliseconds(), MAX_MILLISECONDS);
  game.helped = board.helped ? 1 : 0;
  game.seed = board.deal_seed;
  game.source = board.deal_source;
  game.day = board.deal_source == DEAL_OF_THE_DAY ? board.puzzle_day : 0;
  return game;
}

// A board's file is named by its picture's contents and its size.
std::string game_file(const std::string &key) { return "game-" + key + ".json"; }

}  // namespace

// The board must be one the game could have reached: every tile once, solvable, and not already
// solved (a finished game is never saved as unfinished).
bool parse_unfinished_game(const std::string &text, unfinished_game &read) {
  const json object = parse_data_object(text);
  if (object.is_discarded()) return false;
  unfinished_game game;
  if (!read_integer(object, "side", MIN_SIDE, MAX_SIDE, game.side)) return false;
  const int cells = game.side * game.side;
  if (!read_integers(object, "tiles", static_cast<std::size_t>(cells), 0, cells - 1, game.tiles) ||
      game.tiles.size() != static_cast<std::size_t>(cells) || !board_solvable(game.tiles, game.side)) {
    return false;
  }
  bool solved = true;
  for (int n = 0; n < cells; ++n) solved = solved && game.tiles[static_cast<std::size_t>(n)] == n;
  if (solved) return false;
  if (!read_integers(object, "moves", MAX_HISTORY, MOVE_UP, MOVE_LEFT, game.history) ||
      !read_integer(object, "milliseconds", 0LL, MAX_MILLISECONDS, game.milliseconds) ||
      !read_flag(object, "helped", game.helped)) {
    return false;
  }
  // Where the deal came from is newer than the rest: a file without it is a game of the game's own deal.
  const bool has_seed = object.contains("seed"), has_source = object.contains("source"), has_day = object.contains("day");
  if ((has_seed && !read_integer(object, "seed", 0LL, static_cast<long long>(DEAL_SEED_LIMIT) - 1, game.seed)) ||
      (has_source && !read_integer(object, "source", static_cast<int>(DEAL_OWN), static_cast<int>(DEAL_OF_THE_DAY), game.source)) ||
      (has_day && !read_integer(object, "day", 1, MAX_PUZZLE_DAY, game.day)) || (game.source == DEAL_OF_THE_DAY) != (game.day > 0)) {
    return false;
  }
  read = std::move(game);
  return true;
}

std::string unfinished_game_text(const unfinished_game &written) {
  json object = new_data_object();
  object["side"] = written.side;
  object["tiles"] = written.tiles;
  object["moves"] = written.history;
  object["milliseconds"] = written.milliseconds;
  object["helped"] = written.helped != 0;
  if (written.seed >= 0) object["seed"] = written.seed;
  if (written.source != DEAL_OWN) object["source"] = written.source;
  if (written.day > 0) object["day"] = written.day;
  return data_text(object);
}

void keep_game_of_chosen_picture() {
  const int side = choices.board_side >= MIN_SIDE && choices.board_side <= MAX_SIDE ? choices.board_side : DEFAULT_SIDE;
  const std::string key = progress_key(menu.selected_picture, side);
  kept_game = kept_game_record{};
  if (!key.empty()) kept_game.file = game_file(key);
}

// Called as the game is dealt: the board comes back as it was left, or a fresh deal follows. A
// file of another size under this size's name is no game of this board.
bool resume_unfinished_game() {
  keep_game_of_chosen_picture();
  if (kept_game.file.empty()) return false;
  const int side = choices.board_side >= MIN_SIDE && choices.board_side <= MAX_SIDE ? choices.board_side : DEFAULT_SIDE;
  unfinished_game game;
  const bool found = read_data_file(kept_game.file, [&](const std::string &text) {
    return parse_unfinished_game(text, game) && game.side == side;
  });
  if (!found) return false;
  lay_out_dealt_board(side, game.tiles);
  board.history = game.history;
  board.helped = game.helped;
  board.deal_seed = game.seed;
  board.deal_source = game.source;
  board.puzzle_day = game.day;
  board.clock_running = 1;
  board.started_at = GetActiveMilliseconds() - game.milliseconds;
  kept_game.on_disk = true;
  kept_game.history = game.history;
  return true;
}

// A move changes the history (a move adds to it, an undo takes from it); a fresh deal (N) leaves
// it empty with the clock not started, and its unfinished file goes.
void keep_unfinished_game() {
  if (kept_game.file.empty()) return;
  const bool fresh = board.history.empty() && !board.clock_running;
  if (fresh) {
    forget_unfinished_game();
    return;
  }
  if (kept_game.on_disk && board.history == kept_game.history) return;
  save(game_now());
}

void forget_unfinished_game() {
  if (kept_game.on_disk) DeleteDataFile(kept_game.file.c_str());
  kept_game.on_disk = false;
  kept_game.history.clear();
}

void keep_game_at_exit() {
  if (func_state != STATE_PLAY || kept_game.file.empty()) return;
  if (board.history.empty() && !board.clock_running) return;
  save(game_now());
}
