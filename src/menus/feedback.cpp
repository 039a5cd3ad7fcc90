// feedback.cpp — small signs on screen for what has no screen of its own: the sound switched on or off, and where the menu is.
#include <algorithm>
#include <cstring>
#include <string>

#include "app/choices.h"
#include "app/states.h"
#include "app/texts.h"
#include "board/board.h"
#include "menus/feedback.h"
#include "menus/menus.h"
#include "platform/platform.h"

feedback_record feedback;

namespace {

constexpr long long SOUND_MARK_MILLISECONDS = 1000;
constexpr long long NOTICE_MILLISECONDS = 3000;
constexpr int STRIP_HEIGHT = 22;  // the strip of moves and time, which the hint stands above

void draw_plate(int left, int top, int right, int bottom) {
  const int shade = MakeColor(24, 24, 24);
  for (int y = top; y < bottom; ++y) DrawLine(left, y, right, y, shade, 1);
}

}  // namespace

void show_notice(const std::string &text) {
  feedback.notice = text;
  feedback.notice_until = GetActiveMilliseconds() + NOTICE_MILLISECONDS;
}

bool notice_showing() { return !feedback.notice.empty() && GetActiveMilliseconds() < feedback.notice_until; }

void start_feedback() {
  feedback = feedback_record{};
  feedback.muted = GetSoundMute();
}

// The sound's state may change by M (which the platform answers itself) or from the menu: either
// way the mark shows for a second.
void update_feedback() {
  const int muted = GetSoundMute();
  if (muted != feedback.muted) {
    feedback.muted = muted;
    feedback.sound_mark_until = GetActiveMilliseconds() + SOUND_MARK_MILLISECONDS;
  }
  if (func_state == STATE_PLAY && !board.history.empty()) choices.moved = 1;
}

void draw_feedback() {
  if (GetActiveMilliseconds() < feedback.sound_mark_until) {
    draw_plate(540, 8, 632, 34);
    const int font = CreateFontToHandle(nullptr, -1, 3, FONT_TYPE_ANTIALIASED, -1, -1, 0);
    const std::string mark = std::string("\xE2\x99\xAA ") + TranslateText(feedback.muted ? TEXT_OFF : TEXT_ON);
    DrawFormatTextToHandle(552, 13, MakeColor(255, 255, 255), font, "%s", mark.c_str());
    DeleteFontToHandle(font);
  }
  if (notice_showing()) {
    const int font = CreateFontToHandle(nullptr, -1, 3, FONT_TYPE_ANTIALIASED, -1, -1, 0);
    const int width = GetTextWidthToHandle(font, feedback.notice.c_str());
    const int left = std::max(0, (640 - width) / 2 - 10);
    draw_plate(left, 40, 640 - left, 66);
    DrawFormatTextToHandle(left + 10, 45, MakeColor(255, 255, 255), font, "%s", feedback.notice.c_str());
    DeleteFontToHandle(font);
  }
}

// At the first deal of a run, until the first move, one line says where the menu is.
void draw_menu_hint() {
  if (func_state != STATE_PLAY || choices.moved || choices.menu_opened) return;
  const int bottom = 480 - (choices.show_strip ? STRIP_HEIGHT : 0);
  draw_plate(0, bottom - STRIP_HEIGHT, 640, bottom);
  const int font = CreateFontToHandle(nullptr, -1, 3, FONT_TYPE_ANTIALIASED, -1, -1, 0);
  const char *hint = TranslateText(TEXT_MENU_HINT);
  DrawFormatTextToHandle(10, bottom - STRIP_HEIGHT + 3, MakeColor(255, 255, 255), font, "%s", hint);
  DeleteFontToHandle(font);
}
