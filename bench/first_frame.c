/* first_frame.c — launches a program and times how long its window takes to show its first frame.
 *
 * Usage: first_frame GAME [RUNS] [X Y [NAME [RRGGBB]]]   (run from the folder the game should read
 * ./dat from, with DISPLAY set). The first frame is the first time the window named NAME (default
 * "Tilora") shows the colour RRGGBB at (X, Y), or any colour but black when none is given. The
 * game's start-up frame is black; its first frame with colour at (10, 10), the default, is the
 * title. Prints each run and the median in milliseconds; with TILORA_START_MARKS set (the game's
 * marks of its start, see bench/startup-split) also each launch's moment on the monotonic clock. */
#define _POSIX_C_SOURCE 200809L
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "x_window.h"

static int ignore_errors(Display *display, XErrorEvent *event) {
  (void)display;
  (void)event;
  return 0;
}

static int compare(const void *a, const void *b) {
  const double x = *(const double *)a, y = *(const double *)b;
  return x < y ? -1 : x > y;
}

int main(int argc, char **argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: first_frame GAME [RUNS] [X Y]\n");
    return 2;
  }
  const int runs = argc > 2 ? atoi(argv[2]) : 10;
  const int x = argc > 4 ? atoi(argv[3]) : 10, y = argc > 4 ? atoi(argv[4]) : 10;
  const char *name = argc > 5 ? argv[5] : "Tilora";
  const long wanted = argc > 6 ? strtol(argv[6], NULL, 16) : -1;
  Display *display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "first_frame: no display\n");
    return 1;
  }
  XSetErrorHandler(ignore_errors);
  double times[100];
  int done = 0;
  for (int run = 0; run < runs && run < 100; ++run) {
    const double start = now_ms();
    // On the game's own clock too, for bench/startup-split to read its marks against.
    if (getenv("TILORA_START_MARKS")) {
      printf("launch %d: %.3f\n", run + 1, start);
      fflush(stdout);
    }
    const pid_t game = fork();
    if (game == 0) {
      execl(argv[1], argv[1], (char *)NULL);
      _exit(127);
    }
    double seen = -1;
    while (seen < 0 && now_ms() - start < 10000) {
      const Window window = find_named(display, DefaultRootWindow(display), name);
      if (window) {
        XImage *image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image) {
          const unsigned long rgb = XGetPixel(image, 0, 0) & 0xFFFFFF;
          if (wanted < 0 ? rgb != 0 : rgb == (unsigned long)wanted) seen = now_ms() - start;
          XDestroyImage(image);
        }
      }
      if (seen < 0) nanosleep(&(struct timespec){0, 500000}, NULL);
    }
    // The game writes its marks once the title is up; a moment more lets it finish.
    if (seen >= 0 && getenv("TILORA_START_MARKS")) nanosleep(&(struct timespec){0, 300000000}, NULL);
    kill(game, SIGTERM);
    waitpid(game, NULL, 0);
    if (seen < 0) {
      fprintf(stderr, "first_frame: run %d showed no first frame within 10 s\n", run + 1);
      continue;
    }
    printf("run %d: %.1f ms\n", run + 1, seen);
    times[done++] = seen;
  }
  XCloseDisplay(display);
  if (!done) return 1;
  qsort(times, (size_t)done, sizeof times[0], compare);
  printf("median: %.1f ms over %d runs\n", times[done / 2], done);
  return 0;
}
