// system.h — what the platform asks of the system it runs on, each system's own files (by suffix) behind these calls.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frame_parts.h"

namespace platform {

// What a browser's page does not allow: work on threads of its own (the page has one thread, and
// the work other systems hand to a thread is done on the spot, when it is asked for); the game
// ending itself (the page stays open until the player leaves it); and full screen without a press
// (the page's own button asks for it).
// SDL's own wait for an event cannot block in a page either: it looks every millisecond
// (`SDL_WAIT_LOOKS_EACH_MILLISECOND`), each look a round trip through the browser's loop.
// A page's sound device stays open once opened (`SOUND_RESTS`): one opened again later, away
// from a press, would stay silent under the browsers' autoplay rule, and it has no thread that a
// closed device would spare.
#ifdef __EMSCRIPTEN__
constexpr bool THREADS = false;
constexpr bool PROGRAM_CAN_END = false;
constexpr bool FULL_SCREEN_AT_START = false;
constexpr bool SDL_WAIT_LOOKS_EACH_MILLISECOND = true;
constexpr bool SOUND_RESTS = false;
#else
constexpr bool THREADS = true;
constexpr bool PROGRAM_CAN_END = true;
constexpr bool FULL_SCREEN_AT_START = true;
constexpr bool SDL_WAIT_LOOKS_EACH_MILLISECOND = false;
constexpr bool SOUND_RESTS = true;
#endif

// False, after saying why, when no display can be reached (SDL would silently fall back to an
// invisible window, and a game nobody sees is a hang).
bool display_available();

// The system's own form of the program's icon for an open window: resource_id names the icon
// group with its 16 x 16 and 32 x 32 images.
void set_window_icon(SDL_Window *window, int resource_id);

// Whether the system asks programs for less motion.
bool system_reduces_motion();

// The window's pixels per CSS pixel: the page's device pixel ratio in a browser, 1 on the desktop.
double window_pixel_ratio();
// In a page, full screen is the page's own (its bar's button, which keeps the canvas at the
// screen's pixels): true once it was asked for there. False where the window switches itself.
bool page_toggles_full_screen();
// Whether the page is in full screen: 1 or 0, and -1 where no page stands around the window.
int page_full_screen();
// Sends only the given parts of the window's surface to the screen, where SDL would send all of it
// (a page's canvas): true when done; false where SDL's own update is the one to use.
bool present_window_parts(SDL_Surface *screen, const frame_parts &parts);

// The page's clipboard and share sheet: true when the page took the text (or gave it); false
// where there is no page, and SDL's clipboard serves. Sharing answers 1 when the share sheet took
// the text and the page's address with `link` as its fragment, 0 when the page copied them, and
// -1 where there is no page.
bool page_copy_text(const std::string &text);
bool page_paste_text(std::string &text);
int page_share_text(const std::string &text, const std::string &link);
// The page's Share button, shown for `text` (hidden for an empty one).
void page_offer_share(const std::string &text, const std::string &link);

// The page's words for a screen reader: the canvas's label, and its live region's text. Nothing
// where there is no page.
void page_describe_screen(const std::string &text);
void page_announce(const std::string &text);
// Whether the page around the game has a screen reader's words to show (a desktop's window has none).
bool page_reads_words();

// Makes the folder the game's data is read from (./dat) the current folder where the system
// does not start the game there by itself.
void enter_program_folder();

// Libraries opened at their first use (SDL_LoadObject), by the system's own file names.
#ifdef _WIN32
constexpr const char *MIXER_LIBRARY = "SDL2_mixer.dll";
constexpr const char *HEIF_LIBRARY = "libheif.dll";
#else
constexpr const char *MIXER_LIBRARY = "libSDL2_mixer-2.0.so.0";
constexpr const char *HEIF_LIBRARY = "libheif.so.1";
#endif

#ifdef _WIN32
// UTF-8 to and from the UTF-16 of Windows' wide-character calls (system_win32.cpp).
std::wstring widen(const char *utf8);
std::string narrow(const wchar_t *wide);
#endif

// One function to look up in such a library: its name, and the pointer its address goes to.
struct library_function {
  template <typename F>
  library_function(const char *function_name, F &pointer)
      : name(function_name),
        slot(&pointer),
        store([](void *to, void *address) { *static_cast<F *>(to) = reinterpret_cast<F>(address); }) {}
  const char *name;
  void *slot;
  void (*store)(void *slot, void *address);
};

// Opens a library for the rest of the run and looks up every function in it, all or none: when the
// library or any function is missing, the library is closed again, no pointer is touched, `missing`
// says what was not found and the answer is nullptr (libraries.cpp).
void *open_library(const char *file, std::initializer_list<library_function> functions, std::string &missing);

// Large buffers allocated on one thread and freed on another go back to the system at once
// instead of staying in the allocating thread's arena, where the allocator keeps them.
void return_large_blocks_at_once();

// How the opening or reading of a file ended.
enum class read_outcome { read, missing, refused };

// A regular file open for reading, by each system's own calls. `missing` when there is no such
// file (or no such folder on its path); `refused` when the path names anything else (a FIFO, a
// device, a folder) or the file cannot be opened. The file may still be renamed over or removed
// while it is open.
class file_reader {
 public:
  explicit file_reader(const char *path);
  ~file_reader();
  file_reader(const file_reader &) = delete;
  file_reader &operator=(const file_reader &) = delete;
  read_outcome outcome() const { return outcome_; }
  unsigned long long size() const { return size_; }  // when opened: a hint, the file may grow
  long long read_some(unsigned char *at, std::size_t room);  // bytes read, 0 at the end, < 0 on an error

