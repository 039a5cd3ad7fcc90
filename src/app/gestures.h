// gestures.h — swipes of a finger or the mouse: on the board the move of the arrow of that direction, on the list a page turned.
#pragma once

struct gesture_record {
  int tracking;       // a press is down and may still become a swipe
  int start_x, start_y;
  long long moves_at_press;  // the board's moves when the press began: a press that slid a line is no swipe
};

extern gesture_record gesture;

// Each pass the screen's own handlers run, before them.
void update_gestures();
