// app.h — the whole program: its run, and every record put back for another run in the same process.
#pragma once

// The whole program: start-up, the frame loop, shut-down. Returns the exit code.
int run_game();

// Every record back to its state at program start, so that one process may run the game many times.
void reset_game_records();
