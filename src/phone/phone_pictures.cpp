// phone_pictures.cpp — the player's pictures on a phone: a grid of thumbnails to scroll, the board's size at the top, a picture opened large to play.
#include "phone/phone_pictures.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/assets.h"
#include "app/catalogue.h"
#include "app/choices.h"
#include "app/input.h"
#include "app/screen_flow.h"
#include "app/states.h"
#include "app/todays_puzzle.h"
#include "board/board.h"
#include "menus/menus.h"
#include "phone/phone.h"
#include "phone/phone_picture.h"
#include "platform/platform.h"

phone_pictures_record phone_pictures;

namespace {

// CSS pixels.
constexpr int GAP = 12;
constexpr int TITLE_H = 44;
constexpr int CHIP_W = 72;
constexpr int TODAY_W = 120;
constexpr int CHIP_GAP = 6;
constexpr int CARD_PAD = 6;
constexpr int LABEL_H = 22;  // a line of 16-pixel text with room
constexpr int NAME_H = 40;
constexpr int RECORDS_H = 3 * 26;
constexpr int PLAY_H = 64;
// A finger never lands still: a press that moved less than this is still a tap.
constexpr int TAP_SLACK = 8;

void click() { PlaySound(snd_pi01, PLAY_ONCE, 1); }

// The largest 4:3 rectangle in `area`, centred.
phone_rect fit_picture(const phone_rect &area) {
  int w = area.w, h = area.w * 3 / 4;
  if (h > area.h) {
    h = area.h;
    w = area.h * 4 / 3;
  }
  return {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, std::max(0, w), std::max(0, h)};
}

// The keys 3 to 8 choose the size as on the classic list, in either phase; so do the chips.
void choose_board_size(const phone_pictures_layout &layout) {
  for (int side = MIN_SIDE; side <= MAX_SIDE; ++side) {
    if (!key_just_pressed(KEY_3 + side - MIN_SIDE) && !phone_pressed(layout.sizes[side - MIN_SIDE])) continue;
    choices.size_chosen = 1;
    if (side == choices.board_side) return;
    click();
    choices.board_side = side;
    return;
  }
}

// As the classic list's confirmation leaves its records: the page holding the picture, the cursor
// and the chosen row on it, so that the classic screens show the same picture chosen.
void choose_picture(int k) {
  click();
  choose_entry(FIRST_CATALOGUE_INDEX + k);
}

int card_at(const phone_pictures_layout &layout, int x, int y) {
  if (!layout.body.contains(x, y)) return -1;
  for (int k = 0; k < phone_picture_total(); ++k) {
    if (phone_picture_card(layout, k).contains(x, y)) return k;
  }
  return -1;
}

// A press on the grid scrolls it while it moves, and chooses the card it began on when let go
// still within a tap's slack.
void follow_grid_press(const phone_pictures_layout &layout) {
  phone_pictures_record &p = phone_pictures;
  int x = 0, y = 0;
  phone_pointer(&x, &y);
  if (mouse_left_just_pressed()) {
    p.pressing = layout.body.contains(x, y) ? 1 : 0;
    p.press_x = x;
    p.press_y = y;
    p.press_scroll = p.scroll;
    p.dragged = 0;
    return;
  }
  if (!p.pressing) return;
  if (mouse_left_down()) {
    if (std::abs(y - p.press_y) > css(TAP_SLACK) || std::abs(x - p.press_x) > css(TAP_SLACK)) p.dragged = 1;
    if (p.dragged) p.scroll = p.press_scroll - (y - p.press_y);
    return;
  }
  p.pressing = 0;
  if (p.dragged) return;
  const int k = card_at(layout, p.press_x, p.press_y);
  if (k >= 0) choose_picture(k);
}

// The chosen picture first (a game starting on it waits for it), then the cards on screen and a
// row beyond each edge, nearest the middle of the grid first.
void want_nearest_pictures(const phone_pictures_layout &layout) {
  std::vector<int> wanted;
  if (picture_confirmed() && picture_group_exists(menu.selected_picture)) {
    wanted.push_back(picture_tiles[static_cast<std::size_t>(menu.selected_picture)][0]);
  }
  const phone_rect thumbnail = phone_card_picture(phone_picture_card(layout, 0));
  const auto add = [&](int picture) {
    if (const int image = thumbnail_image(picture, thumbnail.w, thumbnail.h)) wanted.push_back(image);
  };
  const int pitch = std::max(1, layout.card_h + layout.gap);
  const int total = phone_picture_total();
  const int first_row = std::max(0, phone_pictures.scroll / pitch - 1);
  const int last_row = (phone_pictures.scroll + layout.body.h) / pitch + 1;
  std::vector<int> cards;
  for (int k = first_row * layout.columns; k < std::min(total, (last_row + 1) * layout.columns); ++k) cards.push_back(k);
  const int middle = layout.body.y + layout.body.h / 2;
  const auto distance = [&](int k) {
    const phone_rect card = phone_picture_card(layout, k);
    return std::abs(card.y + card.h / 2 - middle);
  };
  std::stable_sort(cards.begin(), cards.end(), [&](int a, int b) { return distance(a) < distance(b); });
  for (int k : cards) add(k + 1);
  SetPicturesWanted(wanted.data(), static_cast<int>(wanted.size()));
}

}  // namespace

