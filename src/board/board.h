// board.h — the board: a wall ring around the N x N cells that hold the picture's tiles (4 x 4 unless the player picks another size).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Board sizes the player may pick; 4 is the classic board, and the one every game starts with.
constexpr int MIN_SIDE = 3;
constexpr int MAX_SIDE = 8;
constexpr int DEFAULT_SIDE = 4;

// The 4 x 4 board's grid: 6 x 6 cells with the ring. Other sizes lay their (N + 2) x (N + 2) grid
// out the same way, row by row from cell 0, so the 4 x 4 board's cells keep these numbers.
constexpr int BOARD_SIDE = 6;
constexpr int GAP_HOME = 7;  // the top-left interior cell of the 4 x 4 board
constexpr int INTERIOR_SIDE = 4;
constexpr int INTERIOR_CELLS = INTERIOR_SIDE * INTERIOR_SIDE;
constexpr int TILE_WIDTH = 160;  // of the 4 x 4 board; other sizes cut the 640 x 480 screen evenly
constexpr int TILE_HEIGHT = 120;

// Room for the largest grid; cells past the grid of the board's size are wall.
constexpr int BOARD_CELLS = (MAX_SIDE + 2) * (MAX_SIDE + 2);

// Direction codes of move_dir; an arrow's code names the way its tile travels.
enum move_direction {
  MOVE_NONE = 0,
  MOVE_UP = 1,
  MOVE_RIGHT = 2,
  MOVE_DOWN = 3,
  MOVE_LEFT = 4,
};

// Where a deal came from: the game's own draw, a code the player brought, or today's puzzle.
enum deal_source { DEAL_OWN = 0, DEAL_FROM_CODE = 1, DEAL_OF_THE_DAY = 2 };
// Today's puzzles are numbered from 1; this many runs past the year 9000.
constexpr int MAX_PUZZLE_DAY = 2'600'000;

// A move glides its tiles into place over this many passes (about 100 ms at 60 a second).
constexpr int GLIDE_PASSES = 6;

struct board_cell {
  int x;         // where the cell's tile is drawn
  int y;
  int move_dir;  // a move_direction: the way the last move from this cell went
  int tile;      // 0 to N * N - 1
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
  int side;                  // N: the board is N x N; 0 until set up
  std::vector<int> history;  // the codes of the moves since the deal, one a tile; their count is the moves made
  int helped;                // S made a move in this game
  // The deal's seed, for its code; -1 for a game saved before deals had codes. How it was dealt:
  // one of deal_source.
  long long deal_seed;
  int deal_source;
  int puzzle_day;  // today's puzzle's number, for a deal of the day
  // The clock runs from the first move, or from the moment a game left unfinished is taken up
  // again. started_at is the active clock at its start less the time the game had already run,
  // so it is below zero when a game older than this run's clock is resumed.
  int clock_running;
  long long started_at;
  long long finished_in;     // milliseconds from the first move to the completing one; -1 until then
};

extern board_record board;

// The grid's geometry for the board's size.
int board_side();                // N; 4 for a board not set up
int grid_side();                 // N + 2
int interior_cell(int number);   // the cell of interior number 0 .. N * N - 1, row by row
bool is_interior(int cell);
int cell_left(int cell);            // where an interior cell's tile is drawn at rest
int cell_top(int cell);
// Where the k-th of N even parts of a side of `length` pixels starts (k = N: the far edge).
int cut_edge(int length, int k);

void setup_board();
// Lays the board out solved at N x N (3 to 8), the gap in its top-left cell.
void lay_out_board(int side);
// Lays the board out at N x N holding `tiles` in reading order (0 the gap, anywhere), unmoved and
// with no clock running: a game taken up again.
void lay_out_dealt_board(int side, const std::vector<int> &tiles);
void shuffle_board();
// Deals the board from a seed at N x N, as shuffle_board does from a seed it draws.
void deal_board(int side, std::uint32_t seed, int source);
// N during play: the game so far is dropped for a fresh deal at the same size.
void deal_again();
// Arrow presses, undo, the solution's step and clicks on the tiles in the gap's line; a running
// glide takes its next step. The pointer is where the classic screen draws the board, or, for a
// board drawn elsewhere, given in the classic board's 640 x 480 pixels.
void update_moves();
void update_moves_at(int board_x, int board_y);
// False while the gap or a cell next to it is drawn away from its home position: a glide is running.
bool tiles_at_rest();
// Ends the running glide at once, every drawing position back on its home.
void finish_glide();
void check_completion();
// The game's time so far: from the first move to now, or to the completing move once it is made.
long long play_milliseconds();
void draw_board_tiles();
void draw_board_grid();
// While H is held (or kept on from the menu), every tile's home number in a badge at its top-left corner.
void draw_board_numbers();
void update_board_strip();  // I switches the strip on and off
// While switched on (I): the moves and the time over the foot of the screen, and on the result
// screen whether S helped.
void draw_board_strip();
// A time as the strip shows it, minutes:seconds.
std::string clock_text(long long milliseconds);
