// gestures.cpp — swipes of a finger or the mouse: on the board the move of the arrow of that direction, on the list a page turned.
//
// A press is a click the moment it goes down, as ever; it becomes a swipe once it has travelled a
// quarter of a tile. A swipe acts once, and the press it was is spent until let go, so that the
// screen does not read the finger still down as a click on whatever lies under it now.
#include <cstdlib>

#include "app/gestures.h"
#include "app/input.h"
#include "app/states.h"
#include "board/board.h"
#include "menus/menus.h"
#include "platform/platform.h"

gesture_record gesture;

namespace {

// The list has no tiles: its swipes are measured against the classic board's.
constexpr int LIST_SWIPE = 640 / 4 / 4;

void swipe_board(int dx, int dy, int width, int height) {
  // A press that slid a line of tiles has done what it came for.
  if (static_cast<long long>(board.history.size()) != gesture.moves_at_press) return;
  if (std::abs(dx) * height >= std::abs(dy) * width) {
    PostKeyPress(dx > 0 ? KEY_RIGHT : KEY_LEFT);
  } else {
    PostKeyPress(dy > 0 ? KEY_DOWN : KEY_UP);
  }
}

// Follows the press; true, with how far it went, once a press that began where `began_on` says
// has travelled far enough for `far_enough`. It is spent then, until let go.
template <typename Began, typename Far>
bool swiped(Began began_on, Far far_enough, int &dx, int &dy) {
  int x = 0, y = 0;
  GetMousePosition(&x, &y);
  if (!mouse_left_down()) {
    gesture.tracking = 0;
    return false;
  }
  if (mouse_left_just_pressed()) {
    gesture = {began_on(x, y) ? 1 : 0, x, y, static_cast<long long>(board.history.size())};
    return false;
  }
  if (!gesture.tracking) return false;
  dx = x - gesture.start_x;
  dy = y - gesture.start_y;
  if (!far_enough(dx, dy)) return false;
  gesture.tracking = 0;
  ignore_left_button_until_released();
  return true;
}

}  // namespace

void update_gestures() {
  if (func_state != STATE_PLAY && func_state != STATE_SELECTION) {
    gesture.tracking = 0;
    return;
  }
  if (func_state == STATE_PLAY) {
    follow_board_swipe(0, 0, 640, 480);
    return;
  }
  const auto anywhere = [](int, int) { return true; };
  const auto sideways = [](int dx, int dy) { return std::abs(dx) >= LIST_SWIPE && std::abs(dx) >= std::abs(dy); };
  int dx = 0, dy = 0;
  if (swiped(anywhere, sideways, dx, dy)) turn_list_page(dx < 0 ? 1 : -1);
}

void follow_board_swipe(int left, int top, int width, int height) {
  const int side = board_side();
  const auto on_board = [&](int x, int y) { return x >= left && x < left + width && y >= top && y < top + height; };
  // A quarter of a tile either way.
  const auto far_enough = [&](int dx, int dy) { return std::abs(dx) >= width / side / 4 || std::abs(dy) >= height / side / 4; };
  int dx = 0, dy = 0;
  if (swiped(on_board, far_enough, dx, dy)) swipe_board(dx, dy, width, height);
}
