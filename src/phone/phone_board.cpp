// phone_board.cpp — the board scaled to the phone's screen, its figures, and where its buttons go.
#include "phone/phone_board.h"

#include <algorithm>
#include <string>

#include "app/catalogue.h"
#include "app/choices.h"
#include "app/input.h"
#include "app/progress.h"
#include "app/texts.h"
#include "board/board.h"
#include "board/deal.h"
#include "menus/menus.h"
#include "phone/phone.h"
#include "phone/phone_picture.h"
#include "platform/platform.h"

namespace {

constexpr int FIGURES = 56;  // CSS pixels: the moves and time above the board
constexpr int BUTTONS = 64;  // the row of buttons, a thumb's height with room
constexpr int GAP = 8;

// The largest 4:3 rectangle in `area`, centred.
phone_rect fit_board(const phone_rect &area) {
  int w = area.w, h = area.w * 3 / 4;
  if (h > area.h) {
    h = area.h;
    w = area.h * 4 / 3;
  }
  return {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
}

int scaled(int at, int from, int length) { return from + static_cast<int>(static_cast<long long>(at) * length / 640); }
int scaled_down(int at, int from, int length) { return from + static_cast<int>(static_cast<long long>(at) * length / 480); }

}  // namespace

phone_board_layout lay_out_phone_board(int button_count) {
  phone_board_layout layout{};
  layout.button_count = std::clamp(button_count, 0, 4);
  const int gap = css(GAP);
  if (phone.height >= phone.width) {
    layout.figures = {gap, gap, phone.width - 2 * gap, css(FIGURES)};
    const int row_top = phone.height - css(BUTTONS) - gap;
    const int top = layout.figures.y + layout.figures.h + gap;
    layout.board = fit_board({0, top, phone.width, row_top - gap - top});
    const int width = (phone.width - gap * (layout.button_count + 1)) / std::max(1, layout.button_count);
    for (int k = 0; k < layout.button_count; ++k) layout.buttons[k] = {gap + k * (width + gap), row_top, width, css(BUTTONS)};
  } else {
    // Turned: the buttons in a column at the right, the figures above them.
    const int column = std::max(css(120), phone.width / 5);
    const int left = phone.width - column - gap;
    layout.board = fit_board({gap, gap, left - 2 * gap, phone.height - 2 * gap});
    layout.figures = {left, gap, column, css(FIGURES)};
    const int top = layout.figures.y + layout.figures.h + gap;
    const int height = std::min(css(BUTTONS), (phone.height - top - gap * (layout.button_count + 1)) / std::max(1, layout.button_count));
    for (int k = 0; k < layout.button_count; ++k) layout.buttons[k] = {left, top + k * (height + gap), column, height};
  }
  return layout;
}

void board_point(const phone_rect &board, int x, int y, int *board_x, int *board_y) {
  if (!board.contains(x, y) || board.w <= 0 || board.h <= 0) {
    *board_x = *board_y = -1;
    return;
  }
  *board_x = static_cast<int>(static_cast<long long>(x - board.x) * 640 / board.w);
  *board_y = static_cast<int>(static_cast<long long>(y - board.y) * 480 / board.h);
}

void draw_phone_tiles(const phone_rect &place, bool whole) {
  DrawFilledBox(place.x, place.y, place.x + place.w, place.y + place.h, MakeColor(0, 0, 0));
  const int picture = menu.selected_picture;
  if (!picture_group_exists(picture)) return;
  const int side = board_side();
  for (const board_cell &cell : board.cells) {
    if (cell.is_wall != 0 || (cell.occupied != 1 && !whole)) continue;
    const int classic = tile_image(picture, side, cell.tile);
    int w = 640 / side, h = 480 / side;
    GetImageSize(classic, &w, &h);
    const int fine = sharp_tile(picture, side, cell.tile, place.w, place.h);
    const int image = fine ? fine : classic;
    DrawStretchedImage(scaled(cell.x, place.x, place.w), scaled_down(cell.y, place.y, place.h),
                       scaled(cell.x + w, place.x, place.w), scaled_down(cell.y + h, place.y, place.h), image, 0);
  }
  if (whole) return;
  // The grid over the tiles, a CSS pixel wide, as the classic board draws its one-pixel lines.
  const int line = std::max(1, css(1)), black = MakeColor(0, 0, 0);
  for (int k = 1; k < side; ++k) {
    const int x = scaled(cut_edge(640, k), place.x, place.w), y = scaled_down(cut_edge(480, k), place.y, place.h);
    DrawFilledBox(x, place.y, x + line, place.y + place.h, black);
    DrawFilledBox(place.x, y, place.x + place.w, y + line, black);
  }
  if (key_hold[KEY_H] != 0 || choices.tile_numbers) draw_phone_numbers(place);
}

// As on the classic board: each tile's number white on a dark plate at its top-left corner, at the
// least text size, so that it reads on any picture and on the smallest tiles of an 8 x 8.
void draw_phone_numbers(const phone_rect &place) {
  const int inset = css(3), plate_w = css(PHONE_TEXT * 1.6), plate_h = css(PHONE_TEXT * 1.25);
  const int plate = MakeColor(24, 24, 24), ink = MakeColor(255, 255, 255);
  for (const board_cell &cell : board.cells) {
    if (cell.is_wall != 0 || cell.occupied != 1) continue;
    const int left = scaled(cell.x, place.x, place.w) + inset, top = scaled_down(cell.y, place.y, place.h) + inset;
    DrawFilledBox(left, top, left + plate_w, top + plate_h, plate);
    draw_phone_text_centred({left, top, plate_w, plate_h}, PHONE_TEXT, ink, std::to_string(cell.tile).c_str());
  }
}

void draw_phone_figures(const phone_rect &figures, bool show_bests) {
  const std::string moves = std::to_string(board.history.size()) + " " + TranslateText(TEXT_MOVES);
  const std::string time = clock_text(play_milliseconds());
  std::string line = moves + "   " + time;
  if (show_bests) {
    if (const bests_record *best = bests_of(menu.selected_picture, board_side()); best && best->best_moves >= 0) {
      line += std::string("   ") + TranslateText(TEXT_BEST) + " " + std::to_string(best->best_moves);
    }
  }
  // The deal's code under the figures, for another player to deal the same board.
  const int code_h = css(PHONE_TEXT * 1.3);
  draw_phone_text_centred({figures.x, figures.y, figures.w, figures.h - code_h}, PHONE_TEXT + 4, MakeColor(255, 255, 255), line.c_str());
  if (board.deal_seed >= 0 && board.deal_seed < static_cast<long long>(DEAL_SEED_LIMIT)) {
    const std::string code = deal_code_text({board_side(), static_cast<std::uint32_t>(board.deal_seed)});
    draw_phone_text_centred({figures.x, figures.y + figures.h - code_h, figures.w, code_h}, PHONE_TEXT, MakeColor(200, 200, 200), code.c_str());
  }
}
