// phone_menu.cpp — the game's menu on a phone: the same actions in rows a thumb can hit, across the screen.
#include <algorithm>
#include <vector>

#include "app/texts.h"
#include "menus/game_menu.h"
#include "phone/phone.h"
#include "phone/phone_widgets.h"
#include "platform/platform.h"

namespace {

constexpr int ROW = 52;      // CSS pixels: a tap target with room around its text
constexpr int HEADING = 56;
constexpr int FOOT = 16;
constexpr int SIDE = 12;

int cream() { return MakeColor(252, 250, 236); }
int green() { return MakeColor(30, 84, 46); }
int ink() { return MakeColor(5, 5, 5); }

// The border is made by overpainting: a green box first, then a cream one 3 CSS pixels smaller on
// each side. The heading is centred in the strip between the box's top and rows_top.
void draw_box(const menu_place &place) {
  const int edge = css(3);
  DrawFilledBox(place.left, place.top, place.right, place.bottom, green());
  DrawFilledBox(place.left + edge, place.top + edge, place.right - edge, place.bottom - edge, cream());
  const phone_rect heading{place.left, place.top, place.right - place.left, place.rows_top - place.top};
  draw_phone_text_centred(heading, PHONE_TEXT + 4, ink(), TranslateText(TEXT_MENU));
}

void draw_items(const menu_place &place) {
  const int font = phone_font(PHONE_TEXT + 2);
  const int small = phone_font(PHONE_TEXT);
  for (int row = 0; row < game_menu.item_count; ++row) {
    const int top = place.rows_top + row * place.row_height;
    // The first row has no line, since the heading is above it. The cursor's fill starts 2 CSS
    // pixels down, so it leaves the dividing line visible.
    if (row > 0) DrawFilledBox(place.items_left, top, place.items_right, top + std::max(1, css(1)), MakeColor(200, 226, 184));
    if (row == game_menu.cursor) DrawFilledBox(place.items_left, top + css(2), place.items_right, top + place.row_height - css(2), MakeColor(222, 242, 208));
    const menu_item_text text = game_menu_item_text(game_menu.items[row]);
    const phone_rect line{place.items_left + css(12), top, place.items_right - place.items_left - css(24), place.row_height};
    draw_phone_text(line.x, top + (place.row_height - css((PHONE_TEXT + 2) * 1.15)) / 2, font, ink(), text.label.c_str());
    // An item with an empty key gets its label alone; otherwise the key's measured width is taken
    // off the right edge, so keys of different lengths end together.
    if (*text.key) {
      const int x = line.x + line.w - phone_text_width(small, text.key);
      draw_phone_text(x, top + (place.row_height - css(PHONE_TEXT * 1.15)) / 2, small, MakeColor(90, 110, 90), text.key);
    }
  }
}

void draw_keys(const menu_place &place) {
  std::vector<const char *> lines = game_menu_keys_of_screen();
  // This extra line is the + 1 in draw_phone_menu's row count; change both together or the last
  // line falls outside the rows.
  lines.push_back(TEXT_KEYS_CLOSE);
  const int font = phone_font(PHONE_TEXT);
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const int top = place.rows_top + static_cast<int>(row) * place.row_height;
    draw_phone_text(place.items_left + css(12), top + css(12), font, ink(), TranslateText(lines[row]));
  }
}

}  // namespace

// The box across the screen with a margin, as tall as its rows, centred; rows a thumb's height.
menu_place phone_menu_place(int rows) {
  // In CSS pixels, 5 rows need 56 + 5 * 52 + 16 = 332; on a screen 640 high the box then starts at
  // 154.
  const int row = css(ROW), height = css(HEADING) + rows * row + css(FOOT);
  // A box taller than the screen starts at 0, so its heading stays visible and the overflow is at
  // the bottom.
  const int top = std::max(0, (phone.height - height) / 2);
  const int left = css(SIDE), right = phone.width - css(SIDE);
  // The rows are inset 4 CSS pixels, clear of the 3-pixel border draw_box paints.
  return {left, top, right, top + height, top + css(HEADING), row, left + css(4), right - css(4)};
}

void draw_phone_menu() {
  if (!game_menu.open) return;
  const int rows = game_menu.showing_keys ? static_cast<int>(game_menu_keys_of_screen().size()) + 1 : game_menu.item_count;
  const menu_place place = phone_menu_place(rows);
  draw_box(place);
  if (game_menu.showing_keys) {
    draw_keys(place);
  } else {
    draw_items(place);
  }
  // Last, because the text drawn above uses handles from phone_font.
  release_phone_fonts();
}