int phone_picture_total() { return std::max(0, picture_count - FIRST_CATALOGUE_INDEX + 1); }

phone_pictures_layout lay_out_phone_pictures() {
  phone_pictures_layout layout{};
  const int gap = css(GAP), width = phone.width;
  const bool upright = phone.height >= phone.width;
  layout.gap = gap;
  layout.columns = upright ? 2 : std::max(3, width / css(220));
  const int chip_gap = css(CHIP_GAP);
  const int chip_w = std::min(css(CHIP_W), (width - 2 * gap - (PHONE_SIZE_CHOICES - 1) * chip_gap) / PHONE_SIZE_CHOICES);
  const int chips_w = PHONE_SIZE_CHOICES * chip_w + (PHONE_SIZE_CHOICES - 1) * chip_gap;
  int chips_x = 0, chips_y = 0;
  if (upright) {
    // The title over the chips: six of them take the whole width of a phone held upright.
    layout.title = {gap, gap, width - 2 * gap, css(TITLE_H)};
    chips_x = (width - chips_w) / 2;
    chips_y = layout.title.y + layout.title.h + css(4);
  } else {
    layout.title = {gap, gap, width - 3 * gap - chips_w, css(TITLE_H)};
    chips_x = width - gap - chips_w;
    chips_y = gap;
  }
  const int today_w = std::min(css(TODAY_W), layout.title.w / 2);
  layout.today = {layout.title.x + layout.title.w - today_w, layout.title.y, today_w, layout.title.h};
  for (int k = 0; k < PHONE_SIZE_CHOICES; ++k) layout.sizes[k] = {chips_x + k * (chip_w + chip_gap), chips_y, chip_w, css(PHONE_TAP)};
  layout.header = {0, 0, width, chips_y + css(PHONE_TAP) + gap};
  layout.body = {0, layout.header.h, width, std::max(0, phone.height - layout.header.h)};
  layout.card_w = (width - gap * (layout.columns + 1)) / layout.columns;
  const int picture_h = (layout.card_w - 2 * css(CARD_PAD)) * 3 / 4;
  layout.card_h = picture_h + 3 * css(CARD_PAD) + 2 * css(LABEL_H);
  const int rows = (phone_picture_total() + layout.columns - 1) / layout.columns;
  layout.content_h = rows > 0 ? gap + rows * (layout.card_h + gap) : 0;
  return layout;
}

