// platform_internal.h — what the platform's own files share: back buffer, frame commands, image table, sound, text, clock, input, window, idling.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frame_parts.h"

struct HeadlessOptions;
struct ScriptedInput;

namespace platform {

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

// The software back buffer, SDL_PIXELFORMAT_XRGB8888 (0x00RRGGBB), of the frame's size.
SDL_Surface *back_buffer();
void replace_back_buffer(SDL_Surface *back);  // frees the one before

// Row y of a surface of 32-bit pixels (the back buffer, an image, the window's surface).
inline std::uint32_t *pixel_row(SDL_Surface *surface, int y) {
  return reinterpret_cast<std::uint32_t *>(static_cast<unsigned char *>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch);
}
inline const std::uint32_t *pixel_row(const SDL_Surface *surface, int y) {
  return reinterpret_cast<const std::uint32_t *>(static_cast<const unsigned char *>(surface->pixels) +
                                                 std::ptrdiff_t(y) * surface->pitch);
}

// True in a headless test run (see platform_testing.h), and the options it was given (empty
// defaults otherwise).
bool headless();
const HeadlessOptions &headless_options();
// A headless pass's scripted input, taken in (headless.cpp): -1 when it closes the window; the
// time it says the window was away has passed on the clock and is given back to count as paused.
int scripted_messages(std::int64_t &away_microseconds);
void end_headless();  // at shut-down: the next start has a window unless told again

// The window (window.cpp); nullptr in a headless run.
SDL_Window *main_window();

// The frame being built is a list of drawing commands (frame.cpp); the back buffer is painted
// from it only when the frame must be shown or a test reads the pixels.
enum class command_kind : std::uint8_t { image, stretched_image, line, text, box };

struct draw_command {
  command_kind kind = command_kind::image;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // image: x1, y1; stretched image and box: the rectangle; line: its ends
  int handle = 0;                      // image handle, or text style (text.cpp)
  int flag = 0;                        // transparency for images
  std::uint32_t color = 0;             // 0x00RRGGBB, lines and text
  std::string text;
  bool operator==(const draw_command &) const = default;
};

void clear_frame();
draw_command &add_command(command_kind kind);
// Paints only the parts that differ from what the back buffer was last painted with, and says
// which parts those were (none when the back buffer already holds the frame).
frame_parts paint_frame();
bool frame_differs_from_shown();
// Where the frame differs from the shown one, at most; call before mark_frame_shown.
frame_parts changed_parts();
SDL_Rect changed_area();  // all of those parts in one rectangle
void mark_frame_shown();
void forget_shown_frame();  // the window lost its contents or an image changed: show and paint the next frame whole
void paint_before_waiting();
void reset_frame();

// Painting one command into the back buffer (draw.cpp, text.cpp).
void paint_image(const draw_command &command);
void paint_stretched_image(const draw_command &command);
void paint_line(const draw_command &command);
void paint_box(const draw_command &command);
SDL_Rect paint_text(const draw_command &command);   // says where it painted
SDL_Rect text_place(const draw_command &command);  // where paint_text would paint

// Images are SDL_PIXELFORMAT_ARGB8888 surfaces; nullptr for a handle that holds no image (image.cpp).
SDL_Surface *image_surface(int handle);  // waits for a screen image still being decoded
bool image_may_draw(int handle);         // holds an image, or one still being decoded
void release_images();
// Screen images put off to their first use (where there are no threads) decoded while `until` is far enough off.
void decode_images_before(std::chrono::steady_clock::time_point until);

// Sound lives between these two calls; open_sound never fails the start (it falls back to silence).
void open_sound();
void close_sound();
void update_sounds();        // once a pass: starts the plays of sounds that finished decoding
void finish_sound_work();    // waits until the device is open and every sound decoded
bool sound_work_pending();   // the device being opened or a sound being decoded
void toggle_mute();
// A still pass is about to wait: a muted or silent sound closes its device until it is wanted again.
void rest_sound();
bool sound_resting();  // the device closed at rest

// The player's language (language.cpp): chosen when the platform starts, before the text, from
// the system's settings or a headless run's options; forgotten when it shuts.
void open_language();
void close_language();

// The locale settings as POSIX reads them; empty means unset.
struct locale_settings {
  std::string language;  // LANGUAGE, the player's languages in order of preference
  std::string lc_all;
  std::string lc_messages;
  std::string lang;
};
// The languages to look the texts up in, as a gettext LANGUAGE list: empty for the texts as
// written (a C or POSIX locale, or none at all); a list that ends at the first Japanese entry;
// else the player's languages and then English.
std::string message_languages(const locale_settings &settings);

// Text: the face cache and the debug print's font.
bool open_text();
void close_text();
void draw_debug_lines();
void reset_debug_lines();

// The platform clock in microseconds (virtual in a headless run) and a wait on it (clock.cpp), and
// the random generator's seed (random.cpp).
std::int64_t clock_microseconds();
void wait_microseconds(std::int64_t microseconds);
void reset_clock();
void seed_random(std::uint32_t seed);

// Input: window.cpp hands every event and each pass's start to input.cpp.
void input_event(const SDL_Event &event);
void input_scripted(const ScriptedInput &input);
void input_begin_pass();  // fixes the mouse buttons a pass reads
void input_reset();
void input_pad_key(int code, bool down);  // a gamepad holds a key down or lets it go, latched as keys are
bool input_idle();  // no key or button down or pending, and the last read saw every key up

// The frame's size (frame_size.cpp): 640 x 480 for the classic screens, or the window's own
// pixels for screens laid out to fit it.
int frame_width();
int frame_height();
bool set_frame_size(int width, int height);  // false, the old size kept, when no buffer can be made
void window_size(int *width, int *height);  // in its own pixels, as last reported
double window_ratio();                      // its pixels to a CSS pixel

// The frame in a window of any size (window_scale.cpp).
constexpr int POINTER_OUTSIDE = -1;  // both coordinates of a pointer on the border around the frame
// The largest centred rectangle of the frame's shape: the whole window when the frame is as large.
SDL_Rect frame_rectangle(int window_width, int window_height);
void set_window_size(int width, int height);
bool window_to_frame(int x, int y, int *frame_x, int *frame_y);  // false on the border
void show_frame(SDL_Surface *back, SDL_Surface *screen);  // the back buffer scaled into the window, borders and all
// Only the window pixels that show the frame's `area`, on a window that already shows the rest;
// the window rectangle they fill.
SDL_Rect show_frame_area(SDL_Surface *back, SDL_Surface *screen, const SDL_Rect &area);
// The area filter (scale_filter.cpp): the window pixels, within the frame's place of that size, that
// read any pixel of the frame's `area`, and those pixels of the place made from the frame.
SDL_Rect scaled_area(const SDL_Surface *back, const SDL_Rect &area, int width, int height);
void scale_frame_part(const SDL_Surface *back, SDL_Surface *screen, const SDL_Rect &place, const SDL_Rect &part);

// The keys the platform keeps for itself: F11 and Alt+Enter (full screen) and M (mute).
void platform_key(const SDL_KeyboardEvent &event);

// Gamepads (gamepad.cpp), opened once the first frame is on screen.
void open_gamepads();
void close_gamepads();
void gamepad_event(const SDL_Event &event);
bool joysticks_present();  // any joystick is plugged in (SDL then polls inside its waits)

// Data file names (data_file_names.cpp). A temporary is "<name>.tmp-<process>-<count>", and a
// plain name (letters, digits, '-', '_', inner dots; nothing a system reads as a device) never holds
// the mark.
constexpr std::string_view TEMPORARY_MARK = ".tmp-";
bool plain_data_file_name(const char *name);
bool leftover_temporary(std::string_view file);  // "<name>.tmp-<digits>-<digits>"

// The player's data files (data_files.cpp). A headless run names its folder ("" for none), and
// the environment is not read again in this process; closing waits for every write and ends the
// writer's thread.
void use_data_folder(const std::string &folder);
void close_data_files();

// Files dropped on the window (dropped_files.cpp): window.cpp hands over each drop's files as they
// arrive; the game names the folder its pictures go into when it takes them.
void drop_begun();
void file_dropped(const char *path);
void drop_complete();
// Starts copying the drops waiting into `folder`; true with a finished drop's copies (maybe none).
bool take_dropped(const char *folder, std::vector<std::string> &copied);
bool drops_waiting();  // a drop for the game to take: one not yet copied, or one copied
bool drops_pending();  // copies queued or under way
void close_drops();    // finishes a copy under way and forgets every other drop

// News for a screen that lists the pictures (folder_news.cpp). A window in the background still
// shows that screen, so news wakes a paused game for a pass when its last pass asked for news.
bool picture_news_asked();    // since the last call
bool picture_news_wanted();   // the same, leaving it to be asked
bool picture_news_waiting();  // news of the folder or a drop the next pass would take
bool picture_news_rings();    // news of the watched folder wakes a game waiting for events
void close_folder_news();

// The screen reader's words (screen_words.cpp): a new headless run starts with nothing said.
void forget_screen_words();

// Waiting for events when a pass could change nothing (idle_wait.cpp).
void wait_if_idle(bool frame_changed);   // called after each present of a real window
void wait_for_event(int timeout_milliseconds);  // returns once an event is queued, leaving it queued
void reset_idle();

// Where the start goes (start_marks.cpp), when TILORA_START_MARKS names a file for it: from a mark
// on, the time is the named step's, until the next mark; the step before is returned, for a wait
// inside a step to give the time back. The marks are written once the title is on screen.
const char *start_mark(const char *step);
void end_start_marks();

}  // namespace platform
