// system_web.cpp — the browser side of the system calls: the page's folders, its lasting storage, and what the page tells the game.
//
// The page (res/web/page.js) lays out the file system before the game starts: the shipped data
// under /game, the player's folder /player kept in the browser's IndexedDB, and the player's added
// pictures linked into the picture folder beside the shipped ones.
#include <emscripten.h>
#include <unistd.h>

#include <utility>

#include "platform/system/system.h"

namespace {

// Set by the page when it has added pictures to, or removed them from, the picture folder.
struct page_news {
  bool folder_changed = false;
};

page_news news;

}  // namespace

extern "C" {

// Called by the page's script.
EMSCRIPTEN_KEEPALIVE void tilora_folder_changed() { news.folder_changed = true; }

}  // extern "C"

namespace platform {

// The canvas is there from the start.
bool display_available() { return true; }

// The page's own icons stand for the game.
void set_window_icon(SDL_Window *, int) {}

void enter_program_folder() { chdir("/game"); }

// Another tab is another page of its own; both keep to the same storage, the later save winning.
bool acquire_instance_lock(const char *) { return true; }
void release_instance_lock() {}

// Memory freed goes back to the heap the page already holds.
void return_large_blocks_at_once() {}

// Copies to IndexedDB are asynchronous and are gathered by the page: many saves in a second
// make one copy.
void data_folder_changed() {
  EM_ASM({
    if (Module.persistPlayerFolder) Module.persistPlayerFolder();
  });
}

// The page's news is of its one picture folder, whichever run asks.
// The player's pictures live in the page's storage, added with its button: there is no folder to name.
std::string shown_folder_path(const char *) { return ""; }

bool watch_folder(const char *) { return true; }

bool take_folder_news(bool &lost) {
  lost = false;
  return std::exchange(news.folder_changed, false);
}

bool folder_news_waiting() { return news.folder_changed; }

void stop_watching_folders() {}

}  // namespace platform
