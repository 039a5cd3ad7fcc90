// idle_wait.cpp — when a pass could change nothing, the game waits for the next event instead of running the next pass.
//
// A still screen would otherwise cost 60 wake-ups a second for passes that draw the same frame
// again. The game reads no clock, so a pass changes something only through input, through work
// finishing in the background, or through its own state moving on (tiles gliding, say), which
// shows in the frame. So once the frame has stood still for a few passes with every key and button
// up, no press waiting and no background work going on, the next pass would draw the same frame
// from the same state: the platform sleeps until an event arrives instead. Whenever passes do run,
// they run exactly as before; a headless run never waits here.
#include <algorithm>

#include "platform/pictures/pictures.h"
#include "platform/platform_internal.h"
#include "platform/system/system.h"

namespace {

// Passes in a row that showed an unchanged frame before waiting: a screen that changes something
// only every other pass must never be taken for a still one.
constexpr int STILL_PASSES = 3;
// Even a still screen runs a pass this often, so nothing can stall for long.
constexpr int LONGEST_WAIT_MILLISECONDS = 500;
// With a joystick open, and always in a browser, SDL's own wait looks for events every millisecond;
// looking once a frame costs far less.
constexpr int LOOK_MILLISECONDS = 16;

struct idle_state {
  int still_passes = 0;
};

idle_state idle;

// The one place that knows what goes on without an event: add each kind of background work here.
bool work_pending() { return platform::sound_work_pending() || platform::pictures_pending() || platform::drops_pending(); }

// Whether the pass just presented may be followed by a wait.
bool pass_can_idle(bool frame_changed) {
  if (frame_changed || !platform::input_idle() || work_pending()) {
    idle.still_passes = 0;
    return false;
  }
  if (idle.still_passes < STILL_PASSES) ++idle.still_passes;
  return idle.still_passes >= STILL_PASSES;
}

}  // namespace

namespace platform {

void reset_idle() { idle = idle_state{}; }

void wait_for_event(int timeout_milliseconds) {
  if (!joysticks_present() && !platform::SDL_WAIT_LOOKS_EACH_MILLISECOND) {
    // A null event leaves the event where it is, for the next pass to handle.
    SDL_WaitEventTimeout(nullptr, timeout_milliseconds);
    return;
  }
  const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(timeout_milliseconds);
  for (;;) {
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    const Uint64 now = SDL_GetTicks64();
    if (now >= until) return;
    SDL_Delay(static_cast<Uint32>(std::min<Uint64>(LOOK_MILLISECONDS, until - now)));
  }
}

void wait_if_idle(bool frame_changed) {
  if (pass_can_idle(frame_changed)) wait_for_event(LONGEST_WAIT_MILLISECONDS);
}

}  // namespace platform
