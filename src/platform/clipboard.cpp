// clipboard.cpp — text copied to and taken from the system's clipboard, and shared where the system can: SDL's clipboard on the desktop, the page's in a browser, one of its own in a headless run.
#include <SDL.h>

#include <string>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/system/system.h"

namespace {

struct clipboard_record {
  std::string headless_text;  // a headless run's clipboard: tests read and set it
};

clipboard_record board_of_text;

}  // namespace

int CopyText(const char *text) {
  if (!text) return -1;
  if (platform::headless()) {
    board_of_text.headless_text = text;
    return 0;
  }
  if (platform::page_copy_text(text)) return 0;
  return SDL_SetClipboardText(text) == 0 ? 0 : -1;
}

int PasteText(std::string &text) {
  if (platform::headless()) {
    text = board_of_text.headless_text;
    return 0;
  }
  if (platform::page_paste_text(text)) return 0;
  char *held = SDL_GetClipboardText();
  if (!held) return -1;
  text = held;
  SDL_free(held);
  return 0;
}

int ShareText(const char *text, const char *link) {
  if (!text) return -1;
  if (!platform::headless()) {
    const int page = platform::page_share_text(text, link ? link : "");
    if (page >= 0) return page;
  }
  return CopyText(text);
}

void OfferShareText(const char *text, const char *link) {
  if (!platform::headless()) platform::page_offer_share(text ? text : "", link ? link : "");
}
