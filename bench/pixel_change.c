/* pixel_change.c — runs a command (a key press sent to the game) and times until a pixel of the game's window changes.
 *
 * Usage: pixel_change X Y COMMAND   (with DISPLAY set; the window is the one named Tilora). The time
 * runs from just before COMMAND starts, so it includes the command's own start (xdotool, a few ms).
 * Prints the milliseconds, or fails after 20 s. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>

#include "x_window.h"

static unsigned long pixel_at(Display *display, Window window, int x, int y) {
  XImage *image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  const unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return p;
}

int main(int argc, char **argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: pixel_change X Y COMMAND\n");
    return 2;
  }
  const int x = atoi(argv[1]), y = atoi(argv[2]);
  Display *display = XOpenDisplay(NULL);
  if (!display) return 1;
  const Window window = find_named(display, DefaultRootWindow(display), "Tilora");
  if (!window) {
    fprintf(stderr, "pixel_change: no window named Tilora\n");
    return 1;
  }
  const unsigned long before = pixel_at(display, window, x, y);
  const double start = now_ms();
  if (system(argv[3]) != 0) return 1;
  while (now_ms() - start < 20000) {
    if (pixel_at(display, window, x, y) != before) {
      printf("%.1f\n", now_ms() - start);
      return 0;
    }
    nanosleep(&(struct timespec){0, 500000}, NULL);
  }
  fprintf(stderr, "pixel_change: the pixel did not change within 20 s\n");
  return 1;
}
