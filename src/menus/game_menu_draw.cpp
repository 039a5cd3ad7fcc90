// game_menu_draw.cpp — the game's menu drawn in the game's own look: the result screen's box, the game's font, each action with its key.
#include <cstring>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/catalogue.h"
#include "app/choices.h"
#include "app/states.h"
#include "app/texts.h"
#include "board/board.h"
#include "menus/game_menu.h"
#include "menus/game_menu_layout.h"
#include "menus/menus.h"
#include "platform/platform.h"
#include "platform/utf8.h"

namespace {

// Centring and right alignment below both multiply by this, so it has to match the font that
// draw_game_menu creates.
constexpr int CELL_WIDTH = 8;  // a half-width character of the default face at its 16-pixel size

// Measures text in half-width cells, decoding one character at a time, so that a wide character
// can count for more than one.
int text_cells(const char *text) {
  int cells = 0;
  const std::size_t length = std::strlen(text);
  for (std::size_t at = 0; at < length;) {
    char32_t c = 0;
    const int bytes = platform::decode_utf8(text + at, length - at, c);
    // When nothing decodes, the text counts two cells and moves on a single byte, so the loop
    // still ends on malformed text.
    cells += bytes > 0 ? platform::character_cells(c) : 2;
    at += bytes > 0 ? static_cast<std::size_t>(bytes) : 1;
  }
  return cells;
}

const char *on_off(bool on) { return TranslateText(on ? TEXT_ON : TEXT_OFF); }

// The row count sets the box's top and bottom, so callers must place their rows with the same
// count.
void draw_box(int rows, int font, int ink) {
  draw_clover_panel(MENU_LEFT, menu_top(rows), MENU_RIGHT, menu_bottom(rows));
  const char *heading = TranslateText(TEXT_MENU);
  // 320 is the middle of the 640-pixel frame: a heading of 4 cells is 32 pixels wide and starts at
  // 304.
  DrawFormatTextToHandle(320 - text_cells(heading) * CELL_WIDTH / 2, menu_top(rows) + 30, ink, font, "%s", heading);
}

// Labels are built anew at each draw, so a switch flipped while the menu stays open shows its new
// state at once.
void draw_items(int font, int ink) {
  const int rows = game_menu.item_count;
  draw_box(rows, font, ink);
  for (int row = 0; row < rows; ++row) {
    const int top = menu_row_top(rows, row);
    const menu_item_text text = game_menu_item_text(game_menu.items[row]);
    DrawFormatTextToHandle(MENU_ITEM_LEFT, top + 4, ink, font, "%s", text.label.c_str());
    // The key is right-aligned: "F11" takes 3 cells and starts 24 pixels left of MENU_KEY_RIGHT.
    // Its first character is read unchecked, so an item without a key needs "" and not null.
    if (*text.key) DrawFormatTextToHandle(MENU_KEY_RIGHT - text_cells(text.key) * CELL_WIDTH, top + 4, ink, font, "%s", text.key);
    if (row == game_menu.cursor) DrawStretchedImage(MENU_ITEM_LEFT - 22, top + 2, MENU_ITEM_LEFT - 2, top + 22, img_btm, 1);
  }
}

void draw_keys(int font, int ink) {
  std::vector<const char *> lines = game_menu_keys_of_screen();
  // Added before the rows are counted, so that the box has room for it: the title's two lines make
  // three rows.
  lines.push_back(TEXT_KEYS_CLOSE);
  const int rows = static_cast<int>(lines.size());
  draw_box(rows, font, ink);
  for (int row = 0; row < rows; ++row) {
    DrawFormatTextToHandle(MENU_LEFT + 24, menu_row_top(rows, row) + 4, ink, font, "%s", TranslateText(lines[static_cast<std::size_t>(row)]));
  }
}

}  // namespace

