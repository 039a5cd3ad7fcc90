// board_moves.cpp — the moves: by arrow, by click on the gap's line, taken back, or the solution's next step; and their glides.
#include <cstdlib>
#include <utility>

#include "app/choices.h"
#include "app/input.h"
#include "board/board.h"
#include "board/solver.h"
#include "platform/platform.h"

namespace {

struct arrow_key {
  int scan_code;
  move_direction code;
  move_direction opposite;
};

// Their order is the order of precedence when several arrows are pressed in one pass.
constexpr arrow_key arrows[] = {
    {KEY_UP, MOVE_UP, MOVE_DOWN},
    {KEY_RIGHT, MOVE_RIGHT, MOVE_LEFT},
    {KEY_DOWN, MOVE_DOWN, MOVE_UP},
    {KEY_LEFT, MOVE_LEFT, MOVE_RIGHT},
};

// From the gap to the cell whose tile travels into it for a move of this code.
int source_offset(int code) {
  switch (code) {
    case MOVE_UP: return grid_side();
    case MOVE_RIGHT: return -1;
    case MOVE_DOWN: return -grid_side();
    case MOVE_LEFT: return 1;
    default: return 0;
  }
}

const arrow_key *arrow_of(int code) {
  for (const arrow_key &arrow : arrows) {
    if (arrow.code == code) return &arrow;
  }
  return nullptr;
}

// -1 unless the first unoccupied cell is an interior one: a board never set up has no neighbours to read.
int find_gap() {
  for (int cell = 0; cell < BOARD_CELLS; ++cell) {
    if (board.cells[cell].occupied == 0) return is_interior(cell) ? cell : -1;
  }
  return -1;
}

bool rest_around(int gap) {
  const int cells[] = {gap, gap - grid_side(), gap + 1, gap + grid_side(), gap - 1};
  for (int cell : cells) {
    const board_cell &c = board.cells[cell];
    if (!c.is_wall && (c.x != cell_left(cell) || c.y != cell_top(cell))) return false;
  }
  return true;
}

// One move as an arrow makes it: the tile beside the gap on the arrow's far side goes into the gap.
// False when that side is the wall; the codes around the gap are cleared either way. The game's
// clock starts with its first move.
bool slide_into_gap(int gap, int code) {
  const int source = gap + source_offset(code);
  for (const arrow_key &other : arrows) board.cells[gap + source_offset(other.code)].move_dir = MOVE_NONE;
  // A refused move still clears the codes around the gap, the wall's own included.
  if (board.cells[source].is_wall) return false;
  board.cells[source].move_dir = code;
  std::swap(board.cells[gap].tile, board.cells[source].tile);
  board.cells[gap].occupied = 1;
  board.cells[source].occupied = 0;
  board.moving_cell = source;
  if (!board.clock_running) {
    board.clock_running = 1;
    board.started_at = GetActiveMilliseconds();
  }
  return true;
}

// A move the player counts: it can be taken back.
bool make_move(int gap, int code) {
  if (!slide_into_gap(gap, code)) return false;
  board.history.push_back(code);
  return true;
}

// How far a gliding tile still is from home after `step` of the glide's passes: easing out, the
// distance left falls with the square of the time left, so the tile starts fast and settles gently.
int glide_distance_left(int step, int distance) {
  const int left = GLIDE_PASSES - step;
  return (distance * left * left + GLIDE_PASSES * GLIDE_PASSES / 2) / (GLIDE_PASSES * GLIDE_PASSES);
}

// How far back along a way of `travelled` pixels (negative: left or up) a gliding tile is drawn now.
int glide_offset(int travelled) {
  const int left = glide_distance_left(board.glide_step, std::abs(travelled));
  return travelled < 0 ? -left : left;
}

// The tiles of the running glide stand in the cells beyond moving_cell along its move_dir (the
// cells they moved into, each one cell on); each is drawn back towards where it came from.
void place_gliding_tiles() {
  const int from = board.moving_cell;
  const int code = from >= 0 && from < BOARD_CELLS ? board.cells[from].move_dir : MOVE_NONE;
  if (!arrow_of(code) || board.glide_tiles < 1 || board.glide_tiles > board_side() - 1) {
    finish_glide();
    return;
  }
  const int step = -source_offset(code);  // the way the tiles travel, in cells
  for (int k = 1; k <= board.glide_tiles; ++k) {
    const int cell = from + k * step;
    if (!is_interior(cell)) {
      finish_glide();
      return;
    }
    // Cells of one row or column may differ by a pixel: each tile glides the length of its own way.
    const int came_from = cell - step;
    board.cells[cell].x = cell_left(cell) - glide_offset(cell_left(cell) - cell_left(came_from));
    board.cells[cell].y = cell_top(cell) - glide_offset(cell_top(cell) - cell_top(came_from));
  }
}

// The first of a glide's passes is shown in the pass of the move itself. With less motion asked
// for, the tiles are at home at once.
void start_glide(int tiles) {
  if (choices.reduce_motion) {
    finish_glide();
    return;
  }
  board.glide_step = 1;
  board.glide_tiles = tiles;
  place_gliding_tiles();
}

void advance_glide() {
  if (board.glide_step == 0) return;
  if (++board.glide_step >= GLIDE_PASSES) {
    finish_glide();
  } else {
    place_gliding_tiles();
  }
}

// The column (or row) of an interior cell under screen coordinate `at`, -1 off the board.
int part_at(int at, int length) {
  if (at < 0 || at >= length) return -1;
  int k = at * board_side() / length;
  while (k + 1 < board_side() && cut_edge(length, k + 1) <= at) ++k;
  while (k > 0 && cut_edge(length, k) > at) --k;
  return k;
}

// A click on a tile in the gap's row or column slides it and every tile between it and the gap
// one cell towards the gap: as many moves, nearest the gap first, each as its arrow would make it.
// A click anywhere else does nothing. True when tiles moved.
bool slide_clicked_line(int x, int y) {
  const int column = part_at(x, 640), row = part_at(y, 480);
  if (column < 0 || row < 0) return false;
  const int clicked = interior_cell(board_side() * row + column);
  int gap = find_gap();
  if (gap < 0 || clicked == gap) return false;
  const int row_apart = clicked / grid_side() - gap / grid_side();
  const int column_apart = clicked % grid_side() - gap % grid_side();
  if (row_apart != 0 && column_apart != 0) return false;
  const int code = row_apart > 0 ? MOVE_UP : row_apart < 0 ? MOVE_DOWN : column_apart > 0 ? MOVE_LEFT : MOVE_RIGHT;
  const int tiles = row_apart != 0 ? std::abs(row_apart) : std::abs(column_apart);
  finish_glide();
  for (int k = 0; k < tiles; ++k) {
    make_move(gap, code);
    gap += source_offset(code);
  }
  start_glide(tiles);
  return true;
}

// Backspace: the last move made again the other way, no longer counted.
bool take_back_move(int gap) {
  if (board.history.empty()) return false;
  const int code = arrow_of(board.history.back())->opposite;
  finish_glide();
  if (!slide_into_gap(gap, code)) return false;
  board.history.pop_back();
  start_glide(1);
  return true;
}

// S: the next move of a solution of the board as it stands.
bool step_towards_solution(int gap) {
  std::vector<int> tiles(static_cast<std::size_t>(board_side() * board_side()));
  for (int n = 0; n < board_side() * board_side(); ++n) tiles[static_cast<std::size_t>(n)] = board.cells[interior_cell(n)].tile;
  const int code = solution_step(tiles, board_side());
  if (!arrow_of(code)) return false;
  finish_glide();
  if (!make_move(gap, code)) return false;
  board.helped = 1;
  start_glide(1);
  return true;
}

}  // namespace

