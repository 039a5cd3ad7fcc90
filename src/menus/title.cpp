// title.cpp — the title screen: its music, background columns, logo and prompt.
#include "app/assets.h"
#include "app/input.h"
#include "app/states.h"
#include "app/texts.h"
#include "menus/menus.h"
#include "platform/platform.h"

void update_title() {
  if (menu.music_started == 0) {
    PlaySound(snd_kesiki, PLAY_LOOP, 1);
    menu.music_started = 1;
  }
  // The music is left playing: it loops on through every later screen.
  if (key_just_pressed(KEY_Z) || mouse_left_down()) {
    func_state = STATE_SELECTION;
    menu.music_started = 0;
  }
}

void draw_title() {
  // Nine 78-pixel columns; the last runs past the screen's right edge and is cut there.
  for (int i = 0; i < 9; ++i) DrawStretchedImage(78 * i, 0, 78 * i + 78, 480, img_bg, 0);
  DrawImage(220, 100, img_logo, 0);
  const int font = CreateFontToHandle(nullptr, -1, 3, FONT_TYPE_ANTIALIASED, -1, -1, 0);
  DrawFormatTextToHandle(190, 340, MakeColor(5, 5, 5), font, "%s", TranslateText(TEXT_TITLE_PROMPT));
  DeleteFontToHandle(font);
  WaitMilliseconds(100);
}
