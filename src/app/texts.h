// texts.h — every fixed text the game draws, marked for translation.
#pragma once

// Every fixed text the game draws, as the game was first written (some in Japanese). Each is drawn
// through TranslateText, so the player sees it in their language; N_ marks it for xgettext
// (scripts/update-po). The platform is given them all before it starts, so that the face it picks
// covers each of their characters and those of their translations (numbers and file names are
// drawn besides).
#define N_(text) text
// TRANSLATORS: drawn at the top left, over a black screen, when the picture folder cannot be read.
constexpr const char *TEXT_SEARCH_FAILED = N_("検索失敗");
// TRANSLATORS: a developer's message, printed over the screen should the game reach a state it does
// not know; func_state is that state's name in the code.
constexpr const char *TEXT_UNKNOWN_STATE = N_("不明なfunc_state");
// TRANSLATORS: the title's prompt, drawn from x 190 to at most x 630.
constexpr const char *TEXT_TITLE_PROMPT = N_("- Push to Z_Key! or Mouse Click!! -");
// TRANSLATORS: the OK button's text, drawn from x 160 to at most x 290.
constexpr const char *TEXT_OK_BUTTON = N_("これでOK!");
// TRANSLATORS: drawn at 20 pixels in the result box, from x 210 to at most x 430.
constexpr const char *TEXT_CONGRATULATION = N_("congratulation!!");
// TRANSLATORS: drawn in the result box from x 230; it ends at x 440, 26 half-width characters on.
constexpr const char *TEXT_BACK_TO_LIST = N_("選択画面に戻ります。");
// TRANSLATORS: drawn in the result box from x 200; it ends at x 440, 30 half-width characters on.
constexpr const char *TEXT_RESULT_PROMPT = N_("Z_Key Push! or Mouse Click!!");
// TRANSLATORS: the strip's words; the count follows the moves 6 half-width characters on, the
// clock follows the time 5 on (a full-width character takes the room of two).
constexpr const char *TEXT_MOVES = N_("moves");
constexpr const char *TEXT_TIME = N_("time");
constexpr const char *TEXT_HELPED = N_("helped by S");
// TRANSLATORS: the bests: "best" heads the row above the strip on the result screen (the moves and
// the time follow at x 110 and x 260) and, under the list's preview, comes before the best moves
// and time; "new best!" is drawn from x 420 to at most x 630; "finished" comes before the count of
// games finished, from x 90 to at most x 180.
constexpr const char *TEXT_BEST = N_("best");
constexpr const char *TEXT_NEW_BEST = N_("new best!");
constexpr const char *TEXT_FINISHED = N_("finished");
// TRANSLATORS: in the preview's square, 180 pixels wide, in place of a chosen picture whose file
// is no picture the game can read; wrapped at spaces (a Japanese text anywhere).
constexpr const char *TEXT_UNREADABLE_PICTURE = N_("This picture cannot be read.");
// TRANSLATORS: on the list when it has no pictures, in the box left of it, 210 pixels wide,
// wrapped at spaces. The first line, then where to put pictures: on a computer, the folder's path
// follows the second text; in a browser's page the third stands in both their places.
constexpr const char *TEXT_NO_PICTURES = N_("No pictures yet.");
constexpr const char *TEXT_ADD_TO_FOLDER = N_("Copy pictures into this folder, or drop them on the window:");
constexpr const char *TEXT_ADD_IN_PAGE = N_("Add yours with the Add pictures button.");
// TRANSLATORS: the game's menu, drawn in a box 340 pixels wide: its heading, then one line an
// action, the key that does the same drawn at the line's right end (at most 26 half-width
// characters before it).
constexpr const char *TEXT_MENU = N_("Menu");
constexpr const char *TEXT_SOUND_OFF = N_("Sound off");
constexpr const char *TEXT_SOUND_ON = N_("Sound on");
constexpr const char *TEXT_FULL_SCREEN = N_("Full screen");
constexpr const char *TEXT_WINDOWED = N_("Back to a window");
constexpr const char *TEXT_KEYS = N_("Keys of this screen");
constexpr const char *TEXT_QUIT = N_("Quit");
constexpr const char *TEXT_TO_TITLE = N_("Back to the title");
constexpr const char *TEXT_BOARD_SIZE = N_("Board size");
constexpr const char *TEXT_STRIP = N_("Moves and time");
constexpr const char *TEXT_OPEN_FOLDER = N_("Open the picture folder");
constexpr const char *TEXT_ADD_PICTURES = N_("Add pictures");
constexpr const char *TEXT_UNDO = N_("Undo");
constexpr const char *TEXT_STEP = N_("A step towards the solution");
constexpr const char *TEXT_NEW_DEAL = N_("New deal");
constexpr const char *TEXT_NUMBERS = N_("Tile numbers");
// TRANSLATORS: a menu item, followed by ": on" or ": off": tiles move at once instead of gliding.
constexpr const char *TEXT_REDUCE_MOTION = N_("Reduce motion");
// TRANSLATORS: a menu item, "Arrows move: the tile" or "Arrows move: the gap": whether an arrow key
// slides a tile into the gap (the tile moves the arrow's way) or moves the gap the arrow's way.
constexpr const char *TEXT_ARROWS_MOVE = N_("Arrows move");
constexpr const char *TEXT_ARROWS_TILE = N_("the tile");
constexpr const char *TEXT_ARROWS_GAP = N_("the gap");
constexpr const char *TEXT_TO_LIST = N_("Back to the list");
// TRANSLATORS: a switch's state, drawn after its action in the menu.
constexpr const char *TEXT_ON = N_("on");
constexpr const char *TEXT_OFF = N_("off");
// TRANSLATORS: the keys of a screen, shown in the menu's box in place of its actions, one line
// each (at most 38 half-width characters), then how to go back.
constexpr const char *TEXT_KEYS_TITLE = N_("Z or a click: go on");
constexpr const char *TEXT_KEYS_LIST_CURSOR = N_("Up and Down: move the cursor");
constexpr const char *TEXT_KEYS_LIST_PAGE = N_("Left and Right: turn the page");
constexpr const char *TEXT_KEYS_LIST_CHOOSE = N_("Z or a click: choose, then play");
constexpr const char *TEXT_KEYS_LIST_BACK = N_("X: take the choice back");
constexpr const char *TEXT_KEYS_LIST_SIZE = N_("3 to 8: the board's size");
constexpr const char *TEXT_KEYS_PLAY_ARROWS = N_("Arrows: slide a tile into the gap");
constexpr const char *TEXT_KEYS_PLAY_CLICK = N_("A click or swipe on a tile: slide it");
constexpr const char *TEXT_KEYS_PLAY_HOLD_H = N_("Hold H: the tile numbers");
constexpr const char *TEXT_KEYS_RESULT = N_("Z or a click: the next message");
constexpr const char *TEXT_KEYS_MENU = N_("Right-click, Tab or F1: this menu");
constexpr const char *TEXT_KEYS_CLOSE = N_("Any key or a click: back");
// TRANSLATORS: over the foot of the board at the first deal of a run, until the first move; at
// most 60 half-width characters.
constexpr const char *TEXT_MENU_HINT = N_("Right-click or Tab for the menu");
// TRANSLATORS: the phone's screens: the title's prompt, and the buttons' words, each on a button a
// quarter of a narrow phone's width (keep them short).
constexpr const char *TEXT_PHONE_PROMPT = N_("Tap to start");
constexpr const char *TEXT_PHONE_PLAY = N_("Play");
constexpr const char *TEXT_PHONE_BACK = N_("Back");
constexpr const char *TEXT_PHONE_STEP = N_("Step");
constexpr const char *TEXT_PHONE_NEW_DEAL = N_("Deal");
constexpr const char *TEXT_PHONE_AGAIN = N_("Again");
constexpr const char *TEXT_PHONE_PICTURES = N_("Pictures");
// TRANSLATORS: the phone's button for today's puzzle, followed by its number ("Today #37").
constexpr const char *TEXT_PHONE_TODAY = N_("Today");
// TRANSLATORS: deals and their codes. A code reads like "4-K7QX2M9" and follows the first text in
// the one-line notice at the top of the screen.
constexpr const char *TEXT_CODE_COPIED = N_("Code copied:");
constexpr const char *TEXT_NOT_A_CODE = N_("That is not a deal code.");
constexpr const char *TEXT_CODE_WAITING = N_("Next game dealt from");
constexpr const char *TEXT_NO_PUZZLE_TODAY = N_("No puzzle today: check the clock's date.");
constexpr const char *TEXT_LINE_COPIED = N_("Result copied.");
// TRANSLATORS: the menu's rows for deals: today's puzzle, a code from the clipboard, the board's
// code copied, the result's line to send copied (or shared, in a browser that can).
constexpr const char *TEXT_TODAYS_PUZZLE = N_("Today's puzzle");
constexpr const char *TEXT_PLAY_CODE = N_("Play a code");
// TRANSLATORS: the same row while a code is typed into it; the code follows.
constexpr const char *TEXT_CODE_ENTRY = N_("Code:");
constexpr const char *TEXT_COPY_CODE = N_("Copy the deal's code");
constexpr const char *TEXT_SHARE_RESULT = N_("Share the result");
// TRANSLATORS: the line a player sends after today's puzzle: the puzzle's number, the board's size,
// the moves and the time (minutes:seconds). Keep every %.
constexpr const char *TEXT_SHARE_LINE = N_("Tilora #%d · %d×%d · %d moves · %s");
// TRANSLATORS: after the line on the game's screen: the days in a row today's puzzle was solved
// without S (the line sent shows a flame instead). Keep the %d.
constexpr const char *TEXT_STREAK = N_(" · streak %d");
// TRANSLATORS: the list's key for today's puzzle, in the menu's list of keys.
constexpr const char *TEXT_KEYS_LIST_TODAY = N_("D: today's puzzle   Ctrl+V: play a copied code");
constexpr const char *TEXT_KEYS_COPY_CODE = N_("Ctrl+C: copy the deal's code");
constexpr const char *GAME_TEXTS[] = {TEXT_SEARCH_FAILED, TEXT_UNKNOWN_STATE, TEXT_TITLE_PROMPT, TEXT_OK_BUTTON,
                                      TEXT_CONGRATULATION, TEXT_BACK_TO_LIST, TEXT_RESULT_PROMPT, TEXT_MOVES,
                                      TEXT_TIME, TEXT_HELPED, TEXT_BEST, TEXT_NEW_BEST, TEXT_FINISHED,
                                      TEXT_UNREADABLE_PICTURE, TEXT_NO_PICTURES, TEXT_ADD_TO_FOLDER, TEXT_ADD_IN_PAGE,
                                      TEXT_MENU, TEXT_SOUND_OFF, TEXT_SOUND_ON, TEXT_FULL_SCREEN, TEXT_WINDOWED,
                                      TEXT_KEYS, TEXT_QUIT, TEXT_TO_TITLE, TEXT_BOARD_SIZE, TEXT_STRIP,
                                      TEXT_OPEN_FOLDER, TEXT_ADD_PICTURES, TEXT_UNDO, TEXT_STEP, TEXT_NEW_DEAL,
                                      TEXT_NUMBERS, TEXT_REDUCE_MOTION, TEXT_ARROWS_MOVE, TEXT_ARROWS_TILE,
                                      TEXT_ARROWS_GAP, TEXT_TO_LIST, TEXT_ON, TEXT_OFF, TEXT_KEYS_TITLE,
                                      TEXT_KEYS_LIST_CURSOR, TEXT_KEYS_LIST_PAGE, TEXT_KEYS_LIST_CHOOSE,
                                      TEXT_KEYS_LIST_BACK, TEXT_KEYS_LIST_SIZE, TEXT_KEYS_PLAY_ARROWS,
                                      TEXT_KEYS_PLAY_CLICK, TEXT_KEYS_PLAY_HOLD_H, TEXT_KEYS_RESULT, TEXT_KEYS_MENU,
                                      TEXT_KEYS_CLOSE, TEXT_MENU_HINT, TEXT_PHONE_PROMPT, TEXT_PHONE_PLAY,
                                      TEXT_PHONE_BACK, TEXT_PHONE_STEP, TEXT_PHONE_NEW_DEAL, TEXT_PHONE_AGAIN,
                                      TEXT_PHONE_PICTURES, TEXT_CODE_COPIED, TEXT_NOT_A_CODE, TEXT_CODE_WAITING,
                                      TEXT_NO_PUZZLE_TODAY, TEXT_LINE_COPIED, TEXT_TODAYS_PUZZLE, TEXT_PLAY_CODE,
                                      TEXT_COPY_CODE, TEXT_SHARE_RESULT, TEXT_SHARE_LINE, TEXT_STREAK,
                                      TEXT_KEYS_LIST_TODAY, TEXT_KEYS_COPY_CODE, TEXT_PHONE_TODAY,
                                      TEXT_CODE_ENTRY};

