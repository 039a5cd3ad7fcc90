// board.h — the 6 x 6 board: a wall ring around the 4 x 4 cells that hold the picture's tiles.
#pragma once

constexpr int BOARD_SIDE = 6;
constexpr int BOARD_CELLS = BOARD_SIDE * BOARD_SIDE;
constexpr int GAP_HOME = 7;  // the top-left interior cell

constexpr int INTERIOR_SIDE = 4;
constexpr int INTERIOR_CELLS = INTERIOR_SIDE * INTERIOR_SIDE;
constexpr int TILE_WIDTH = 160;
constexpr int TILE_HEIGHT = 120;

// Direction codes of move_dir; an arrow's code names the way its tile travels.
enum move_direction {
  MOVE_NONE = 0,
  MOVE_UP = 1,
  MOVE_RIGHT = 2,
  MOVE_DOWN = 3,
  MOVE_LEFT = 4,
};

// A move glides its tiles into place over this many passes (about 100 ms at 60 a second).
constexpr int GLIDE_PASSES = 6;

struct board_cell {
  int x;         // where the cell's tile is drawn
  int y;
  int move_dir;  // a move_direction: the way the last move from this cell went
  int tile;      // 0 to 15
  int is_wall;
  int occupied;  // 0 for the gap
};

struct board_record {
  board_cell cells[BOARD_CELLS];
  int moving_cell;  // the cell a tile last left
  // The running glide: how many of its passes have been shown (0 when every tile is at rest), and
  // how many tiles glide, in a line from moving_cell along its move_dir.
  int glide_step;
  int glide_tiles;
};

extern board_record board;

void setup_board();
void shuffle_board();
// Arrow presses and clicks on the tiles in the gap's line; a running glide takes its next step.
void update_moves();
// False while the gap or a cell next to it is drawn away from its home position: a glide is running.
bool tiles_at_rest();
// Ends the running glide at once, every drawing position back on its home.
void finish_glide();
void check_completion();
void draw_board_tiles();
void draw_board_grid();
// While H is held, every tile's home number in a badge at its top-left corner.
void draw_board_numbers();
