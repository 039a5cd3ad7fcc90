// phone_widgets.h — what every phone screen is made of: sizes in CSS pixels, text at its real size, buttons a thumb can hit.
#pragma once

// The least text and the least tap target a phone's screen may have, in CSS pixels.
constexpr int PHONE_TEXT = 16;
constexpr int PHONE_TAP = 44;

// Window pixels for a length in CSS pixels (at least one).
int css(double css_pixels);

struct phone_rect {
  int x, y, w, h;
  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// The default face at a size in CSS pixels, for this frame (the handle is let go with the frame).
int phone_font(int css_size);
int phone_text_width(int font, const char *text);
void draw_phone_text(int x, int y, int font, int color, const char *text);
// A line of text centred in a rectangle, both ways.
void draw_phone_text_centred(const phone_rect &r, int css_size, int color, const char *text);
// A button: the game's cream and green, its label centred in the game's font.
// A notice of the game's (a code copied or refused) in a band at the top, while it shows.
void draw_phone_notice();
void draw_phone_button(const phone_rect &r, const char *label);
// A press (mouse or finger) that began on the rectangle this pass.
bool phone_pressed(const phone_rect &r);
// The pointer, in the frame's (the window's) pixels.
void phone_pointer(int *x, int *y);
// Lets go of the fonts this frame asked for.
void release_phone_fonts();
