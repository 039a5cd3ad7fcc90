// feedback.h — small signs on screen for the sound switched on or off and for where the game's menu is.
#pragma once

struct feedback_record {
  int muted;                   // the sound's state as last seen
  long long sound_mark_until;  // the active clock until which the sound's mark shows
};

extern feedback_record feedback;

void start_feedback();  // once the settings are applied: their state is no change to show
void update_feedback();
void draw_feedback();
void draw_menu_hint();
