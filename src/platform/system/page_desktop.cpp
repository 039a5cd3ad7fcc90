// page_desktop.cpp — on Linux and Windows no page stands around the window: one window pixel to a CSS pixel, and full screen is the window's own.
#include "platform/system/system.h"

namespace platform {

double window_pixel_ratio() { return 1.0; }

bool page_toggles_full_screen() { return false; }

int page_full_screen() { return -1; }

// SDL sends only the rectangles it is given to a desktop's window.
bool present_window_parts(SDL_Surface *, const frame_parts &) { return false; }

}  // namespace platform
