// phone_widgets.cpp — sizes, text and buttons of the phone's screens.
#include "phone/phone_widgets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/input.h"
#include "menus/feedback.h"
#include "phone/phone.h"
#include "platform/platform.h"

namespace {

// Fonts asked for during a frame, by CSS size, let go at its end: the screens ask freely.
struct phone_fonts_record {
  std::vector<std::pair<int, int>> handles;  // CSS size, handle
};

phone_fonts_record fonts;

}  // namespace

int css(double css_pixels) { return std::max(1, static_cast<int>(std::lround(css_pixels * (phone.ratio > 0 ? phone.ratio : 1.0)))); }

int phone_font(int css_size) {
  for (const auto &[size, handle] : fonts.handles) {
    if (size == css_size) return handle;
  }
  const int handle = CreateFontToHandle(nullptr, css(css_size), 3, FONT_TYPE_ANTIALIASED, -1, -1, 0);
  fonts.handles.emplace_back(css_size, handle);
  return handle;
}

void release_phone_fonts() {
  for (const auto &entry : fonts.handles) DeleteFontToHandle(entry.second);
  fonts.handles.clear();
}

int phone_text_width(int font, const char *text) { return std::max(0, GetTextWidthToHandle(font, text)); }

void draw_phone_text(int x, int y, int font, int color, const char *text) { DrawFormatTextToHandle(x, y, color, font, "%s", text); }

void draw_phone_text_centred(const phone_rect &r, int css_size, int color, const char *text) {
  // The face's cell is a little taller than its size: the text sits a little above the middle.
  const int font = phone_font(css_size);
  const int x = r.x + (r.w - phone_text_width(font, text)) / 2;
  const int y = r.y + (r.h - css(css_size * 1.15)) / 2;
  draw_phone_text(x, y, font, color, text);
}

void draw_phone_button(const phone_rect &r, const char *label) {
  const int edge = std::max(1, css(2));
  DrawFilledBox(r.x, r.y, r.x + r.w, r.y + r.h, MakeColor(30, 84, 46));
  DrawFilledBox(r.x + edge, r.y + edge, r.x + r.w - edge, r.y + r.h - edge, MakeColor(252, 250, 236));
  draw_phone_text_centred(r, PHONE_TEXT + 2, MakeColor(5, 5, 5), label);
}

void draw_phone_notice() {
  if (!notice_showing()) return;
  const phone_rect plate{0, css(8), phone.width, css(PHONE_TEXT * 2.5)};
  DrawFilledBox(plate.x, plate.y, plate.x + plate.w, plate.y + plate.h, MakeColor(24, 24, 24));
  draw_phone_text_centred(plate, PHONE_TEXT + 2, MakeColor(255, 255, 255), feedback.notice.c_str());
}

void phone_pointer(int *x, int *y) { GetMousePosition(x, y); }

bool phone_pressed(const phone_rect &r) {
  if (!mouse_left_just_pressed()) return false;
  int x = 0, y = 0;
  phone_pointer(&x, &y);
  return r.contains(x, y);
}
