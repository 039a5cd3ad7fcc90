// spoken_words.h — what a screen reader says of the game: the screen described, and each change said as it happens.
#pragma once

#include <string>
#include <vector>

// Once a pass, after the screen's own pass: the screen's description set, and what changed since
// the last pass (a move, an undo, a step, a fresh deal, another screen, the menu's cursor) announced.
void update_spoken_words();
// Nothing said yet: the next pass describes and announces its screen.
void reset_spoken_words();

// The board's tiles in reading order (0 the gap), as the words compare them pass by pass.
std::vector<int> board_in_reading_order();
// The words for the board: where the gap is, the tiles beside it, and the rows ("1 2 3 / 4 gap 6 /
// 7 5 8"), from the tiles in reading order on a side x side board.
std::string board_words(const std::vector<int> &tiles, int side);
