// menu.cpp — the menu record the screens hand their state through.
#include "menus/menus.h"

menu_record menu;
