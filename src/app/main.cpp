// main.cpp — the program's entry: the whole game runs in run_game.
#include "app/app.h"

int main() { return run_game(); }
