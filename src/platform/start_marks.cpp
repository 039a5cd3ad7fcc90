// start_marks.cpp — where the start goes: the moment each step of the start began, written out once the title is on screen.
//
// Only when TILORA_START_MARKS names a file; bench/startup-split reads it beside the moment it
// launched the game, so the marks are on the monotonic clock both read (CLOCK_MONOTONIC, which is
// what steady_clock is on Linux and Windows' QueryPerformanceCounter elsewhere). Off, a mark is one
// test of a flag, and the marks stop for good once written.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/platform_internal.h"

namespace {

struct mark {
  const char *step;
  double milliseconds;
};

struct marks_state {
  bool decided = false;
  bool on = false;
  const char *file = nullptr;
  const char *step = "";
  std::vector<mark> marks;
};

marks_state marks;

double now_milliseconds() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool marking() {
  if (!marks.decided) {
    marks.decided = true;
    marks.file = std::getenv("TILORA_START_MARKS");
    marks.on = marks.file && *marks.file;
    if (marks.on) marks.marks.reserve(256);
  }
  return marks.on;
}

}  // namespace

namespace platform {

const char *start_mark(const char *step) {
  if (!marking()) return "";
  const char *previous = marks.step;
  if (step != marks.step) marks.marks.push_back({step, now_milliseconds()});
  marks.step = step;
  return previous;
}

void end_start_marks() {
  if (!marking()) return;
  start_mark("end");
  marks.on = false;
  if (std::FILE *out = std::fopen(marks.file, "w")) {
    for (const mark &m : marks.marks) std::fprintf(out, "%.3f %s\n", m.milliseconds, m.step);
    std::fclose(out);
  }
  marks.marks = {};
}

}  // namespace platform
