// main.cpp — the program's entry: the whole game runs in run_game.
#include "app/app.h"
#include "platform/platform.h"

int main(int argc, char **argv) {
  SetProgramArguments(argc, argv);
  return run_game();
}
