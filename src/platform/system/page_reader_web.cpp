// page_reader_web.cpp — the game's words in the page for a screen reader: the canvas's label, and the text of the page's polite live region.
#include <emscripten.h>

#include <string>

#include "platform/system/system.h"

namespace platform {

void page_describe_screen(const std::string &text) {
  EM_ASM({
    const canvas = document.getElementById('canvas');
    if (canvas) canvas.setAttribute('aria-label', UTF8ToString($0));
  }, text.c_str());
}

// The region's text is replaced whole: a screen reader says each new text once it has said what it
// was saying.
void page_announce(const std::string &text) {
  EM_ASM({
    const region = document.getElementById('spoken');
    if (region) region.textContent = UTF8ToString($0);
  }, text.c_str());
}

}  // namespace platform
