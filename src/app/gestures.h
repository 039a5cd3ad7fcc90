// gestures.h — swipes of a finger or the mouse: on the board the move of the arrow of that direction, on the list a page turned.
#pragma once

struct gesture_record {
  int tracking;       // a press is down and may still become a swipe
  int start_x, start_y;
  long long moves_at_press;  // the board's moves when the press began: a press that slid a line is no swipe
};

extern gesture_record gesture;

// Each pass the screen's own handlers run, before them: the classic screens, whose board fills the
// 640 x 480 frame.
void update_gestures();
// The same for a board drawn elsewhere (the phone's), at `width` x `height` frame pixels from
// (left, top): a swipe that began on it is the move of the arrow of its way.
void follow_board_swipe(int left, int top, int width, int height);
