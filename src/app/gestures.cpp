// gestures.cpp — swipes of a finger or the mouse: on the board the move of the arrow of that direction, on the list a page turned.
//
// A press is a click the moment it goes down, as ever; it becomes a swipe once it has travelled a
// quarter of a tile. A swipe acts once, and the press it was is spent until let go, so that the
// screen does not read the finger still down as a click on whatever lies under it now.
#include <cstdlib>

#include "app/app.h"
#include "app/gestures.h"
#include "board/board.h"
#include "menus/menus.h"
#include "platform/platform.h"

gesture_record gesture;

namespace {

// The list has no tiles: its swipes are measured against the classic board's.
constexpr int LIST_SWIPE = 640 / 4 / 4;

void swipe_board(int dx, int dy) {
  // A press that slid a line of tiles has done what it came for.
  if (static_cast<long long>(board.history.size()) != gesture.moves_at_press) return;
  if (std::abs(dx) * 480 >= std::abs(dy) * 640) {
    PostKeyPress(dx > 0 ? KEY_RIGHT : KEY_LEFT);
  } else {
    PostKeyPress(dy > 0 ? KEY_DOWN : KEY_UP);
  }
}

}  // namespace

void update_gestures() {
  if (func_state != STATE_PLAY && func_state != STATE_SELECTION) {
    gesture.tracking = 0;
    return;
  }
  int x = 0, y = 0;
  GetMousePosition(&x, &y);
  if (!mouse_left_down()) {
    gesture.tracking = 0;
    return;
  }
  if (mouse_left_just_pressed()) {
    gesture = {1, x, y, static_cast<long long>(board.history.size())};
    return;
  }
  if (!gesture.tracking) return;
  const int dx = x - gesture.start_x, dy = y - gesture.start_y;
  if (func_state == STATE_PLAY) {
    const int side = board_side();
    if (std::abs(dx) < 640 / side / 4 && std::abs(dy) < 480 / side / 4) return;
    swipe_board(dx, dy);
  } else {
    if (std::abs(dx) < LIST_SWIPE || std::abs(dx) < std::abs(dy)) return;
    turn_list_page(dx < 0 ? 1 : -1);
  }
  gesture.tracking = 0;
  ignore_left_button_until_released();
}
