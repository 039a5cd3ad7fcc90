// phone_title.cpp — the title on a phone: the meadow across the whole screen, the logo as wide as fits, and a prompt to tap.
#include <algorithm>

#include "app/assets.h"
#include "app/texts.h"
#include "menus/menus.h"
#include "phone/phone.h"
#include "phone/phone_widgets.h"
#include "platform/platform.h"

// The title's music and its way on are the classic title's own.
void update_phone_title() { update_title(); }

void draw_phone_title() {
  // The background's column pattern, 78 pixels of the 640 x 480 frame each, at the window's height.
  int bg_width = 78, bg_height = 480;
  GetImageSize(img_bg, &bg_width, &bg_height);
  const int column = std::max(1, bg_width * phone.height / std::max(1, bg_height));
  for (int x = 0; x < phone.width; x += column) DrawStretchedImage(x, 0, x + column, phone.height, img_bg, 0);
  int logo_width = 200, logo_height = 200;
  GetImageSize(img_logo, &logo_width, &logo_height);
  const int shown = std::min(phone.width - 2 * css(24), logo_width * css(1) * 2);
  const int high = shown * logo_height / std::max(1, logo_width);
  const int top = phone.height / 2 - high;
  DrawStretchedImage((phone.width - shown) / 2, top, (phone.width + shown) / 2, top + high, img_logo, 1);
  const phone_rect prompt{0, phone.height / 2 + css(48), phone.width, css(PHONE_TAP)};
  draw_phone_text_centred(prompt, PHONE_TEXT + 4, MakeColor(5, 5, 5), TranslateText(TEXT_PHONE_PROMPT));
  WaitMilliseconds(100);
}
