// app.h — the application frame's records: screen state, key counters, picture catalogue, asset handles and the game's texts.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/texts.h"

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
// The right button's the same way.
extern int mouse_left_hold;
extern int mouse_right_hold;
// A press of the left button that was spent elsewhere (on the game's menu): the game reads the
// button as up until it is let go.
extern bool left_button_ignored;

void sample_keyboard();
bool key_just_pressed(int scan_code);
bool key_repeat_pulse(int scan_code);
bool mouse_left_down();          // a level: true in every pass the button is held
bool mouse_left_just_pressed();  // an edge: the first pass of a click
bool mouse_right_just_pressed();
void ignore_left_button_until_released();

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

// The whole program: start-up, the frame loop, shut-down. Returns the exit code.
int run_game();

// Every record back to its state at program start, so that one process may run the game many times.
void reset_game_records();
