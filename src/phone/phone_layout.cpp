// phone_layout.cpp — the phone's layout switched on and off with the window's shape, and the frame sized to the window while it is on.
#include "menus/game_menu.h"
#include "phone/layout_choice.h"
#include "phone/phone.h"
#include "phone/phone_picture.h"
#include "phone/phone_pictures.h"
#include "platform/platform.h"

phone_record phone{1, 0, 0, 0, 1.0};

void reset_phone_records() {
  phone = phone_record{phone.enabled, 0, 0, 0, 1.0};
  phone_pictures = phone_pictures_record{};
  reset_sharp_pictures();
}

bool update_phone_layout() {
  int width = 0, height = 0;
  double ratio = 1.0;
  GetWindowShape(&width, &height, &ratio);
  phone.ratio = ratio > 0 ? ratio : 1.0;
  const bool wanted = phone.enabled && phone_layout_fits(width, height, phone.ratio);
  if (wanted && (!phone.active || width != phone.width || height != phone.height)) {
    // A window too large for a frame of its size keeps the classic screens.
    phone.active = SetFrameSize(width, height) == 0;
  } else if (!wanted && phone.active) {
    SetFrameSize(640, 480);
    phone.active = 0;
  }
  phone.width = width;
  phone.height = height;
  game_menu.place_of = phone.active ? phone_menu_place : nullptr;
  return phone.active != 0;
}
