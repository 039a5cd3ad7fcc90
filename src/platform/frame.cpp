// frame.cpp — the frame being built, kept as a list of drawing commands and painted only when needed.
//
// The game redraws its whole screen in every pass, yet most passes draw exactly what the last
// one showed. Painting 640 x 480 pixels and comparing them with the shown frame costs more
// memory traffic than everything else in an idle pass, so drawing calls only note what they
// would draw; presenting compares that short list with the list behind the frame on screen and
// paints and uploads only when the two differ. Tests that read the back buffer get it painted
// on demand, pixel for pixel what the window would show.
//
// A frame that changed usually changed in one small part (a tile gliding between two cells), and
// clearing and painting all 640 x 480 pixels again costs most of such a pass. The back buffer
// remembers the commands it was painted with, and only the part where the new commands differ from
// those is cleared and painted again, clipped to that part.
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

  std::vector<platform::draw_command> held;  // the commands the back buffer was last painted with
  std::vector<SDL_Rect> held_places;         // where each of them painted
  bool held_valid = false;
  std::vector<SDL_Rect> places;  // the new commands' places while painting; its storage is reused
};

frame_state frame;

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

bool frame_differs_from_shown() {
  if (!frame.shown_valid || frame.shown.size() != frame.used) return true;
  for (std::size_t i = 0; i < frame.used; ++i) {
    if (!(frame.commands[i] == frame.shown[i])) return true;
  }
  return false;
}

namespace {

SDL_Rect whole_screen() { return {0, 0, frame_width(), frame_height()}; }

// Where a command paints now, within the rectangle it is given; nothing for an image whose pixels
// are not there.
SDL_Rect place_of(const draw_command &command) {
  switch (command.kind) {
    case command_kind::image: {
      const SDL_Surface *image = image_surface(command.handle);
      return image ? SDL_Rect{command.x1, command.y1, image->w, image->h} : SDL_Rect{0, 0, 0, 0};
    }
    case command_kind::stretched_image:
    case command_kind::box:
      return {std::min(command.x1, command.x2), std::min(command.y1, command.y2), std::abs(command.x2 - command.x1),
              std::abs(command.y2 - command.y1)};
    case command_kind::line:
      return {std::min(command.x1, command.x2), std::min(command.y1, command.y2), std::abs(command.x2 - command.x1) + 1,
              std::abs(command.y2 - command.y1) + 1};
    case command_kind::text: return text_place(command);
  }
  return {0, 0, 0, 0};
}

// Paints a command and says where it painted; a text's place comes from its painting, which has
// looked its rendering up already.
SDL_Rect paint(const draw_command &command) {
  switch (command.kind) {
    case command_kind::image: paint_image(command); break;
    case command_kind::stretched_image: paint_stretched_image(command); break;
    case command_kind::line: paint_line(command); break;
    case command_kind::box: paint_box(command); break;
    case command_kind::text: return paint_text(command);
  }
  return place_of(command);
}

frame_parts whole_parts() {
  frame_parts parts;
  parts.add(whole_screen());
  return parts;
}

// All of the frame, each command's place recorded as it is painted.
void paint_whole(SDL_Surface *back) {
  SDL_FillRect(back, nullptr, 0);
  for (std::size_t i = 0; i < frame.used; ++i) frame.places[i] = paint(frame.commands[i]);
}

// Where painting the new commands can give other pixels than painting the held ones: the old and
// the new places of the commands that differ, position by position, and of those only one of the
// lists has. Outside them both lists paint the same commands in the same order. The old places are
// the ones recorded when they were painted, so an image whose pixels went since costs nothing; the
// new ones are recorded for the next time.
frame_parts differing_from_held() {
  frame_parts area;
  for (std::size_t i = 0; i < std::max(frame.held.size(), frame.used); ++i) {
    const bool old = i < frame.held.size(), current = i < frame.used;
    if (old && current && frame.held[i] == frame.commands[i]) {
      frame.places[i] = frame.held_places[i];
      continue;
    }
    if (old) area.add(frame.held_places[i]);
    if (current) area.add(frame.places[i] = place_of(frame.commands[i]));
  }
  area.clip(whole_screen());
  return area;
}

// The commands that reach into the area, clipped to it, over the area cleared.
void paint_part(SDL_Surface *back, const SDL_Rect &area) {
  if (area.w <= 0 || area.h <= 0) return;
  SDL_SetClipRect(back, &area);
  SDL_FillRect(back, &area, 0);
  for (std::size_t i = 0; i < frame.used; ++i) {
    if (SDL_HasIntersection(&frame.places[i], &area)) paint(frame.commands[i]);
  }
  SDL_SetClipRect(back, nullptr);
}

}  // namespace

frame_parts paint_frame() {
  SDL_Surface *back = back_buffer();
  if (frame.painted || !back) return {};
  frame.places.resize(frame.used);
  frame_parts area = whole_parts();
  if (frame.held_valid) {
    area = differing_from_held();
    for (int i = 0; i < area.count; ++i) paint_part(back, area.rects[i]);
  } else {
    paint_whole(back);
  }
  frame.held.assign(frame.commands.begin(), frame.commands.begin() + static_cast<std::ptrdiff_t>(frame.used));
  frame.held_places.swap(frame.places);
  frame.held_valid = true;
  frame.painted = true;
  return area;
}

// Sending a whole frame to the window costs more than painting it: only the parts where the frame
// can differ from the one shown are sent, found as for the painting but from the commands alone.
// The whole screen when there is no shown frame, or when a shown image's pixels are gone, since
// what it showed cannot be told.
frame_parts changed_parts() {
  if (!frame.shown_valid) return whole_parts();
  frame_parts area;
  for (std::size_t i = 0; i < std::max(frame.shown.size(), frame.used); ++i) {
    const draw_command *old = i < frame.shown.size() ? &frame.shown[i] : nullptr;
    const draw_command *current = i < frame.used ? &frame.commands[i] : nullptr;
    if (old && current && *old == *current) continue;
    if (old && old->kind == command_kind::image && !image_surface(old->handle)) return whole_parts();
    if (old) area.add(place_of(*old));
    if (current) area.add(place_of(*current));
  }
  area.clip(whole_screen());
  return area;
}

SDL_Rect changed_area() { return changed_parts().bounds(); }

void mark_frame_shown() {
  frame.shown.resize(frame.used);
  for (std::size_t i = 0; i < frame.used; ++i) frame.shown[i] = frame.commands[i];
  frame.shown_valid = true;
}

// Whatever made the shown frame unreliable (a picture's pixels taken in, the window's contents
// lost) makes the back buffer unreliable too: the next painting is whole.
void forget_shown_frame() {
  frame.shown_valid = false;
  frame.held_valid = false;
  frame.painted = false;
}

// A pass that waits on the timer (the title waits 100 ms after drawing) gets its new frame painted
// during the wait instead of after it, so it reaches the window that much sooner.
void paint_before_waiting() {
  if (frame_differs_from_shown()) paint_frame();
}

void reset_frame() { frame = frame_state{}; }

}  // namespace platform
