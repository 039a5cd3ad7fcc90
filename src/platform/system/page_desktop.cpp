// page_desktop.cpp — on Linux and Windows no page stands around the window: one window pixel to a CSS pixel, full screen is the window's own, the clipboard is SDL's, and no screen reader is told anything.
#include "platform/system/system.h"

namespace platform {

double window_pixel_ratio() { return 1.0; }

bool page_toggles_full_screen() { return false; }

int page_full_screen() { return -1; }

// SDL sends only the rectangles it is given to a desktop's window.
bool present_window_parts(SDL_Surface *, const frame_parts &) { return false; }

bool page_copy_text(const std::string &) { return false; }
bool page_paste_text(std::string &) { return false; }
int page_share_text(const std::string &, const std::string &) { return -1; }
void page_offer_share(const std::string &, const std::string &) {}

void page_describe_screen(const std::string &) {}
void page_announce(const std::string &) {}
bool page_reads_words() { return false; }

}  // namespace platform
