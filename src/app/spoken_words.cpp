// spoken_words.cpp — the screen reader's words: each screen described from the records, and its changes announced by comparing them with the last pass's.
#include "app/spoken_words.h"

#include <cstdarg>
#include <cstdio>

#include "app/catalogue.h"
#include "app/choices.h"
#include "app/input.h"
#include "app/progress.h"
#include "app/states.h"
#include "app/texts.h"
#include "board/board.h"
#include "menus/game_menu.h"
#include "menus/menus.h"
#include "phone/phone.h"
#include "platform/platform.h"

namespace {

// What was last said: the screen (and the menu over it) that was announced, and the board as the
// last pass of play left it, so that the next pass can tell a move from an undo or a fresh deal.
struct spoken_record {
  int screen = -1;
  std::string menu_words;  // the menu's description while it is open; "" while it is closed
  std::string description;
  std::vector<int> tiles;
  std::size_t moves = 0;
  int side = 0;  // the size the next deal takes, as last said or shown
};

spoken_record spoken;

// A translated text with its numbers and names put in, as printf does; a name may be long.
std::string said(const char *text, ...) {
  const char *format = TranslateText(text);
  va_list values, again;
  va_start(values, text);
  va_copy(again, values);
  const int length = std::vsnprintf(nullptr, 0, format, values);
  std::string line(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  std::vsnprintf(line.data(), line.size(), format, again);
  va_end(again);
  va_end(values);
  line.pop_back();
  return line;
}

std::string joined(const std::vector<std::string> &parts, const char *between) {
  std::string text;
  for (const std::string &part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += between;
    text += part;
  }
  return text;
}

// Parts said one after the other, each ended by a full stop unless it ends with its own mark.
std::string sentences(const std::vector<std::string> &parts) {
  std::string text;
  for (const std::string &part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) {
      const char last = text.back();
      text += last == '.' || last == '!' || static_cast<unsigned char>(last) >= 0x80 ? " " : ". ";
    }
    text += part;
  }
  return text;
}

// A picture is named by its file's name without the extension ("sunset" of "sunset.jpg").
std::string picture_name(int catalogue_index) {
  if (catalogue_index < FIRST_CATALOGUE_INDEX || catalogue_index >= static_cast<int>(picture_names.size())) return "";
  const std::string &file = picture_names[static_cast<std::size_t>(catalogue_index)];
  const std::size_t dot = file.rfind('.');
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

std::string figures() {
  return said(TEXT_SAY_FIGURES, static_cast<int>(board.history.size()), clock_text(play_milliseconds()).c_str());
}

std::string list_words() {
  if (menu.phase == PHASE_CHOSEN && picture_shown_as_chosen()) {
    const int side = choices.board_side;
    std::string text = said(TEXT_SAY_CHOSEN, picture_name(menu.selected_picture + 1).c_str(), side, side);
    const bests_record *record = bests_of(menu.selected_picture, side);
    if (record && record->best_moves >= 0) text += ", " + said(TEXT_SAY_BEST, record->best_moves);
    if (chosen_picture_unreadable()) text += std::string(". ") + TranslateText(TEXT_UNREADABLE_PICTURE);
    return text;
  }
  if (!row_shows_entry(menu.cursor_row)) return TranslateText(TEXT_SAY_NO_PICTURES);
  // The phone's grid of pictures is scrolled and tapped: it has neither the list's cursor nor its pages.
  if (phone.active) return TranslateText(TEXT_PHONE_PICTURES);
  const int index = menu.first_index + menu.cursor_row - LIST_FIRST_ROW;
  return said(TEXT_SAY_LIST, menu.page, menu.page_count, picture_name(index).c_str());
}

std::string play_words() {
  const int side = board_side();
  return said(TEXT_SAY_PLAYING, picture_name(menu.selected_picture + 1).c_str(), side, side) + ", " + figures() +
         "; " + board_words(board_in_reading_order(), side);
}

std::string result_words() {
  std::string text = said(TEXT_SAY_SOLVED, static_cast<int>(board.history.size()), clock_text(play_milliseconds()).c_str());
  if (finish.new_best_moves || finish.new_best_time) text += std::string(", ") + TranslateText(TEXT_NEW_BEST);
  if (board.helped) text += std::string(", ") + TranslateText(TEXT_HELPED);
  if (menu.phase == PHASE_CONGRATULATION) text += std::string(". ") + TranslateText(TEXT_CONGRATULATION);
  if (menu.phase == PHASE_NOTICE) text += std::string(". ") + TranslateText(TEXT_BACK_TO_LIST);
  return text;
}

std::string screen_words() {
  switch (func_state) {
    case STATE_TITLE: return TranslateText(TEXT_SAY_TITLE);
    case STATE_SELECTION: return list_words();
    case STATE_PLAY: return play_words();
    case STATE_RESULT: return result_words();
    default: return "";
  }
}

std::string menu_words() {
  if (!game_menu.open) return "";
  if (game_menu.showing_keys) {
    std::vector<std::string> lines = {TranslateText(TEXT_KEYS)};
    for (const char *line : game_menu_keys_of_screen()) lines.emplace_back(TranslateText(line));
    return sentences(lines);
  }
  if (game_menu.cursor < 0 || game_menu.cursor >= game_menu.item_count) return TranslateText(TEXT_MENU);
  const menu_item_text item = game_menu_item_text(game_menu.items[game_menu.cursor]);
  return said(TEXT_SAY_MENU, item.label.c_str(), game_menu.cursor + 1, game_menu.item_count);
}

const char *way_of(int step, int side) {
  if (step == -side) return TEXT_SAY_UP;
  if (step == side) return TEXT_SAY_DOWN;
  return step < 0 ? TEXT_SAY_TO_LEFT : TEXT_SAY_TO_RIGHT;
}

int gap_of(const std::vector<int> &tiles) {
  for (std::size_t n = 0; n < tiles.size(); ++n) {
    if (tiles[n] == 0) return static_cast<int>(n);
  }
  return -1;
}

// The tiles that slid from `before` to `after`, nearest the old gap first, each said as it went:
// the tiles between the new gap and the old one each went one cell towards the old. None when the
// boards differ any other way (a fresh deal) or not at all.
std::vector<std::string> slid_tiles(const std::vector<int> &before, const std::vector<int> &after, int side) {
  const int from = gap_of(before), to = gap_of(after);
  if (before.size() != after.size() || from < 0 || to < 0 || from == to) return {};
  const bool same_row = from / side == to / side, same_column = from % side == to % side;
  if (!same_row && !same_column) return {};
  const int step = same_row ? (to > from ? 1 : -1) : (to > from ? side : -side);
  std::vector<int> expected = before;
  std::vector<std::string> moves;
  for (int cell = from; cell != to; cell += step) {
    expected[static_cast<std::size_t>(cell)] = before[static_cast<std::size_t>(cell + step)];
    moves.push_back(said(TEXT_SAY_MOVED, before[static_cast<std::size_t>(cell + step)], TranslateText(way_of(-step, side))));
  }
  expected[static_cast<std::size_t>(to)] = 0;
  return expected == after ? moves : std::vector<std::string>{};
}

bool arrow_pressed() {
  for (int key : {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}) {
    if (key_just_pressed(key)) return true;
  }
  return false;
}

// What the board did since the last pass of play: moves made (a step of S said as one), a move
// taken back, or a fresh deal; with the moves and the time after them.
std::string board_news(const std::vector<int> &tiles) {
  if (tiles == spoken.tiles && board.history.size() == spoken.moves) return "";
  const int side = board_side();
  std::vector<std::string> moves = slid_tiles(spoken.tiles, tiles, side);
  const std::size_t made = moves.size();
  std::string news;
  if (made > 0 && board.history.size() == spoken.moves + made) {
    news = sentences(moves);
    if (made == 1 && key_repeat_pulse(KEY_S) && !arrow_pressed()) news = std::string(TranslateText(TEXT_PHONE_STEP)) + ": " + news;
  } else if (made == 1 && board.history.size() + 1 == spoken.moves) {
    news = std::string(TranslateText(TEXT_UNDO)) + ": " + moves.front();
  } else {
    news = said(TEXT_SAY_NEW_DEAL, side, side);
  }
  return sentences({news, figures()});
}

}  // namespace

std::vector<int> board_in_reading_order() {
  std::vector<int> tiles;
  for (int n = 0; n < board_side() * board_side(); ++n) tiles.push_back(board.cells[interior_cell(n)].tile);
  return tiles;
}

std::string board_words(const std::vector<int> &tiles, int side) {
  const int gap = gap_of(tiles);
  if (gap < 0 || side < 1 || static_cast<int>(tiles.size()) != side * side) return "";
  const int row = gap / side, column = gap % side;
  std::vector<std::string> beside;
  if (row > 0) beside.push_back(said(TEXT_SAY_ABOVE, tiles[static_cast<std::size_t>(gap - side)]));
  if (column > 0) beside.push_back(said(TEXT_SAY_LEFT, tiles[static_cast<std::size_t>(gap - 1)]));
  if (column < side - 1) beside.push_back(said(TEXT_SAY_RIGHT, tiles[static_cast<std::size_t>(gap + 1)]));
  if (row < side - 1) beside.push_back(said(TEXT_SAY_BELOW, tiles[static_cast<std::size_t>(gap + side)]));
  std::vector<std::string> rows;
  for (int r = 0; r < side; ++r) {
    std::vector<std::string> cells;
    for (int c = 0; c < side; ++c) {
      const int tile = tiles[static_cast<std::size_t>(r * side + c)];
      cells.push_back(tile == 0 ? TranslateText(TEXT_SAY_GAP_CELL) : std::to_string(tile));
    }
    rows.push_back(joined(cells, " "));
  }
  return said(TEXT_SAY_GAP, row + 1, column + 1, joined(beside, ", ").c_str()) + "; " +
         said(TEXT_SAY_ROWS, joined(rows, " / ").c_str());
}

void reset_spoken_words() { spoken = spoken_record{}; }

// The start and the deal's one pass say nothing: the screens before and after them do.
void update_spoken_words() {
  if (!ScreenWordsHeard()) return;
  const int screen = func_state;
  if (screen != STATE_TITLE && screen != STATE_SELECTION && screen != STATE_PLAY && screen != STATE_RESULT) return;
  std::vector<std::string> news;
  const std::vector<int> tiles = screen == STATE_PLAY || screen == STATE_RESULT ? board_in_reading_order() : std::vector<int>{};
  if (spoken.screen == STATE_PLAY && (screen == STATE_PLAY || screen == STATE_RESULT)) news.push_back(board_news(tiles));
  if (spoken.screen == STATE_PLAY && screen == STATE_RESULT) news.emplace_back(TranslateText(TEXT_SAY_WHOLE));
  spoken.tiles = tiles;
  spoken.moves = board.history.size();

  const std::string menu_now = menu_words();
  const std::string description = menu_now.empty() ? screen_words() : menu_now;
  SetScreenDescription(description.c_str());
  // In play the description changes with the clock: it is said again only with another screen or
  // with the menu; elsewhere every change of it is the player's doing (the cursor, a choice).
  const bool another_screen = screen != spoken.screen || menu_now != spoken.menu_words;
  if (another_screen || (screen != STATE_PLAY && description != spoken.description)) {
    news.push_back(description);
  } else if (screen == STATE_SELECTION && choices.board_side != spoken.side) {
    // The list's own words leave the size to the choice: a size key pressed before it is said alone.
    news.push_back(std::string(TranslateText(TEXT_BOARD_SIZE)) + ": " + said(TEXT_SAY_SIDE, choices.board_side, choices.board_side));
  }
  spoken.side = choices.board_side;
  spoken.screen = screen;
  spoken.menu_words = menu_now;
  spoken.description = description;
  AnnounceText(sentences(news).c_str());
}
