// selection_draw.cpp — drawing the selection screen: list panel, names, counter, preview and OK button.
#include <string>

#include "app/assets.h"
#include "app/catalogue.h"
#include "app/choices.h"
#include "app/progress.h"
#include "app/texts.h"
#include "board/board.h"
#include "menus/menus.h"
#include "platform/platform.h"

namespace {

void draw_list_panel() {
  DrawImage(370, 20, img_clover1, 1);
  for (int y = 68; y <= 408; y += 4) DrawStretchedImage(370, y, 620, y + 4, img_clover3, 1);
  DrawImage(370, 412, img_clover2, 1);
}

// Names stand level with their rows' cursor markers; the counter takes the place of a 19th row.
void draw_list_entries(int font, int ink) {
  bool listed = false;
  for (int row = LIST_FIRST_ROW; row <= LIST_LAST_ROW && row_shows_entry(row); ++row) {
    const auto index = static_cast<std::size_t>(menu.first_index + row - LIST_FIRST_ROW);
    if (index >= picture_names.size()) break;
    // The label is already cut to its 18 cells, between characters; "%.18s" could split one.
    DrawFormatTextToHandle(435, 20 * row, ink, font, "%s", list_label(picture_names[index]).c_str());
    listed = true;
  }
  if (listed) DrawFormatTextToHandle(480, 420, ink, font, "%d/%d", menu.page, menu.page_count);
}

// The chosen picture's tiles squeezed into the 180 x 180 square, in reading order: on the 4 x 4
// board 45 x 45 each. The other sizes show how the picture will be cut: a black line between the
// tiles and the size below them.
void draw_preview_tiles(int font, int ink) {
  const int group = menu.selected_picture;
  if (!picture_group_exists(group)) return;
  const int side = choices.board_side >= 3 && choices.board_side <= 8 ? choices.board_side : 4;
  const auto edge = [side](int k) { return 180 * k / side; };
  for (int t = 0; t < side * side; ++t) {
    const int column = t % side, row = t / side;
    DrawStretchedImage(110 + edge(column), 60 + edge(row), 110 + edge(column + 1), 60 + edge(row + 1),
                       tile_image(group, side, t), 0);
  }
  // The classic board keeps its classic preview, unless the player has picked a size: then the
  // preview names the size whichever it is.
  if (side != 4) {
    const int black = MakeColor(0, 0, 0);
    for (int k = 1; k < side; ++k) {
      DrawLine(110 + edge(k), 60, 110 + edge(k), 240, black, 1);
      DrawLine(110, 60 + edge(k), 290, 60 + edge(k), black, 1);
    }
  }
  if (side != 4 || choices.size_chosen) DrawFormatTextToHandle(180, 246, ink, font, "%d x %d", side, side);
}

// The work sign's spokes, inner and outer ends from the preview's centre, clockwise from the top.
constexpr int WORK_SIGN_X = 200, WORK_SIGN_Y = 150;
constexpr int SPOKES[8][4] = {{0, -4, 0, -9}, {3, -3, 6, -6}, {4, 0, 9, 0}, {3, 3, 6, 6},
                              {0, 4, 0, 9},   {-3, 3, -6, 6}, {-4, 0, -9, 0}, {-3, -3, -6, -6}};

// While the chosen picture is still being decoded, a small sign of work turns in the middle of the
// preview: eight spokes in greys, the darkest one stepping round once every 32 passes. It turns
// with the selection's own pass count, so a replay draws it the same every time.
void draw_work_sign() {
  const int head = (menu.passes / 4) % 8;
  for (int k = 0; k < 8; ++k) {
    const int behind = (head - k + 8) % 8;  // 0 for the leading spoke
    const int grey = 90 + 18 * behind;
    const int *s = SPOKES[k];
    DrawLine(WORK_SIGN_X + s[0], WORK_SIGN_Y + s[1], WORK_SIGN_X + s[2], WORK_SIGN_Y + s[3], MakeColor(grey, grey, grey), 1);
  }
}

// Under the preview, what the player has done with this picture at this size: games finished, and
// the bests of those finished without S's help.
void draw_preview_bests(int font, int ink) {
  const bests_record *record = bests_of(menu.selected_picture, choices.board_side);
  if (!record) return;
  DrawFormatTextToHandle(90, 276, ink, font, "%s %d", TranslateText(TEXT_FINISHED), record->finished);
  if (record->best_moves < 0) return;
  DrawFormatTextToHandle(190, 276, ink, font, "%s %d / %s", TranslateText(TEXT_BEST), record->best_moves,
                         clock_text(record->best_milliseconds).c_str());
}

void draw_ok_button(int font, int ink) {
  draw_clover_panel(100, 300, 300, 400);
  DrawFormatTextToHandle(160, 340, ink, font, "%s", TranslateText(TEXT_OK_BUTTON));
  DrawStretchedImage(120, 330, 150, 360, img_btm, 1);
}

}  // namespace

void draw_clover_panel(int left, int top, int right, int bottom) {
  DrawStretchedImage(left, top, right, top + 48, img_clover1, 1);
  for (int y = top + 48; y <= bottom - 52; y += 4) DrawStretchedImage(left, y, right, y + 4, img_clover3, 1);
  DrawStretchedImage(left, bottom - 48, right, bottom, img_clover2, 1);
}

void draw_selection() {
  DrawImage(0, 0, img_back, 0);
  draw_list_panel();
  const int r = menu.cursor_row;
  DrawStretchedImage(395, 20 * r, 415, 20 * r + 20, img_btm, 1);
  const bool chosen = picture_shown_as_chosen();
  if (chosen) {
    const int c = menu.chosen_row;
    DrawStretchedImage(420, 20 * c + 5, 600, 20 * c + 25, img_clover2_2, 1);
  }
  const int font = CreateFontToHandle(nullptr, -1, 3, FONT_TYPE_ANTIALIASED, -1, -1, 0);
  const int ink = MakeColor(5, 5, 5);
  draw_list_entries(font, ink);
  DrawImage(590, 220, img_next, 1);
  DrawImage(390, 220, img_back_b, 1);
  draw_clover_panel(80, 30, 320, 270);
  if (chosen_picture_pending()) draw_work_sign();
  if (picture_count < FIRST_CATALOGUE_INDEX) draw_no_pictures_notice(font, ink);
  if (chosen_picture_unreadable()) {
    draw_unreadable_notice(font, ink);
  } else if (chosen) {
    draw_preview_tiles(font, ink);
    draw_preview_bests(font, ink);
    draw_ok_button(font, ink);
  }
  DeleteFontToHandle(font);
}
