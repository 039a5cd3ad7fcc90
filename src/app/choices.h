// choices.h — what the player chose this run beyond the classic game's own records: the tile numbers kept on, a board size picked.
#pragma once

struct choices_record {
  int tile_numbers;  // the numbers stay on every tile (chosen in the menu) instead of only while H is held
  int size_chosen;   // the player picked a board size this run: the list's preview names it at every size
  int moved;         // a tile was moved this run: the menu's hint has done its work
  int menu_opened;   // the menu was opened this run: its hint is not needed
};

extern choices_record choices;
