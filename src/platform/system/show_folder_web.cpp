// show_folder_web.cpp — in the browser there is no folder to show: the page's own way to add pictures is offered instead.
#include <emscripten.h>

#include <string>

#include "platform/system/system.h"

namespace platform {

// The page's "Add pictures" button opens the browser's file chooser, which a page may do only
// while a press of the player's is recent; the menu's choice is that press.
bool show_folder(const std::string &) {
  return EM_ASM_INT({
    const button = document.getElementById('add-pictures');
    if (!button) return 0;
    button.click();
    return 1;
  }) != 0;
}

}  // namespace platform
