// board.cpp — the board's cells and their geometry, the setup, the deal, the completion test and the game's time.
#include "board/board.h"

#include <utility>

#include "app/choices.h"
#include "app/states.h"
#include "board/deal.h"
#include "menus/menus.h"
#include "platform/platform.h"

board_record board;

namespace {

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

}  // namespace

int board_side() { return board.side >= MIN_SIDE && board.side <= MAX_SIDE ? board.side : DEFAULT_SIDE; }

int grid_side() { return board_side() + 2; }

int interior_cell(int number) {
  const int side = board_side();
  return (1 + number / side) * grid_side() + 1 + number % side;
}

bool is_interior(int cell) {
  const int grid = grid_side();
  const int row = cell / grid, column = cell % grid;
  return cell >= 0 && cell < grid * grid && row >= 1 && row <= grid - 2 && column >= 1 && column <= grid - 2;
}

int cut_edge(int length, int k) { return length * k / board_side(); }

int cell_left(int cell) { return cut_edge(SCREEN_WIDTH, cell % grid_side() - 1); }
int cell_top(int cell) { return cut_edge(SCREEN_HEIGHT, cell / grid_side() - 1); }

void setup_board() { lay_out_board(DEFAULT_SIDE); }

void lay_out_board(int side) {
  board = board_record{};
  board.side = side >= MIN_SIDE && side <= MAX_SIDE ? side : DEFAULT_SIDE;
  for (int cell = 0; cell < BOARD_CELLS; ++cell) {
    board.cells[cell].is_wall = 1;
    board.cells[cell].occupied = 1;
  }
  const int cells = board.side * board.side;
  for (int n = 0; n < cells; ++n) {
    const int index = interior_cell(n);
    board_cell &cell = board.cells[index];
    cell.x = cell_left(index);
    cell.y = cell_top(index);
    cell.is_wall = 0;
    cell.occupied = n == 0 ? 0 : 1;
    cell.tile = n;
  }
  board.moving_cell = interior_cell(0);
  board.clock_running = 0;
  board.started_at = 0;
  board.finished_in = -1;
}

void lay_out_dealt_board(int side, const std::vector<int> &tiles) {
  lay_out_board(side);
  const int cells = board_side() * board_side();
  if (tiles.size() != static_cast<std::size_t>(cells)) return;
  for (int n = 0; n < cells; ++n) {
    board_cell &cell = board.cells[interior_cell(n)];
    cell.tile = tiles[static_cast<std::size_t>(n)];
    cell.occupied = cell.tile != 0;
    if (cell.tile == 0) board.moving_cell = interior_cell(n);
  }
}

// The deal expects the board laid out solved, the gap at home: after moves it is elsewhere.
void deal_again() {
  lay_out_board(board_side());
  shuffle_board();
}

// A fresh deal of the board at its size from a seed of the platform's random numbers: the seed
// is the deal's code.
void shuffle_board() {
  const int side = choices.board_side >= MIN_SIDE && choices.board_side <= MAX_SIDE ? choices.board_side : board_side();
  int seed = RandomInt(static_cast<int>(DEAL_SEED_LIMIT - 1));
  if (seed < 0 || seed >= static_cast<int>(DEAL_SEED_LIMIT)) seed = 0;  // a draw out of range never makes a seed
  deal_board(side, static_cast<std::uint32_t>(seed), DEAL_OWN);
}

// The deal writes tiles only, over a board laid out solved: the gap is home already, and what the
// last game left in the cells (the ways tiles last went) stays.
void deal_board(int side, std::uint32_t seed, int source) {
  if (board.side != side) lay_out_board(side);
  const std::vector<int> tiles = deal_tiles(side, seed);
  for (std::size_t n = 0; n < tiles.size(); ++n) board.cells[interior_cell(static_cast<int>(n))].tile = tiles[n];
  board.history.clear();
  board.helped = 0;
  board.deal_seed = seed;
  board.deal_source = source;
  board.clock_running = 0;
  board.started_at = 0;
  board.finished_in = -1;
}

// The gap counts like any cell: holding tile 0, it is at home only in the top-left cell.
void check_completion() {
  const int cells = board_side() * board_side();
  int at_home = 0;
  for (int n = 0; n < cells; ++n) {
    if (board.cells[interior_cell(n)].tile == n) ++at_home;
  }
  if (at_home == cells) {
    // The result screen follows in the next pass and draws from the drawing positions: the
    // completing move shows its tile at home at once, as it did before moves glided.
    finish_glide();
    if (board.clock_running && board.finished_in < 0) board.finished_in = GetActiveMilliseconds() - board.started_at;
    func_state = STATE_RESULT;
  }
}

long long play_milliseconds() {
  if (board.finished_in >= 0) return board.finished_in;
  if (!board.clock_running) return 0;
  return GetActiveMilliseconds() - board.started_at;
}
