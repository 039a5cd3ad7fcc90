// screen_flow.h — how the screens lead from one to the next, shared by every layout: what a screen's pass does beyond reading its own pointer and drawing.
#pragma once

// Pictures that came into or left the folder are listed while the title or the list is shown; a
// game under way keeps the list it started from.
void take_picture_folder_news();
// Where the game cannot end itself (a page in a browser), Escape leaves a game as ending would,
// kept to be resumed, and the title shows again with the menu as a start sets it.
void return_to_title();
// The chosen picture's game starts once asked (`asked`: Z, or a press on the layout's own start
// button), and once its picture is decoded: the wait lasts, pass by pass, until the choice is
// dropped. A picture that cannot be read starts no game at all.
void start_chosen_game(bool asked);
// A start asked for outside the list's own pass (a key the list does not read, the game's menu):
// the list's next pass makes it, so that the list wants the picture first, as for any start.
void ask_for_chosen_game();
// The pass between the list and the game: a game left unfinished taken up again, or a new deal.
void deal_or_resume();
// A game's pass: the strip's switch, N, the moves (the pointer in the classic board's pixels),
// and the game kept or, once complete, recorded.
void play_game(int board_x, int board_y);
// Each press on the result screen shows the next message; the third leads back to the list.
void step_result(bool pressed);
