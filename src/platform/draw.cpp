// draw.cpp — colours, images at their own size or stretched, and lines, into the back buffer.
#include "platform/platform.h"
#include "platform/platform_internal.h"

int MakeColor(int red, int green, int blue) { return (red & 255) << 16 | (green & 255) << 8 | (blue & 255); }
int DrawImage(int, int, int, int) { return -1; }
int DrawStretchedImage(int, int, int, int, int, int) { return -1; }
int DrawLine(int, int, int, int, int, int) { return -1; }
