// selection_draw.cpp — drawing the selection screen: list panel, names, counter, preview and OK button.
#include "menus/menus.h"

void draw_selection() {}
void draw_clover_panel(int, int, int, int) {}
