// app.h — the application frame's records: screen state, key counters, picture catalogue, asset handles and the game's texts.
#pragma once

#include <array>
#include <string>
#include <vector>

// Screen states of the main loop.
constexpr int STATE_STARTUP = 0;
constexpr int STATE_TITLE = 50;
constexpr int STATE_SELECTION = 100;
constexpr int STATE_SHUFFLE = 200;
constexpr int STATE_PLAY = 300;
constexpr int STATE_RESULT = 500;

extern int func_state;

// Consecutive passes each key (by scan code) has been seen down; 0 while up.
extern int key_hold[256];

// Consecutive passes the left mouse button has been seen down, counted with the keys; 0 while up.
extern int mouse_left_hold;

void sample_keyboard();
bool key_just_pressed(int scan_code);
bool key_repeat_pulse(int scan_code);
bool mouse_left_down();          // a level: true in every pass the button is held
bool mouse_left_just_pressed();  // an edge: the first pass of a click

// The player's pictures, one file each.
constexpr const char *PICTURE_FOLDER = "./dat/img/";

// The picture catalogue: entries 0 and 1 are "." and "..", pictures follow from entry 2.
// A picture's number is its catalogue index - 1, and also its group in picture_tiles.
constexpr int TILES_PER_PICTURE = 16;
constexpr int FIRST_CATALOGUE_INDEX = 2;

extern std::vector<std::string> picture_names;
extern int picture_count;  // index of the last catalogue entry; 0 when the folder could not be listed
// One group per picture number, as many as the catalogue has; group 0 is never filled.
extern std::vector<std::array<int, TILES_PER_PICTURE>> picture_tiles;

// Whether picture number `picture` has a group of tiles (it may still draw nothing).
inline bool picture_group_exists(int picture) {
  return picture >= 1 && picture < static_cast<int>(picture_tiles.size());
}

// The picture cut again for the other board sizes, made when first drawn: per picture number, per
// side (3 to 8, 4 unused), the tiles in reading order.
extern std::vector<std::vector<std::vector<int>>> picture_cuts;
// The image of tile `tile` of picture `picture` cut side x side (for 4, its group in picture_tiles);
// 0, which draws nothing, when there is no such tile.
int tile_image(int picture, int side, int tile);
// Each picture's hash, by catalogue index, found when first needed ("" until then).
extern std::vector<std::string> picture_hashes;

extern int img_back, img_clover1, img_clover2, img_clover3, img_btm, img_clover2_2, img_bg,
    img_logo, img_back_b, img_next;
extern int snd_kesiki, snd_pi01;

void scan_pictures();
void load_assets();
// When files came into or left the picture folder, or pictures dropped on the window were copied
// into it: the list made again in its order, each picture still there keeping its tiles;
// new_index_of[i] is the new index of the entry at old index i (-1 when it left), and
// first_dropped the index of a drop's first picture (-1 without a drop). False, with nothing
// changed, when there is no news or the folder cannot be read.
bool refresh_pictures(std::vector<int> &new_index_of, int &first_dropped);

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
constexpr const char *GAME_TEXTS[] = {TEXT_SEARCH_FAILED, TEXT_UNKNOWN_STATE, TEXT_TITLE_PROMPT, TEXT_OK_BUTTON,
                                      TEXT_CONGRATULATION, TEXT_BACK_TO_LIST, TEXT_RESULT_PROMPT, TEXT_MOVES,
                                      TEXT_TIME, TEXT_HELPED, TEXT_BEST, TEXT_NEW_BEST, TEXT_FINISHED,
                                      TEXT_UNREADABLE_PICTURE, TEXT_NO_PICTURES, TEXT_ADD_TO_FOLDER, TEXT_ADD_IN_PAGE};

// The whole program: start-up, the frame loop, shut-down. Returns the exit code.
int run_game();

// Every record back to its state at program start, so that one process may run the game many times.
void reset_game_records();