// What an item says, with the state of a switch after it, and the key that does the same.
menu_item_text game_menu_item_text(int action) {
  const auto with_state = [](const char *label, bool on) { return std::string(TranslateText(label)) + ": " + on_off(on); };
  switch (action) {
    // This item and the next name what a press will do, not the present state: while muted, the
    // label offers sound on.
    case ACTION_SOUND: return {TranslateText(GetSoundMute() ? TEXT_SOUND_ON : TEXT_SOUND_OFF), "M"};
    case ACTION_FULL_SCREEN: return {TranslateText(GetWindowMode() ? TEXT_FULL_SCREEN : TEXT_WINDOWED), "F11"};
    case ACTION_KEYS: return {TranslateText(TEXT_KEYS), ""};
    case ACTION_QUIT: return {TranslateText(CanEndProgram() ? TEXT_QUIT : TEXT_TO_TITLE), "Esc"};
    case ACTION_BOARD_SIZE: {
      // The same fallback as in change_board_size, so the size shown is the one the next step
      // starts from.
      const int side = choices.board_side >= MIN_SIDE && choices.board_side <= MAX_SIDE ? choices.board_side : DEFAULT_SIDE;
      return {std::string(TranslateText(TEXT_BOARD_SIZE)) + ": < " + std::to_string(side) + " x " + std::to_string(side) + " >", "3-8"};
    }
    case ACTION_STRIP: return {with_state(TEXT_STRIP, choices.show_strip != 0), "I"};
    case ACTION_PICTURE_FOLDER:
      return {TranslateText(FolderPathShown(PICTURE_FOLDER).empty() ? TEXT_ADD_PICTURES : TEXT_OPEN_FOLDER), ""};
    case ACTION_UNDO: return {TranslateText(TEXT_UNDO), "Backspace"};
    case ACTION_STEP: return {TranslateText(TEXT_STEP), "S"};
    case ACTION_NEW_DEAL: return {TranslateText(TEXT_NEW_DEAL), "N"};
    case ACTION_NUMBERS: return {with_state(TEXT_NUMBERS, choices.tile_numbers != 0), "H"};
    case ACTION_REDUCE_MOTION: return {with_state(TEXT_REDUCE_MOTION, choices.reduce_motion != 0), ""};
    case ACTION_ARROWS:
      return {std::string(TranslateText(TEXT_ARROWS_MOVE)) + ": " + TranslateText(choices.arrows_move_gap ? TEXT_ARROWS_GAP : TEXT_ARROWS_TILE), ""};
    case ACTION_BACK_TO_LIST: return {TranslateText(TEXT_TO_LIST), ""};
    case ACTION_TODAYS_PUZZLE: return {TranslateText(TEXT_TODAYS_PUZZLE), "D"};
    case ACTION_PLAY_CODE:
      // While a code is typed, the row itself is the text box: "AB" shows as "AB_" after the
      // prompt, and the key becomes Enter, which submits it.
      if (game_menu.entering_code) return {std::string(TranslateText(TEXT_CODE_ENTRY)) + " " + game_menu.code_typed + "_", "Enter"};
      return {TranslateText(TEXT_PLAY_CODE), "Ctrl+V"};
    case ACTION_COPY_CODE: return {TranslateText(TEXT_COPY_CODE), "Ctrl+C"};
    case ACTION_SHARE_RESULT: return {TranslateText(TEXT_SHARE_RESULT), "Ctrl+C"};
    default: return {"", ""};
  }
}

// The keys of the screen under the menu, a line each.
std::vector<const char *> game_menu_keys_of_screen() {
  switch (func_state) {
    case STATE_TITLE: return {TEXT_KEYS_TITLE, TEXT_KEYS_MENU};
    case STATE_SELECTION:
      return {TEXT_KEYS_LIST_CURSOR, TEXT_KEYS_LIST_PAGE, TEXT_KEYS_LIST_CHOOSE, TEXT_KEYS_LIST_BACK,
              TEXT_KEYS_LIST_SIZE, TEXT_KEYS_LIST_TODAY, TEXT_KEYS_MENU};
    case STATE_PLAY:
      return {TEXT_KEYS_PLAY_ARROWS, TEXT_KEYS_PLAY_CLICK, TEXT_KEYS_PLAY_HOLD_H, TEXT_KEYS_COPY_CODE, TEXT_KEYS_MENU};
    // The menu opens on four screens only, so what remains here is the result screen.
    default: return {TEXT_KEYS_RESULT, TEXT_KEYS_COPY_CODE, TEXT_KEYS_MENU};
  }
}

void draw_game_menu() {
  if (!game_menu.open) return;
  const int font = CreateFontToHandle(nullptr, -1, 3, FONT_TYPE_ANTIALIASED, -1, -1, 0);
  const int ink = MakeColor(5, 5, 5);
  // Typing a code needs no branch of its own, as it only changes the label of one item.
  if (game_menu.showing_keys) {
    draw_keys(font, ink);
  } else {
    draw_items(font, ink);
  }
  // The font is created on every draw, so both branches must reach this line or a handle is left
  // behind each time.
  DeleteFontToHandle(font);
}