 private:
  std::intptr_t handle_ = -1;  // a descriptor or a HANDLE
  read_outcome outcome_ = read_outcome::refused;
  unsigned long long size_ = 0;
};

// A whole regular file read into memory, refused when it is larger than max_bytes (files.cpp).
read_outcome read_file(const char *path, std::size_t max_bytes, std::vector<unsigned char> &bytes);
// Media files: false for anything read_file does not read.
bool read_regular_file(const char *path, std::size_t max_bytes, std::vector<unsigned char> &bytes);
// Whether the path names a regular file (after links), without opening it.
bool is_regular_file(const char *path);
// Whether the path names a folder (after links).
bool is_folder(const char *path);
// What tells one version of a file from another without reading it (its identity, size and last
// write, after links); "" when there is no such file.
std::string file_stamp(const char *path);
// News of one folder from the system itself (inotify, a change notification, the browser's page),
// never by listing it again. `watch_folder` watches a folder in place of any watched before; false
// when it cannot be watched now (a folder missing, say). `take_folder_news` answers whether files
// came into it, left it or were written since the last take, and sets `lost` when the folder itself
// went away, which ends the watch. `folder_news_waiting` says whether the next take would answer
// true, without taking the news; `stop_watching_folders` ends the watch. `ring_on_folder_news`
// makes news of the watched folder wake a game waiting for events, as any event does (true), where
// the system can (false: the game must look for news now and then).
bool watch_folder(const char *path);
bool ring_on_folder_news();
bool take_folder_news(bool &lost);
bool folder_news_waiting();
void stop_watching_folders();

// A folder's whole path as the player would look for it, links followed even to a folder that is
// missing; "" where the player has no folders to look in (the browser).
std::string shown_folder_path(const char *path);

// Shows a folder (a path shown_folder_path gave) in the system's file manager; in the browser, the
// page offers its own way to add pictures. False when nothing could be opened.
bool show_folder(const std::string &folder);

// One running copy per caption: false when another copy holds it.
bool acquire_instance_lock(const char *caption);
void release_instance_lock();

// The player's language. The system's own locale name ("ja_JP"), for when none of LC_ALL,
// LC_MESSAGES and LANG is set: Windows' display language; "" where the environment is all there
// is (POSIX, whose locale is then C).
std::string system_locale_name();
// Makes gettext look up TEXT_DOMAIN's texts in `languages` (a LANGUAGE list) in the catalogues
// under `folder`; with `player_locale`, the messages locale is the player's own when it is
// installed. False, after saying why, when the texts must stay as written.
constexpr const char *TEXT_DOMAIN = "tilora";
bool start_translation(const std::string &languages, const std::string &folder, bool player_locale);

// The font files: the default face, and a face of exactly the given family ("" when there is
// none), each covering every character of the game's texts. An empty default means no usable
// face. The default face's lookup may be slow (fontconfig reads its configuration first) and runs
// on a thread of its own.
std::string default_face_file(const std::vector<std::string> &game_texts);
std::string face_file(const char *family, const std::vector<std::string> &game_texts);

#ifdef _WIN32
// UTF-8 to the UTF-16 of the wide-character calls, and back (system_win32.cpp).
std::wstring widen(const char *utf8);
std::string narrow(const wchar_t *wide);
#endif

// The player's data files (data_folder_posix.cpp, data_folder_win32.cpp). Paths are UTF-8; each
// call that fails says why in `error`.
#ifdef _WIN32
constexpr char PATH_SEPARATOR = '\\';
#else
constexpr char PATH_SEPARATOR = '/';
#endif
// The player's data folder where the system keeps it: TILORA_DATA_DIR when set, else the system's
// place for each player's application data. "" when it cannot be named, with why in `error`.
std::string player_data_folder(std::string &error);
// Makes a folder and any of its parents that are missing.
bool make_folder(const std::string &folder, std::string &error);
// A file that was not there before holding `contents`, flushed to disk; on any failure it is
// removed again. `taken` says that the failure was a file already there by that name.
bool write_new_file(const std::string &path, std::string_view contents, bool &taken, std::string &error);
// Tells the system a change to the data folder is complete. The browser then copies the folder
// into its lasting storage soon after; on other systems each change is already on disk.
void data_folder_changed();
// Renames a file. With `replace` over any file at `to`; without, `taken` says that `to` was there.
// Each system makes the rename itself durable (the folder flushed, or a rename written through).
bool rename_file(const std::string &from, const std::string &to, bool replace, bool &taken, std::string &error);
// Removes a file, durably; a file that is already gone is no failure.
bool remove_file(const std::string &path, std::string &error);
// This process's number, which keeps its temporary names apart from another run's.
unsigned long process_id();

}  // namespace platform
