// pixel_ratio_desktop.cpp — the window's pixels per CSS pixel on Linux and Windows: one, no page standing between.
#include "platform/system/system.h"

namespace platform {

double window_pixel_ratio() { return 1.0; }

}  // namespace platform