bool tiles_at_rest() {
  const int gap = find_gap();
  return gap < 0 || rest_around(gap);
}

void finish_glide() {
  for (int n = 0; n < board_side() * board_side(); ++n) {
    board.cells[interior_cell(n)].x = cell_left(interior_cell(n));
    board.cells[interior_cell(n)].y = cell_top(interior_cell(n));
  }
  board.glide_step = 0;
  board.glide_tiles = 0;
}

void update_moves() {
  int x = -1, y = -1;
  GetMousePosition(&x, &y);
  update_moves_at(x, y);
}

void update_moves_at(int board_x, int board_y) {
  const int gap = find_gap();
  if (gap < 0) return;
  bool acted = false;
  for (const arrow_key &arrow : arrows) {
    if (key_just_pressed(arrow.scan_code)) {
      // A press never waits for a glide: the glide ends at once and the press acts in this pass.
      finish_glide();
      // Moving the gap up is moving the tile above it down.
      if (make_move(gap, choices.arrows_move_gap ? arrow.opposite : arrow.code)) start_glide(1);
      acted = true;
      break;
    }
  }
  // Held, Backspace and S repeat as a held key repeats on the list.
  if (!acted && key_repeat_pulse(KEY_BACKSPACE)) acted = take_back_move(gap);
  if (!acted && key_repeat_pulse(KEY_S)) acted = step_towards_solution(gap);
  if (mouse_left_just_pressed()) acted = slide_clicked_line(board_x, board_y) || acted;
  if (!acted) advance_glide();
}
