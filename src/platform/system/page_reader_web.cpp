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
// was saying. A text the same as the one there would be no change to it, so it comes with a
// no-break space after it, and the next such with none.
void page_announce(const std::string &text) {
  EM_ASM({
    const region = document.getElementById('spoken');
    const text = UTF8ToString($0);
    if (region) region.textContent = region.textContent === text ? text + String.fromCharCode(160) : text;
  }, text.c_str());
}

bool page_reads_words() { return true; }

}  // namespace platform
