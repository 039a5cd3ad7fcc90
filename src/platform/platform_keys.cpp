// platform_keys.cpp — the keys the platform answers itself: F11 and Alt+Enter switch full screen, M mutes the sound.
//
// The game reads none of them; they still reach its keyboard state like every other key.
#include "platform/platform_internal.h"
#include "platform/system/system.h"

namespace {

// Desktop full screen: the window covers the screen at the desktop's own resolution, and the
// frame is scaled into it as into any large window.
void toggle_full_screen() {
  SDL_Window *window = platform::main_window();
  if (!window || platform::page_toggles_full_screen()) return;
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  platform::forget_shown_frame();
}

}  // namespace

int ToggleFullScreen() {
  if (!platform::main_window()) return -1;
  toggle_full_screen();
  return 0;
}

namespace platform {

void platform_key(const SDL_KeyboardEvent &event) {
  if (event.type != SDL_KEYDOWN || event.repeat) return;
  const SDL_Scancode key = event.keysym.scancode;
  const bool alt = (event.keysym.mod & KMOD_ALT) != 0;
  if (key == SDL_SCANCODE_F11 || (alt && (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER))) {
    toggle_full_screen();
  } else if (key == SDL_SCANCODE_M) {
    toggle_mute();
  }
}

}  // namespace platform
