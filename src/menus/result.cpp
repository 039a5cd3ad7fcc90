// result.cpp — the result screen: the finished picture, the congratulation and the notice, and after today's puzzle the line to send.
#include <string>

#include "app/catalogue.h"
#include "app/texts.h"
#include "app/todays_puzzle.h"
#include "board/board.h"
#include "menus/menus.h"
#include "platform/platform.h"

namespace {

// Every interior cell, the gap included: the gap holds tile 0, so the picture is whole again.
void draw_finished_picture() {
  const int group = menu.selected_picture;
  if (!picture_group_exists(group)) return;
  for (const board_cell &cell : board.cells) {
    if (cell.is_wall != 0) continue;
    DrawImage(cell.x, cell.y, tile_image(group, board_side(), cell.tile), 0);
  }
}

void draw_message_box() { draw_clover_panel(180, 200, 440, 320); }

// After today's puzzle, the line to send, over the picture's top.
void draw_share_line() {
  const std::string line = todays_share_line(true);
  const int font = CreateFontToHandle(nullptr, -1, 3, FONT_TYPE_ANTIALIASED, -1, -1, 0);
  const int shade = MakeColor(24, 24, 24);
  for (int y = 8; y < 34; ++y) DrawLine(0, y, 640, y, shade, 1);
  DrawFormatTextToHandle(10, 13, MakeColor(255, 255, 255), font, "%s", line.c_str());
  DeleteFontToHandle(font);
}

}  // namespace

void draw_result() {
  draw_finished_picture();
  draw_board_strip();
  if (board.deal_source == DEAL_OF_THE_DAY) draw_share_line();
  if (menu.phase == PHASE_CONGRATULATION) {
    draw_message_box();
    const int font = CreateFontToHandle(nullptr, 20, 7, FONT_TYPE_ANTIALIASED_EDGE, -1, -1, 0);
    DrawFormatTextToHandle(210, 250, MakeColor(255, 5, 255), font, "%s", TranslateText(TEXT_CONGRATULATION));
    DeleteFontToHandle(font);
    WaitMilliseconds(100);
  } else if (menu.phase == PHASE_NOTICE) {
    draw_message_box();
    const int font = CreateFontToHandle(nullptr, -1, 3, FONT_TYPE_ANTIALIASED, -1, -1, 0);
    const int ink = MakeColor(5, 5, 5);
    DrawFormatTextToHandle(230, 240, ink, font, "%s", TranslateText(TEXT_BACK_TO_LIST));
    DrawFormatTextToHandle(200, 260, ink, font, "%s", TranslateText(TEXT_RESULT_PROMPT));
    DeleteFontToHandle(font);
    WaitMilliseconds(100);
  }
}