phone_rect phone_picture_card(const phone_pictures_layout &layout, int k) {
  const int column = k % layout.columns, row = k / layout.columns;
  // The pixels the columns leave over go to the margins, so the grid stands centred.
  const int left = (layout.body.w - layout.columns * layout.card_w - (layout.columns - 1) * layout.gap) / 2;
  return {left + column * (layout.card_w + layout.gap),
          layout.body.y + layout.gap + row * (layout.card_h + layout.gap) - phone_pictures.scroll, layout.card_w,
          layout.card_h};
}

phone_rect phone_card_picture(const phone_rect &card) {
  const int pad = css(CARD_PAD);
  const int w = card.w - 2 * pad;
  return {card.x + pad, card.y + pad, w, w * 3 / 4};
}

int phone_pictures_max_scroll(const phone_pictures_layout &layout) { return std::max(0, layout.content_h - layout.body.h); }

phone_picture_view lay_out_phone_picture_view(const phone_pictures_layout &layout) {
  phone_picture_view view{};
  const int gap = layout.gap, width = phone.width, bottom = phone.height - gap;
  const phone_rect &body = layout.body;
  if (phone.height >= phone.width) {
    const int row_top = bottom - css(PLAY_H);
    view.back = {gap, row_top, (width - 3 * gap) / 3, css(PLAY_H)};
    view.play = {view.back.x + view.back.w + gap, row_top, width - view.back.w - 3 * gap, css(PLAY_H)};
    // The name, the picture and its records together, in the middle of the room above the buttons.
    const int room = row_top - gap - body.y - gap;
    const int words = css(NAME_H) + css(RECORDS_H) + 2 * gap;
    view.picture = fit_picture({gap, 0, width - 2 * gap, std::max(0, room - words)});
    const int top = body.y + gap + (room - words - view.picture.h) / 2;
    view.name = {gap, top, width - 2 * gap, css(NAME_H)};
    view.picture.y = view.name.y + view.name.h + gap;
    view.records = {gap, view.picture.y + view.picture.h + gap, width - 2 * gap, css(RECORDS_H)};
  } else {
    // Turned: the picture at the left as high as the screen allows, the rest in a column beside it.
    view.picture = fit_picture({gap, body.y + gap, width * 3 / 5, body.h - 2 * gap});
    view.picture.x = gap;
    const int column_x = view.picture.x + view.picture.w + gap, column_w = width - column_x - gap;
    view.name = {column_x, body.y + gap, column_w, css(NAME_H)};
    view.records = {column_x, view.name.y + view.name.h, column_w, css(RECORDS_H)};
    view.play = {column_x, bottom - css(PLAY_H), column_w, css(PLAY_H)};
    view.back = {column_x, view.play.y - gap - css(52), column_w, css(52)};
  }
  return view;
}

void update_phone_pictures() {
  phone_pictures_record &p = phone_pictures;
  if (p.drawn_alone) p.pressing = 0;
  p.drawn_alone = 0;
  p.updated = 1;
  const phone_pictures_layout layout = lay_out_phone_pictures();
  choose_board_size(layout);
  if (menu.phase == PHASE_CHOSEN) {
    p.pressing = 0;
    const phone_picture_view view = lay_out_phone_picture_view(layout);
    start_chosen_game(key_just_pressed(KEY_Z) || phone_pressed(view.play));
    if (func_state == STATE_SELECTION && (key_just_pressed(KEY_X) || phone_pressed(view.back))) {
      click();
      menu.phase = PHASE_BROWSING;
    }
  } else if (phone_pressed(layout.today) && choose_todays_puzzle()) {
    start_chosen_game(true);
  } else {
    // A start still waiting for its picture is dropped with the choice.
    start_chosen_game(false);
    follow_grid_press(layout);
  }
  p.scroll = std::clamp(p.scroll, 0, phone_pictures_max_scroll(layout));
  want_nearest_pictures(layout);
  ++menu.passes;
}