// The words a screen reader says (in a browser's page: the canvas's label and the page's live
// region). They are said, never drawn, so no face need cover them: they stay out of GAME_TEXTS.
// TRANSLATORS: a screen reader's words for the title screen.
constexpr const char *TEXT_SAY_TITLE = N_("Title");
// TRANSLATORS: a screen reader's words for the list: its page, the count of pages, the name of the
// picture under the cursor. Keep the %d, %d, %s in this order.
constexpr const char *TEXT_SAY_LIST = N_("Pictures, page %d of %d, cursor on %s");
// TRANSLATORS: a screen reader's words for a list without pictures.
constexpr const char *TEXT_SAY_NO_PICTURES = N_("Pictures: none yet");
// TRANSLATORS: a screen reader's words for a picture chosen on the list: its name, then the size of
// the board it will deal ("4 × 4"); the best follows when there is one. Keep %s, %d, %d in order.
constexpr const char *TEXT_SAY_CHOSEN = N_("%s chosen, %d × %d");
constexpr const char *TEXT_SAY_BEST = N_("best %d moves");
// TRANSLATORS: a screen reader's words for a game: the picture's name and the board's size, then
// the moves and the time ("12 moves, 0:42").
constexpr const char *TEXT_SAY_PLAYING = N_("Playing %s, %d × %d");
constexpr const char *TEXT_SAY_FIGURES = N_("%d moves, %s");
// TRANSLATORS: where the gap is, counted from the top left, and the tiles beside it by number, a
// list of the four texts after it ("3 above, 5 left").
constexpr const char *TEXT_SAY_GAP = N_("gap at row %d, column %d, next to %s");
constexpr const char *TEXT_SAY_ABOVE = N_("%d above");
constexpr const char *TEXT_SAY_BELOW = N_("%d below");
constexpr const char *TEXT_SAY_LEFT = N_("%d left");
constexpr const char *TEXT_SAY_RIGHT = N_("%d right");
// TRANSLATORS: the board's tiles row by row ("1 2 3 / 4 gap 6 / 7 5 8"), "gap" standing for the gap.
constexpr const char *TEXT_SAY_ROWS = N_("rows: %s");
constexpr const char *TEXT_SAY_GAP_CELL = N_("gap");
// TRANSLATORS: a move said: the tile's number and the way it went, one of the four texts after it.
constexpr const char *TEXT_SAY_MOVED = N_("Tile %d moved %s");
constexpr const char *TEXT_SAY_UP = N_("up");
constexpr const char *TEXT_SAY_DOWN = N_("down");
constexpr const char *TEXT_SAY_TO_LEFT = N_("left");
constexpr const char *TEXT_SAY_TO_RIGHT = N_("right");
// TRANSLATORS: a fresh deal said, with the board's size; then the board's size alone, said when it
// is chosen on the list, after "Board size:".
constexpr const char *TEXT_SAY_NEW_DEAL = N_("New deal, %d × %d");
constexpr const char *TEXT_SAY_SIDE = N_("%d × %d");
// TRANSLATORS: said when the last move makes the picture whole; then the result screen's words,
// the moves and the time.
constexpr const char *TEXT_SAY_WHOLE = N_("The picture is whole!");
constexpr const char *TEXT_SAY_SOLVED = N_("Solved in %d moves, %s");
// TRANSLATORS: a screen reader's words for the game's menu: the row under its cursor, then which of
// how many rows it is.
constexpr const char *TEXT_SAY_MENU = N_("Menu, %s, %d of %d");
