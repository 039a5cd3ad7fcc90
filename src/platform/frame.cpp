// frame.cpp — the frame being built, kept as a list of drawing commands and painted only when needed.
//
// The game redraws its whole screen in every pass, yet most passes draw exactly what the last
// one showed. Painting 640 x 480 pixels and comparing them with the shown frame costs more
// memory traffic than everything else in an idle pass, so drawing calls only note what they
// would draw; presenting compares that short list with the list behind the frame on screen and
// paints and uploads only when the two differ. Tests that read the back buffer get it painted
// on demand, pixel for pixel what the window would show.
#include <cstring>

#include "platform/pictures.h"
#include "platform/platform_internal.h"

namespace {

struct frame_state {
  std::vector<platform::draw_command> commands;  // slots beyond `used` keep their storage for reuse
  std::size_t used = 0;
  bool painted = false;  // the back buffer holds exactly these commands

  std::vector<platform::draw_command> shown;  // the commands behind the frame on screen
  bool shown_valid = false;
};

frame_state frame;

void paint(const platform::draw_command &command) {
  switch (command.kind) {
    case platform::command_kind::image: platform::paint_image(command); break;
    case platform::command_kind::stretched_image: platform::paint_stretched_image(command); break;
    case platform::command_kind::line: platform::paint_line(command); break;
    case platform::command_kind::text: platform::paint_text(command); break;
  }
}

}  // namespace

namespace platform {

void clear_frame() {
  // Pictures decoded since the last frame are taken in before anything is drawn, never during a frame.
  collect_decoded_pictures();
  frame.used = 0;
  frame.painted = false;
}

draw_command &add_command(command_kind kind) {
  if (frame.used == frame.commands.size()) frame.commands.emplace_back();
  draw_command &command = frame.commands[frame.used++];
  command.kind = kind;
  command.x1 = command.y1 = command.x2 = command.y2 = 0;
  command.handle = 0;
  command.flag = 0;
  command.color = 0;
  command.text.clear();
  frame.painted = false;
  return command;
}

void paint_frame() {
  SDL_Surface *back = back_buffer();
  if (frame.painted || !back) return;
  SDL_FillRect(back, nullptr, 0);
  for (std::size_t i = 0; i < frame.used; ++i) paint(frame.commands[i]);
  frame.painted = true;
}

bool frame_differs_from_shown() {
  if (!frame.shown_valid || frame.shown.size() != frame.used) return true;
  for (std::size_t i = 0; i < frame.used; ++i) {
    if (!(frame.commands[i] == frame.shown[i])) return true;
  }
  return false;
}

void mark_frame_shown() {
  frame.shown.resize(frame.used);
  for (std::size_t i = 0; i < frame.used; ++i) frame.shown[i] = frame.commands[i];
  frame.shown_valid = true;
}

void forget_shown_frame() { frame.shown_valid = false; }

// A pass that waits on the timer (the title waits 100 ms after drawing) gets its new frame painted
// during the wait instead of after it, so it reaches the window that much sooner.
void paint_before_waiting() {
  if (frame_differs_from_shown()) paint_frame();
}

void reset_frame() { frame = frame_state{}; }

}  // namespace platform
