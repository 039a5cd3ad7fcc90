// board.cpp — the board's cells and their geometry, the setup, the deal, the completion test and the game's time.
#include "board/board.h"

#include <utility>

#include "app/app.h"
#include "board/solver.h"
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

// Every solvable arrangement comes out equally likely: each draw covers only the places not yet
// settled (drawing over all of them every time favours some orders), and since the gap ends in its
// home cell, a deal is solvable exactly when its permutation is even, at every size, so an odd one
// is made even by one exchange away from the gap. That exchange pairs the odd deals one to one
// with the even ones.
void shuffle_board() {
  if (board.side != menu.board_side && menu.board_side >= MIN_SIDE && menu.board_side <= MAX_SIDE) {
    lay_out_board(menu.board_side);
  }
  const int cells = board_side() * board_side();
  std::vector<int> deck(static_cast<std::size_t>(cells));
  for (int k = 0; k < cells; ++k) deck[static_cast<std::size_t>(k)] = k;
  for (int i = cells - 1; i >= 1; --i) {
    int r = RandomInt(i);
    if (r < 0 || r > i) r = i;  // a draw out of range must never reach outside the deck
    std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(r)]);
  }
  const int gap_home = interior_cell(0);
  for (int n = 0; n < cells; ++n) board.cells[interior_cell(n)].tile = deck[static_cast<std::size_t>(n)];
  for (int n = 0; n < cells; ++n) {
    if (deck[static_cast<std::size_t>(n)] == 0) std::swap(board.cells[interior_cell(n)].tile, board.cells[gap_home].tile);
  }
  std::vector<int> dealt(static_cast<std::size_t>(cells));
  for (int n = 0; n < cells; ++n) dealt[static_cast<std::size_t>(n)] = board.cells[interior_cell(n)].tile;
  if (!board_solvable(dealt, board_side())) {
    std::swap(board.cells[interior_cell(cells - 2)].tile, board.cells[interior_cell(cells - 1)].tile);
  }
  board.history.clear();
  board.helped = 0;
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
