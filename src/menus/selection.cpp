// selection.cpp — the picture list: cursor, paging, mouse areas, confirming and cancelling.
#include "menus/menus.h"

void reset_menu() {}
void update_selection() {}
