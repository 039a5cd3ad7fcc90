// headless.cpp — the platform without a window, for tests and tools: its options, each pass's scripted input, and the back buffer read back.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"
#include "platform/system/system.h"

namespace {

struct headless_state {
  bool on = false;
  HeadlessOptions options;
  int pass = 0;
};

headless_state run;

}  // namespace

namespace platform {

bool headless() { return run.on; }
const HeadlessOptions &headless_options() { return run.options; }

// Plays one pass of the script: the time away passes first, then the window's size, the input and
// the dropped files are applied. Without an input callback a pass gets a default ScriptedInput.
int scripted_messages(std::int64_t &away_microseconds) {
  const ScriptedInput input = run.options.input ? run.options.input(run.pass) : ScriptedInput{};
  ++run.pass;
  // A negative time counts as none, and widening to 64 bits comes before the multiplication: 250
  // ms gives 250000.
  away_microseconds = std::int64_t(input.inactive_milliseconds > 0 ? input.inactive_milliseconds : 0) * 1000;
  wait_microseconds(away_microseconds);
  if (input.window_width > 0 && input.window_height > 0) set_window_size(input.window_width, input.window_height);
  input_scripted(input);
  if (!input.dropped_files.empty()) {
    drop_begun();
    for (const std::string &file : input.dropped_files) file_dropped(file.c_str());
    drop_complete();
  }
  return input.close_window ? -1 : 0;
}

// The pass count returns to 0 here, not in UseHeadlessPlatform.
void end_headless() { run = headless_state{}; }

}  // namespace platform

bool AcquireInstanceLock(const char *caption) { return platform::acquire_instance_lock(caption); }
void ReleaseInstanceLock() { platform::release_instance_lock(); }

void UseHeadlessPlatform(const HeadlessOptions &options) {
  run.on = true;
  run.options = options;
  platform::use_data_folder(options.data_folder);
  platform::forget_screen_words();
}

// Drawing only notes commands, so they are painted before the pixels are handed out. The pointer
// leads into the back buffer's own memory, which the caller must not free.
const std::uint32_t *BackBufferPixels() {
  SDL_Surface *back = platform::back_buffer();
  if (!back) return nullptr;
  platform::paint_frame();
  return static_cast<const std::uint32_t *>(back->pixels);
}

std::uint32_t BackBufferPixel(int x, int y) {
  const SDL_Surface *back = platform::back_buffer();
  if (!back || x < 0 || y < 0 || x >= back->w || y >= back->h) return 0;
  // The pitch is in bytes, 4 to a pixel: with a pitch of 2560, pixel (3, 2) is at index 1283. The
  // mask drops the top byte, which holds no colour.
  return BackBufferPixels()[y * (back->pitch / 4) + x] & 0xFFFFFFu;
}

int SaveBackBufferPng(const char *path) {
  SDL_Surface *back = platform::back_buffer();
  if (!back) return -1;
  platform::paint_frame();
  return IMG_SavePNG(back, path);
}
