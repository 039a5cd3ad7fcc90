// phone_points.cpp — test tool: where the phone's screens put their buttons, cards, board and menu in a window of a given size, from the game's own layout.
//
//   phone_points WIDTH HEIGHT RATIO
// prints one line a part, "name x y w h", in the window's pixels: the pictures screen's size chips
// (size3 .. size8), its first card (card0) and title, a picture opened large (play, back, view),
// the play screen's board and buttons (board, undo, step, deal, menu), the result's (again,
// pictures), and the game's menu for 3 to MAX_MENU_ITEMS items (menuN, its box, and menuN_row, its first row).
#include <cstdio>
#include <cstdlib>

#include "menus/game_menu.h"
#include "phone/phone.h"
#include "phone/phone_board.h"
#include "phone/phone_pictures.h"

namespace {

void print(const char *name, const phone_rect &r) { std::printf("%s %d %d %d %d\n", name, r.x, r.y, r.w, r.h); }

}  // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: phone_points WIDTH HEIGHT RATIO\n");
    return 2;
  }
  phone.width = std::atoi(argv[1]);
  phone.height = std::atoi(argv[2]);
  phone.ratio = std::atof(argv[3]);
  phone.active = 1;
  if (phone.width <= 0 || phone.height <= 0 || phone.ratio <= 0) return 2;

  const phone_pictures_layout pictures = lay_out_phone_pictures();
  print("title", pictures.title);
  for (int k = 0; k < PHONE_SIZE_CHOICES; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "size%d", k + 3);
    print(name, pictures.sizes[k]);
  }
  print("card0", phone_picture_card(pictures, 0));
  const phone_picture_view view = lay_out_phone_picture_view(pictures);
  print("view", view.picture);
  print("play", view.play);
  print("back", view.back);

  const phone_board_layout play = lay_out_phone_board(4);
  print("board", play.board);
  const char *buttons[] = {"undo", "step", "deal", "menu"};
  for (int k = 0; k < 4; ++k) print(buttons[k], play.buttons[k]);
  const phone_board_layout result = lay_out_phone_board(2);
  print("again", result.buttons[0]);
  print("pictures", result.buttons[1]);

  for (int rows = 3; rows <= MAX_MENU_ITEMS; ++rows) {
    const menu_place place = phone_menu_place(rows);
    std::printf("menu%d %d %d %d %d\n", rows, place.left, place.top, place.right - place.left, place.bottom - place.top);
    std::printf("menu%d_row %d %d %d %d\n", rows, place.items_left, place.rows_top, place.items_right - place.items_left, place.row_height);
  }
  return 0;
}
