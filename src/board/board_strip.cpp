// board_strip.cpp — the strip of the board's size, moves and time over the foot of the play and result screens, switched with I.
#include <cstdio>
#include <string>

#include "app/choices.h"
#include "app/input.h"
#include "app/progress.h"
#include "app/states.h"
#include "app/texts.h"
#include "board/board.h"
#include "board/deal.h"
#include "menus/menus.h"
#include "platform/platform.h"

namespace {

constexpr int STRIP_HEIGHT = 22;
constexpr int CHARACTER_WIDTH = 8;  // the default face's half-width characters at its 16-pixel size

// One character at a time: the count and the clock change with every move and second, and each
// whole string would be rendered and kept anew, where single characters are rendered once.
void draw_characters(int x, int y, int ink, int font, const std::string &text) {
  for (char c : text) {
    if (c != ' ') DrawFormatTextToHandle(x, y, ink, font, "%c", c);
    x += CHARACTER_WIDTH;
  }
}


// On the result screen, a row above the strip: the bests of the picture at this size, this game's
// included, marked when this game set one.
void draw_bests_row(int ink, int font) {
  const bests_record *record = bests_of(menu.selected_picture, board_side());
  if (!record || record->best_moves < 0) return;
  const int top = 480 - 2 * STRIP_HEIGHT + 3;
  const int shade = MakeColor(24, 24, 24);
  for (int y = 480 - 2 * STRIP_HEIGHT; y < 480 - STRIP_HEIGHT; ++y) DrawLine(0, y, 640, y, shade, 1);
  DrawFormatTextToHandle(10, top, ink, font, "%s", TranslateText(TEXT_BEST));
  DrawFormatTextToHandle(110, top, ink, font, "%s", TranslateText(TEXT_MOVES));
  draw_characters(110 + 6 * CHARACTER_WIDTH, top, ink, font, std::to_string(record->best_moves));
  DrawFormatTextToHandle(260, top, ink, font, "%s", TranslateText(TEXT_TIME));
  draw_characters(260 + 5 * CHARACTER_WIDTH, top, ink, font, clock_text(record->best_milliseconds));
  if (finish.new_best_moves || finish.new_best_time) DrawFormatTextToHandle(420, top, ink, font, "%s", TranslateText(TEXT_NEW_BEST));
}

}  // namespace

std::string clock_text(long long milliseconds) {
  const long long seconds = milliseconds / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
  return text;
}

void update_board_strip() {
  if (key_just_pressed(KEY_I)) choices.show_strip = !choices.show_strip;
}

void draw_board_strip() {
  if (!choices.show_strip) return;
  const int shade = MakeColor(24, 24, 24);
  for (int y = 480 - STRIP_HEIGHT; y < 480; ++y) DrawLine(0, y, 640, y, shade, 1);
  const int font = CreateFontToHandle(nullptr, -1, 3, FONT_TYPE_ANTIALIASED, -1, -1, 0);
  const int ink = MakeColor(255, 255, 255);
  const int top = 480 - STRIP_HEIGHT + 3;
  DrawFormatTextToHandle(10, top, ink, font, "%d x %d", board_side(), board_side());
  DrawFormatTextToHandle(110, top, ink, font, "%s", TranslateText(TEXT_MOVES));
  draw_characters(110 + 6 * CHARACTER_WIDTH, top, ink, font, std::to_string(board.history.size()));
  DrawFormatTextToHandle(260, top, ink, font, "%s", TranslateText(TEXT_TIME));
  draw_characters(260 + 5 * CHARACTER_WIDTH, top, ink, font, clock_text(play_milliseconds()));
  if (func_state == STATE_RESULT && board.helped) {
    DrawFormatTextToHandle(420, top, ink, font, "%s", TranslateText(TEXT_HELPED));
  }
  // The deal's code at the right, for another player to deal the same board.
  if (board.deal_seed >= 0 && board.deal_seed < static_cast<long long>(DEAL_SEED_LIMIT)) {
    const std::string code = deal_code_text({board_side(), static_cast<std::uint32_t>(board.deal_seed)});
    draw_characters(630 - static_cast<int>(code.size()) * CHARACTER_WIDTH, top, ink, font, code);
  }
  if (func_state == STATE_RESULT) draw_bests_row(ink, font);
  DeleteFontToHandle(font);
}
