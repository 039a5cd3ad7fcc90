// phone_screens.cpp — each of the phone's screens' passes: the screen's news, its update and its drawing.
#include "app/screen_flow.h"
#include "board/board.h"
#include "menus/menus.h"
#include "phone/phone.h"
#include "phone/phone_widgets.h"
#include "platform/platform.h"

void phone_title_pass() {
  take_picture_folder_news();
  update_phone_title();
  draw_phone_title();
}

void phone_pictures_pass() {
  take_picture_folder_news();
  update_phone_pictures();
  draw_phone_pictures();
}

// The deal is drawn in its own pass: a phone's screen never goes black between the picture and its game.
void phone_shuffle_pass() {
  deal_or_resume();
  draw_phone_play();
}

void phone_play_pass() {
  update_phone_play();
  draw_phone_play();
}

void phone_result_pass() {
  update_board_strip();
  draw_phone_result();
  update_phone_result();
}
