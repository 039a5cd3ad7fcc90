// frame.cpp — the frame being built, kept as a list of drawing commands and painted only when needed.
//
// The game redraws its whole screen in every pass, yet most passes draw exactly what the last
// one showed. Painting 640 x 480 pixels and comparing them with the shown frame costs more
// memory traffic than everything else in an idle pass, so drawing calls only note what they
// would draw; presenting compares that short list with the list behind the frame on screen and
// paints and uploads only when the two differ. Tests that read the back buffer get it painted
// on demand, pixel for pixel what the window would show.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/pictures/pictures.h"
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

namespace {

// Where a command paints, within the rectangle it is given; false for text, whose size is known only
// once it is rendered.
bool place_of(const draw_command &command, SDL_Rect &place) {
  switch (command.kind) {
    case command_kind::image: {
      const SDL_Surface *image = image_surface(command.handle);
      place = {command.x1, command.y1, image ? image->w : 0, image ? image->h : 0};
      return true;
    }
    case command_kind::stretched_image:
      place = {std::min(command.x1, command.x2), std::min(command.y1, command.y2), std::abs(command.x2 - command.x1),
               std::abs(command.y2 - command.y1)};
      return true;
    case command_kind::line:
      place = {std::min(command.x1, command.x2), std::min(command.y1, command.y2), std::abs(command.x2 - command.x1) + 1,
               std::abs(command.y2 - command.y1) + 1};
      return true;
    case command_kind::text: return false;
  }
  return false;
}

}  // namespace

// Sending a whole frame to the window costs more than painting it, and a frame that changed often
// changed in one small part only (a tile gliding between two cells): the part of the screen in
// which the frame can differ from the one shown is the union of the places of the commands that
// differ, before and after. The whole screen when there is no shown frame, when the number of
// commands changed, or when a differing command is text.
SDL_Rect changed_area() {
  const SDL_Rect whole{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  if (!frame.shown_valid || frame.shown.size() != frame.used) return whole;
  SDL_Rect area{0, 0, 0, 0};
  for (std::size_t i = 0; i < frame.used; ++i) {
    if (frame.commands[i] == frame.shown[i]) continue;
    for (const draw_command *command : {&frame.shown[i], &frame.commands[i]}) {
      SDL_Rect place;
      if (!place_of(*command, place)) return whole;
      SDL_UnionRect(&area, &place, &area);
    }
  }
  SDL_Rect on_screen{0, 0, 0, 0};
  SDL_IntersectRect(&area, &whole, &on_screen);
  return on_screen;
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
