// system_web.cpp — the browser side of the system calls: the page's folders, its lasting storage, and what the page tells the game.
//
// The page (res/web/page.js) lays out the file system before the game starts: the shipped data
// under /game, the player's folder /player kept in the browser's IndexedDB, and the player's added
// pictures linked into the picture folder beside the shipped ones. Pictures added while the game
// runs are handed to it as a drop on its window.
#include <SDL.h>
#include <emscripten.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "platform/platform_internal.h"
#include "platform/system/system.h"

namespace {

// Set by the page when it has added pictures to, or removed them from, the picture folder.
struct page_news {
  bool folder_changed = false;
};

page_news news;

// The game's one window, by its number, kept from the moment it opens.
Uint32 game_window = 0;

// The page's calls come while the game waits for its next event: an event of no meaning wakes it
// at once, where its idle wait would otherwise run on for up to half a second.
void wake_game() {
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
}

// The `index`th of the paths the page has put in Module.droppedPictures.
std::string dropped_picture(int index) {
  const int size = EM_ASM_INT({ return lengthBytesUTF8(Module.droppedPictures[$0]) + 1; }, index);
  std::string path(static_cast<std::size_t>(size), '\0');
  EM_ASM({ stringToUTF8(Module.droppedPictures[$0], $1, $2); }, index, path.data(), size);
  path.resize(static_cast<std::size_t>(size - 1));
  return path;
}

}  // namespace

extern "C" {

// Called by the page's script.
EMSCRIPTEN_KEEPALIVE void tilora_folder_changed() {
  news.folder_changed = true;
  wake_game();
}

// The page has stored `count` pictures the player added, named in Module.droppedPictures: they
// come to the game as one drop on its window, so that the list points at the first of them.
EMSCRIPTEN_KEEPALIVE void tilora_pictures_dropped(int count) {
  platform::drop_begun();
  for (int i = 0; i < count; ++i) platform::file_dropped(dropped_picture(i).c_str());
  platform::drop_complete();
  wake_game();
}

// The page has measured its canvas at `width` x `height` of the screen's pixels. SDL's window takes
// that size and sets the canvas to it; the game gets a window event, and draws its whole frame at it.
// A canvas set again at the window's own size is blank: the window is shown as uncovered.
EMSCRIPTEN_KEEPALIVE void tilora_canvas_sized(int width, int height) {
  SDL_Window *window = SDL_GetWindowFromID(game_window);
  if (!window || width <= 0 || height <= 0) return;
  int old_width = 0, old_height = 0;
  SDL_GetWindowSize(window, &old_width, &old_height);
  SDL_SetWindowSize(window, width, height);
  if (old_width == width && old_height == height) {
    SDL_Event uncovered{};
    uncovered.type = SDL_WINDOWEVENT;
    uncovered.window.event = SDL_WINDOWEVENT_EXPOSED;
    uncovered.window.windowID = game_window;
    SDL_PushEvent(&uncovered);
  }
}

}  // extern "C"

namespace platform {

// The canvas is there from the start.
bool display_available() { return true; }

// The page's own icons stand for the game. This is where the web side learns of the window that
// SDL has just sized to the canvas's CSS pixels: the page sizes it at once to the screen's pixels.
void set_window_icon(SDL_Window *window, int) {
  game_window = SDL_GetWindowID(window);
  EM_ASM({
    if (Module.fitCanvas) Module.fitCanvas();
  });
}

double window_pixel_ratio() {
  return EM_ASM_DOUBLE({ return Module.pixelRatio ? Module.pixelRatio() : 1; });
}

void enter_program_folder() { chdir("/game"); }

bool system_reduces_motion() {
  return EM_ASM_INT({ return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0; }) != 0;
}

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

// The page wakes the game with its news (wake_game).
bool ring_on_folder_news() { return true; }

bool take_folder_news(bool &lost) {
  lost = false;
  return std::exchange(news.folder_changed, false);
}

bool folder_news_waiting() { return news.folder_changed; }

void stop_watching_folders() {}

}  // namespace platform
