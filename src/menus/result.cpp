// result.cpp — the result screen: the finished picture, the congratulation and the notice.
#include "menus/menus.h"

void draw_result() {}
