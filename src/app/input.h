// input.h — the keys and buttons as the game reads them: passes held, a press's first pass, a held key's repeat.
#pragma once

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
