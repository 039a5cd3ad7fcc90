// page_bar_web.cpp — the game and the page's bar of buttons: the bar's Menu button opens the game's menu, and the menu's Add pictures and Full screen press the bar's buttons.
#include <emscripten.h>

#include <string>

#include "platform/platform.h"
#include "platform/system/system.h"

extern "C" {

// The page's Menu button: the game's own menu opens as F1 opens it, in the game's next pass.
EMSCRIPTEN_KEEPALIVE void tilora_open_menu() { PostKeyPress(KEY_F1); }

}  // extern "C"

namespace platform {

// There is no folder to show in the browser: the page's "Add pictures" button opens the browser's
// file chooser, which a page may do only while a press of the player's is recent; the menu's
// choice is that press.
// The page puts itself in full screen and sizes the canvas to the screen's pixels; SDL's own full
// screen would stretch a canvas of CSS pixels. A page may ask only while a press of the player's is
// recent: the menu's choice, or the key, is that press.
bool page_toggles_full_screen() {
  return EM_ASM_INT({
    const button = document.getElementById('fullscreen');
    if (!button) return 0;
    button.click();
    return 1;
  }) != 0;
}

int page_full_screen() { return EM_ASM_INT({ return document.fullscreenElement ? 1 : 0; }); }

bool show_folder(const std::string &) {
  return EM_ASM_INT({
    const button = document.getElementById('add-pictures');
    if (!button) return 0;
    button.click();
    return 1;
  }) != 0;
}

}  // namespace platform
