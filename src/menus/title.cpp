// title.cpp — the title screen: its music, background columns, logo and prompt.
#include "menus/menus.h"

void update_title() {}
void draw_title() {}
