// stb_resize_compiled.cpp — stb's resizer compiled into the game where there is no libstb to link as on Debian (Windows, the browser).
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>
