// phone.h — the phone's layout: the game's screens laid out anew for a tall or small window and drawn at its own pixels, over the game's same records.
#pragma once

struct phone_record {
  // The layout may be chosen at all (a tool may hold a run to the classic screens).
  int enabled;
  int active;          // the phone's layout is on screen this pass
  int width, height;   // the window's pixels, which the frame takes while the layout is on
  double ratio;        // window pixels to a CSS pixel
};

extern phone_record phone;

// Every record of the phone's layout as a start has it, but whether it may be chosen at all.
void reset_phone_records();
// Each pass before any screen reads the pointer: follows the window's shape, switching the layout
// (and the frame's size) when it calls for the other one. True while the phone's layout is shown.
bool update_phone_layout();
// Each screen's pass in the phone's layout (the main loop's table holds them beside the classic ones).
void phone_title_pass();
void phone_pictures_pass();
void phone_shuffle_pass();
void phone_play_pass();
void phone_result_pass();
// The game's menu, large, over the phone's screens, and where its box and rows stand.
void draw_phone_menu();
struct menu_place;
menu_place phone_menu_place(int rows);

// The phone's screens, each an update and a draw over the game's records.
void update_phone_title();
void draw_phone_title();
void update_phone_pictures();
void draw_phone_pictures();
void update_phone_play();
void draw_phone_play();
void update_phone_result();
void draw_phone_result();
