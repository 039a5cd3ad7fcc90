// window.cpp — the window and the platform side of the frame loop: start, messages, clear, present, shut-down.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"
#include "platform/system/system.h"

namespace {

constexpr std::int64_t FRAME_MICROSECONDS = 1000000 / 60;
// A paused game looks for events at least this often (it wakes at once for any event); more often
// while it shows the pictures' list, so that pictures coming or going show within a second.
constexpr int PAUSED_LOOK_MILLISECONDS = 1000;
constexpr int PAUSED_NEWS_LOOK_MILLISECONDS = 500;

struct window_state {
  std::string caption = "Tilora";
  int icon_id = 0;
  bool windowed = true;
  bool started = false;

  SDL_Window *window = nullptr;
  SDL_Surface *back = nullptr;

  // The game pauses while its window is not the active one, and it is not active until the
  // window system says so.
  bool focused = false;
  bool minimised = false;
  bool quit = false;

  // Frames that reached the window, and unchanged frames that did not need to.
  int uploads = 0;
  SDL_Surface *last_screen = nullptr;  // the window surface the last frame went to, and its size
  int last_width = 0, last_height = 0;
  int skips = 0;

  std::int64_t last_pass_end = 0;
  std::int64_t paused_microseconds = 0;  // all the time spent paused since the start

