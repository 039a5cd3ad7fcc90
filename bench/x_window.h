/* x_window.h — what the bench's X tools share: a monotonic clock in milliseconds and the game's window found by its name. */
#ifndef TILORA_BENCH_X_WINDOW_H
#define TILORA_BENCH_X_WINDOW_H

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <string.h>
#include <time.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static Window find_named(Display *display, Window window, const char *name) {
  char *window_name = NULL;
  if (XFetchName(display, window, &window_name) && window_name) {
    const int match = strcmp(window_name, name) == 0;
    XFree(window_name);
    if (match) return window;
  }
  Window root, parent, *children = NULL;
  unsigned int count = 0;
  Window found = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count && !found; ++i) found = find_named(display, children[i], name);
    if (children) XFree(children);
  }
  return found;
}

#endif
