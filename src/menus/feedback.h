// feedback.h — small signs on screen for the sound switched on or off, for where the game's menu is, and one-line notices.
#pragma once

#include <string>

struct feedback_record {
  int muted;                   // the sound's state as last seen
  long long sound_mark_until;  // the active clock until which the sound's mark shows
  std::string notice;          // one short line at the top of the screen (a code copied or refused)
  long long notice_until;
};

extern feedback_record feedback;

void start_feedback();  // once the settings are applied: their state is no change to show
void update_feedback();
void draw_feedback();
void draw_menu_hint();
// The line shows for a few seconds over whatever screen is up.
void show_notice(const std::string &text);
bool notice_showing();
