// stb_resize_win32.cpp — stb's resizer compiled into the Windows game, which has no libstb to link as Debian does.
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>
