// idle_wait.cpp — when a pass could change nothing, the game waits for the next event instead of running the next pass.
//
// A still screen would otherwise cost 60 wake-ups a second for passes that draw the same frame
// again. The game reads no clock, so a pass changes something only through input, through work
// finishing in the background, or through its own state moving on (tiles gliding, say), which
// shows in the frame. So once the frame has stood still for a few passes with every key and button
// up, no press waiting and no background work going on, the next pass would draw the same frame
// from the same state: the platform sleeps until an event arrives instead. Whenever passes do run,
// they run exactly as before; a headless run never waits here.
//
// What a still frame can still change by itself changes within a second or two: the sign of the
// sound switched, the strip's clock, a press held for the menu. So a wait ends after half a second
// at most until the frame has stood still for LONG_STILL_MILLISECONDS; from then on only an event
// ends it (on a screen that asks for news of the picture folder, that news is rung as an event
// where the system can; elsewhere, and while the folder is missing, the half-second stays), and a
// still, muted game does not wake at all.
#include <algorithm>
#include <cstdint>

#include "platform/pictures/pictures.h"
#include "platform/platform_internal.h"
#include "platform/system/system.h"

namespace {

// Passes in a row that showed an unchanged frame before waiting: a screen that changes something
// only every other pass must never be taken for a still one.
constexpr int STILL_PASSES = 3;
// Even a still screen runs a pass this often, so nothing can stall for long...
constexpr int LONGEST_WAIT_MILLISECONDS = 500;
// ...until it has stood still this long.
constexpr std::int64_t LONG_STILL_MILLISECONDS = 4000;
constexpr int NO_TIMEOUT = -1;
// With a joystick open, and always in a browser, SDL's own wait looks for events every millisecond;
// looking once a frame costs far less.
constexpr int LOOK_MILLISECONDS = 16;

struct idle_state {
  int still_passes = 0;
  std::int64_t still_since = 0;  // microseconds on the platform's clock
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
  if (idle.still_passes == 0) idle.still_since = platform::clock_microseconds();
  if (idle.still_passes < STILL_PASSES) ++idle.still_passes;
  return idle.still_passes >= STILL_PASSES;
}

bool still_for_long() {
  return platform::clock_microseconds() - idle.still_since >= LONG_STILL_MILLISECONDS * 1000;
}

}  // namespace

namespace platform {

void reset_idle() { idle = idle_state{}; }

void wait_for_event(int timeout_milliseconds) {
  if (!joysticks_present() && !platform::SDL_WAIT_LOOKS_EACH_MILLISECOND) {
    // A null event leaves the event where it is, for the next pass to handle; a negative timeout
    // waits for ever.
    SDL_WaitEventTimeout(nullptr, timeout_milliseconds);
    return;
  }
  const bool for_ever = timeout_milliseconds < 0;
  const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(std::max(timeout_milliseconds, 0));
  for (;;) {
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    const Uint64 now = SDL_GetTicks64();
    if (!for_ever && now >= until) return;
    SDL_Delay(static_cast<Uint32>(for_ever ? LOOK_MILLISECONDS : std::min<Uint64>(LOOK_MILLISECONDS, until - now)));
  }
}

void wait_if_idle(bool frame_changed) {
  if (!pass_can_idle(frame_changed)) return;
  rest_sound();
  wait_for_event(still_for_long() && (!picture_news_wanted() || picture_news_rings()) ? NO_TIMEOUT : LONGEST_WAIT_MILLISECONDS);
}

}  // namespace platform
