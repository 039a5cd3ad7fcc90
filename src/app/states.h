// states.h — the screens of the main loop, by the state numbers the game was first written with, and the one that is on.
#pragma once

// Screen states of the main loop.
constexpr int STATE_STARTUP = 0;
constexpr int STATE_TITLE = 50;
constexpr int STATE_SELECTION = 100;
constexpr int STATE_SHUFFLE = 200;
constexpr int STATE_PLAY = 300;
constexpr int STATE_RESULT = 500;

extern int func_state;
