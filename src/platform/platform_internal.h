// platform_internal.h — what the platform's own files share: the back buffer, the image table, the clock.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

// The 640 x 480 software back buffer, SDL_PIXELFORMAT_XRGB8888 (0x00RRGGBB).
SDL_Surface *back_buffer();

// True in a headless test run (see platform_testing.h).
bool headless();

// Images are SDL_PIXELFORMAT_ARGB8888 surfaces; nullptr for a handle that holds no image.
SDL_Surface *image_surface(int handle);
void release_images();

// Sound lives between these two calls; open_sound never fails the start (it falls back to silence).
void open_sound();
void close_sound();

// Text: the face cache and the debug print's font.
bool open_text();
void close_text();
void draw_debug_lines();
void reset_debug_lines();

// The platform clock in microseconds (virtual in a headless run) and a wait on it.
std::int64_t clock_microseconds();
void wait_microseconds(std::int64_t microseconds);
void seed_random(std::uint32_t seed);
void reset_clock();

}  // namespace platform

struct ScriptedInput;

namespace platform {

// Input: window.cpp hands every event and each pass's start to input.cpp.
void input_event(const SDL_Event &event);
void input_scripted(const ScriptedInput &input);
void input_begin_pass();  // fixes the mouse buttons a pass reads
void input_reset();

}  // namespace platform