  int frames = 0;
};

window_state win;

void fail(const char *why) { std::fprintf(stderr, "tilora: %s\n", why); }

bool open_window() {
  if (!platform::display_available()) return false;
  // The back buffer goes to the window as plain pixels (X11 shared memory). SDL would otherwise
  // put an OpenGL renderer behind the window surface, and making that context costs a third of a
  // second at start-up on a software GL, for nothing a 2D game at 640 x 480 needs.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "tilora: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  const char *driver = SDL_GetCurrentVideoDriver();
  if (!driver || !std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) {
    // SDL says no more than that it fell back; naming the display tells the player where to look.
    const char *x11 = std::getenv("DISPLAY");
    if (x11 && *x11)
      std::fprintf(stderr, "tilora: cannot open a window: no answer from the display %s\n", x11);
    else
      fail("cannot open a window: no display");
    return false;
  }
  const bool full_screen = !win.windowed && platform::FULL_SCREEN_AT_START;
  const Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | (full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  win.window = SDL_CreateWindow(win.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT, flags);
  if (!win.window) {
    std::fprintf(stderr, "tilora: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  platform::set_window_icon(win.window, win.icon_id);
  if (!SDL_GetWindowSurface(win.window)) {
    std::fprintf(stderr, "tilora: cannot draw into the window: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

void close_window() {
  if (win.window) SDL_DestroyWindow(win.window);
  win.window = nullptr;
}

void handle_window_event(const SDL_WindowEvent &event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: win.quit = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: win.focused = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: win.focused = true; break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: win.minimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED: win.minimised = false; break;
    // The window's contents may have been lost: show the next frame even if it did not change.
    case SDL_WINDOWEVENT_EXPOSED: platform::forget_shown_frame(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      platform::set_window_size(event.data1, event.data2);
      platform::forget_shown_frame();
      break;
    default: break;
  }
}

// While the game is paused no frame is presented, so a window uncovered or resized meanwhile
// gets the last frame shown again.
void show_last_frame() {
  SDL_Surface *screen = SDL_GetWindowSurface(win.window);
  if (!screen || win.uploads == 0) return;
  platform::show_frame(win.back, screen);
  SDL_UpdateWindowSurface(win.window);
}

void handle_event(const SDL_Event &event) {
  if (event.type == SDL_QUIT) {
    win.quit = true;
  } else if (event.type == SDL_WINDOWEVENT) {
    handle_window_event(event.window);
  } else if (event.type >= SDL_CONTROLLERAXISMOTION && event.type <= SDL_CONTROLLERDEVICEREMOVED) {
    platform::gamepad_event(event);
  } else if (event.type >= SDL_DROPFILE && event.type <= SDL_DROPCOMPLETE) {
    if (event.type == SDL_DROPBEGIN) platform::drop_begun();
    if (event.type == SDL_DROPFILE) platform::file_dropped(event.drop.file);
    if (event.type == SDL_DROPCOMPLETE) platform::drop_complete();
    SDL_free(event.drop.file);
  } else {
    if (event.type == SDL_KEYDOWN) platform::platform_key(event.key);
    platform::input_event(event);
  }
}

bool window_active() { return win.focused && !win.minimised; }

// Paints and uploads the frame only when it differs from the one on screen; true when it did.
bool upload_if_changed() {
  if (!platform::frame_differs_from_shown()) {
    ++win.skips;
    return false;
  }
  const platform::frame_parts parts = platform::changed_parts();
  platform::mark_frame_shown();
  ++win.uploads;
  if (platform::headless()) return true;
  platform::paint_frame();
  // The window's surface is fetched again each time: SDL remakes it when the window changes, and a
  // new surface holds nothing of the frames before, so it gets the whole frame.
  SDL_Surface *screen = SDL_GetWindowSurface(win.window);
  if (!screen) return true;
  // A surface of another size, or one that holds nothing yet, gets the whole frame, borders and all,
  // and so does a whole frame drawn again (the window uncovered, say, borders lost with the rest).
  const SDL_Rect whole{0, 0, win.back->w, win.back->h};
  const bool same_surface = screen == win.last_screen && screen->w == win.last_width && screen->h == win.last_height;
  win.last_screen = screen;
  win.last_width = screen->w;
  win.last_height = screen->h;
  if (!same_surface || (parts.count == 1 && SDL_RectEquals(&parts.rects[0], &whole))) {
    platform::show_frame(win.back, screen);
    platform::frame_parts all;
    all.add(SDL_Rect{0, 0, screen->w, screen->h});
    if (!platform::present_window_parts(screen, all)) SDL_UpdateWindowSurface(win.window);
    return true;
  }
  platform::frame_parts sent;
  for (int i = 0; i < parts.count; ++i) sent.add(platform::show_frame_area(win.back, screen, parts.rects[i]));
  if (sent.count > 0 && !platform::present_window_parts(screen, sent)) SDL_UpdateWindowSurfaceRects(win.window, sent.rects, sent.count);
  return true;
}

// One pass per display refresh, 60 a second by the platform's own clock.
void pace() {
  const std::int64_t now = platform::clock_microseconds();
  const std::int64_t due = win.last_pass_end + FRAME_MICROSECONDS;
  if (now >= due) {
    win.last_pass_end = now;
    return;
  }
  platform::wait_microseconds(due - now);
  win.last_pass_end = due;
}

}  // namespace

int SetMainWindowText(const char *caption) {
  platform::start_mark("main, settings");
  win.caption = caption ? caption : "";
  if (win.window) SDL_SetWindowTitle(win.window, win.caption.c_str());
  return 0;
}

int SetWindowIconId(int resource_id) {
  win.icon_id = resource_id;
  return 0;
}

int ChangeWindowMode(int windowed) {
  win.windowed = windowed != 0;
  return 0;
}

// F11 switches the open window itself, so once it is open its flags are what holds.
int GetWindowMode() {
  if (const int page = platform::page_full_screen(); page >= 0) return page ? 0 : 1;
  if (win.window) return (SDL_GetWindowFlags(win.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0 ? 0 : 1;
  return win.windowed ? 1 : 0;
}

int StartPlatform() {
  if (win.started) return -1;
  platform::start_mark("program folder and lock");
  if (!platform::headless()) platform::enter_program_folder();
  if (!platform::headless() && !AcquireInstanceLock(win.caption.c_str())) {
    fail("another copy of the game is already running");
    return -1;
  }
  if (platform::headless()) {
    platform::set_window_size(platform::headless_options().window_width, platform::headless_options().window_height);
  } else {
    platform::set_window_size(platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT);
  }
  // Before the text: the face is chosen to cover the translated texts too.
  platform::start_mark("gettext");
  platform::open_language();
  platform::start_mark("window");
  if (SDL_Init(0) != 0 || (!platform::headless() && !open_window())) {
    close_window();
    SDL_Quit();
    ReleaseInstanceLock();
    return -1;
  }
  // A window opened full screen has the screen's size before any frame reaches it.
  if (SDL_Surface *screen = win.window ? SDL_GetWindowSurface(win.window) : nullptr) platform::set_window_size(screen->w, screen->h);
  win.back = SDL_CreateRGBSurfaceWithFormat(0, platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT, 32,
                                            SDL_PIXELFORMAT_XRGB8888);
  platform::start_mark("font lookup started");
  if (!win.back || !platform::open_text()) {
    if (!win.back) fail("out of memory");
    close_window();
    SDL_Quit();
    ReleaseInstanceLock();
    return -1;
  }
  platform::reset_clock();
  platform::seed_random(platform::headless() ? platform::headless_options().seed : 0);
  platform::start_mark("sound");
  platform::open_sound();
  platform::input_reset();
  platform::reset_idle();
  win.started = true;
  win.quit = false;
  win.focused = platform::headless();
  win.minimised = false;
  platform::reset_frame();
  win.last_pass_end = platform::clock_microseconds();
  platform::start_mark("start-up pass, the rest");
  return 0;
}

int SetDrawTarget(int target) { return win.started && target == DRAW_TARGET_BACK ? 0 : -1; }

int ProcessWindowMessages() {
  if (!win.started) return -1;
  platform::update_sounds();
  if (platform::headless()) {
    std::int64_t away = 0;
    const int result = platform::scripted_messages(away);
    if (away > 0) {
      win.paused_microseconds += away;
      win.last_pass_end = platform::clock_microseconds();
    }
    return result;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle_event(event);
  // A window in the background or minimised stops the game until it is back; waiting costs no CPU.
  // Pictures dropped on it or copied into the folder it lists still get one pass to show them.
  const bool news_wanted = platform::picture_news_asked();
  const auto news_wakes = [news_wanted] { return news_wanted && platform::picture_news_waiting(); };
  if (!window_active() && !win.quit && !news_wakes()) {
    const std::int64_t paused_at = platform::clock_microseconds();
    platform::rest_sound();
    while (!window_active() && !win.quit && !news_wakes()) {
      platform::wait_for_event(news_wanted ? PAUSED_NEWS_LOOK_MILLISECONDS : PAUSED_LOOK_MILLISECONDS);
      while (SDL_PollEvent(&event)) {
        handle_event(event);
        if (event.type == SDL_WINDOWEVENT && !window_active()) show_last_frame();
      }
    }
    win.last_pass_end = platform::clock_microseconds();
    win.paused_microseconds += win.last_pass_end - paused_at;
  }
  platform::input_begin_pass();
  return win.quit ? -1 : 0;
}

int ClearDrawTarget() {
  if (!win.back) return -1;
  platform::clear_frame();
  return 0;
}

int PresentFrame() {
  if (!win.started) return -1;
  if (win.uploads < 2) platform::start_mark(win.uploads == 0 ? "start-up frame sent" : "title sent");
  platform::draw_debug_lines();
  const bool changed = upload_if_changed();
  if (win.uploads >= 2) platform::end_start_marks();
  if (platform::headless() && platform::headless_options().on_present) platform::headless_options().on_present(win.frames);
  ++win.frames;
  if (!platform::headless()) {
    // Nothing before the first screen after the start-up frame reads a gamepad, and opening them
    // takes a few milliseconds the start should not wait for.
    if (win.uploads >= 2) platform::open_gamepads();
    platform::wait_if_idle(changed);
  }
  if (win.uploads == 1) platform::start_mark("pace to the title pass");
  pace();
  if (win.uploads == 1) platform::start_mark("title pass");
  return 0;
}

long long GetActiveMilliseconds() {
  if (!win.started) return 0;
  return (platform::clock_microseconds() - win.paused_microseconds) / 1000;
}

int ShutPlatform() {
  // The player's data is saved whether or not the window ever opened.
  platform::close_data_files();
  platform::close_folder_news();
  if (!win.started) return -1;
  platform::close_sound();
  platform::close_gamepads();
  platform::close_text();
  platform::close_language();
  platform::reset_frame();
  platform::release_images();
  platform::reset_debug_lines();
  close_window();
  SDL_FreeSurface(win.back);
  win.back = nullptr;
  SDL_Quit();
  ReleaseInstanceLock();
  platform::end_headless();
  win = window_state{};
  return 0;
}

namespace platform {

SDL_Surface *back_buffer() { return win.back; }

void replace_back_buffer(SDL_Surface *back) {
  SDL_FreeSurface(win.back);
  win.back = back;
}
SDL_Window *main_window() { return win.window; }

}  // namespace platform

int CanEndProgram() { return platform::PROGRAM_CAN_END && !(platform::headless() && platform::headless_options().cannot_end) ? 1 : 0; }

// The window's own counts, for tests.
int UploadedFrameCount() { return win.uploads; }
int SkippedFrameCount() { return win.skips; }
