// window.cpp — the window and the platform side of the frame loop: start, messages, clear, present, shut-down.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"
#include "platform/system.h"

namespace {

constexpr std::int64_t FRAME_MICROSECONDS = 1000000 / 60;

struct window_state {
  std::string caption = "Tilora";
  int icon_id = 0;
  bool windowed = true;
  bool started = false;

  SDL_Window *window = nullptr;
  SDL_Surface *back = nullptr;

  bool focused = true;
  bool minimised = false;
  bool quit = false;

  // Frames that reached the window, and unchanged frames that did not need to.
  int uploads = 0;
  int skips = 0;

  std::int64_t last_pass_end = 0;

  bool headless = false;
  HeadlessOptions options;
  int pass = 0;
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
  const Uint32 flags = win.windowed ? SDL_WINDOW_SHOWN : SDL_WINDOW_SHOWN | SDL_WINDOW_FULLSCREEN;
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
    default: break;
  }
}

void handle_event(const SDL_Event &event) {
  if (event.type == SDL_QUIT) {
    win.quit = true;
  } else if (event.type == SDL_WINDOWEVENT) {
    handle_window_event(event.window);
  } else {
    platform::input_event(event);
  }
}

bool window_active() { return win.focused && !win.minimised; }

// Paints and uploads the frame only when it differs from the one on screen.
void upload_if_changed() {
  if (!platform::frame_differs_from_shown()) {
    ++win.skips;
    return;
  }
  platform::mark_frame_shown();
  ++win.uploads;
  if (win.headless) return;
  platform::paint_frame();
  // The window's surface is fetched again each time: SDL remakes it when the window changes.
  SDL_Surface *screen = SDL_GetWindowSurface(win.window);
  if (!screen) return;
  SDL_Rect place{(screen->w - platform::SCREEN_WIDTH) / 2, (screen->h - platform::SCREEN_HEIGHT) / 2,
                 platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT};
  SDL_BlitSurface(win.back, nullptr, screen, &place);
  SDL_UpdateWindowSurface(win.window);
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

// The game asks for no log file, and the platform never writes one.
int SetOutputLogFlag(int) { return 0; }

int StartPlatform() {
  if (win.started) return -1;
  if (!win.headless) platform::enter_program_folder();
  if (!win.headless && !AcquireInstanceLock(win.caption.c_str())) {
    fail("another copy of the game is already running");
    return -1;
  }
  if (SDL_Init(0) != 0 || (!win.headless && !open_window())) {
    close_window();
    SDL_Quit();
    ReleaseInstanceLock();
    return -1;
  }
  win.back = SDL_CreateRGBSurfaceWithFormat(0, platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT, 32,
                                            SDL_PIXELFORMAT_XRGB8888);
  if (!win.back || !platform::open_text()) {
    if (!win.back) fail("out of memory");
    close_window();
    SDL_Quit();
    ReleaseInstanceLock();
    return -1;
  }
  platform::reset_clock();
  platform::seed_random(win.headless ? win.options.seed : 0);
  platform::open_sound();
  platform::input_reset();
  win.started = true;
  win.quit = false;
  win.focused = true;
  win.minimised = false;
  platform::reset_frame();
  win.last_pass_end = platform::clock_microseconds();
  return 0;
}

int SetDrawTarget(int target) { return win.started && target == DRAW_TARGET_BACK ? 0 : -1; }

int ProcessWindowMessages() {
  if (!win.started) return -1;
  platform::update_sounds();
  if (win.headless) {
    const ScriptedInput input = win.options.input ? win.options.input(win.pass) : ScriptedInput{};
    ++win.pass;
    platform::input_scripted(input);
    return input.close_window ? -1 : 0;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle_event(event);
  // A window in the background or minimised stops the game until it is back; waiting costs no CPU.
  if (!window_active() && !win.quit) {
    while (!window_active() && !win.quit && SDL_WaitEvent(&event)) {
      handle_event(event);
      while (SDL_PollEvent(&event)) handle_event(event);
    }
    win.last_pass_end = platform::clock_microseconds();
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
  platform::draw_debug_lines();
  upload_if_changed();
  if (win.headless && win.options.on_present) win.options.on_present(win.frames);
  ++win.frames;
  pace();
  return 0;
}

int ShutPlatform() {
  if (!win.started) return -1;
  platform::close_sound();
  platform::close_text();
  platform::reset_frame();
  platform::release_images();
  platform::reset_debug_lines();
  close_window();
  SDL_FreeSurface(win.back);
  win.back = nullptr;
  SDL_Quit();
  ReleaseInstanceLock();
  win = window_state{};
  return 0;
}

namespace platform {

SDL_Surface *back_buffer() { return win.back; }
bool headless() { return win.headless; }

}  // namespace platform

// --- seams for tests ---

void UseHeadlessPlatform(const HeadlessOptions &options) {
  win.headless = true;
  win.options = options;
}

const std::uint32_t *BackBufferPixels() {
  if (!win.back) return nullptr;
  platform::paint_frame();
  return static_cast<const std::uint32_t *>(win.back->pixels);
}

std::uint32_t BackBufferPixel(int x, int y) {
  if (!win.back || x < 0 || y < 0 || x >= platform::SCREEN_WIDTH || y >= platform::SCREEN_HEIGHT) return 0;
  return BackBufferPixels()[y * (win.back->pitch / 4) + x] & 0xFFFFFFu;
}

int SaveBackBufferPng(const char *path) {
  if (!win.back) return -1;
  platform::paint_frame();
  return IMG_SavePNG(win.back, path);
}

int UploadedFrameCount() { return win.uploads; }
int SkippedFrameCount() { return win.skips; }

namespace platform {

const HeadlessOptions &headless_options() { return win.options; }

}  // namespace platform
