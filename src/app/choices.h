// choices.h — what the player chose beyond the classic game's own records: the board's size, the strip, the settings for players who need them (kept in settings.json), and what this run has already shown.
#pragma once

struct choices_record {
  int board_side;            // N of the N x N board the next game deals (3 to 8), chosen with the keys 3 to 8
  int show_strip;            // the strip of moves and time is shown during play and on the result screen
  int tile_numbers;          // the numbers stay on every tile instead of only while H is held
  int reduce_motion;         // tiles move at once, with no glide
  int reduce_motion_chosen;  // the player set reduce_motion; until then it follows the system's wish
  int arrows_move_gap;       // an arrow (a swipe, the pad's d-pad) moves the gap its way, not a tile
  int size_chosen;   // the player picked a board size this run: the list's preview names it at every size
  int moved;         // a tile was moved this run: the menu's hint has done its work
  int menu_opened;   // the menu was opened this run: its hint is not needed
};

extern choices_record choices;
