// input.cpp — keyboard and mouse: SDL's events turned into DirectInput-numbered key bytes and a button mask.
//
// Presses are latched from the events: a key or button that went down and up again between two reads
// still reads as down once. Polling SDL's state instead loses short taps, and on screens that wait
// 100 ms in every pass it loses ordinary presses too. Presses wait in one queue, in the order they
// were made, so that a quick roll of two keys is played as it was pressed.
#include <SDL.h>

#include <array>
#include <cstring>
#include <deque>
#include <string>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"

namespace {

// Control and the command keys held as a key went down go with its press: a quick Ctrl+V, both let
// go before the game reads the V, is still Ctrl+V when the V's turn comes.
constexpr unsigned char HELD_WITH[] = {0x1D, 0x9D, 0xDB, 0xDC};

struct queued_press {
  unsigned char code;
  unsigned char held_with;  // a bit for each of HELD_WITH
};

struct input_state {
  std::array<bool, 256> held{};
  std::array<bool, 256> pad_held{};  // keys a gamepad holds down (gamepad.cpp)
  // Presses not yet shown to the game as a fresh press, oldest first, and what the last read said
  // of each key.
  std::deque<queued_press> pending;
  std::array<bool, 256> reported{};
  int buttons_held = 0;
  int buttons_clicked = 0;   // pressed since the last pass began, or a press held over for the next
  int buttons_released = 0;  // let go since the last pass began
  int buttons_held_at_pass = 0;  // held when the last pass began (not only latched by a click)
  int buttons_this_pass = 0;
  int mouse_x = 0;  // window pixels; scripted input gives frame pixels
  int mouse_y = 0;
  bool scripted = false;
  bool entering_text = false;
  std::string typed;  // while entering text
};

input_state in;

// Presses beyond this many, made faster than the game reads, are not worth queueing: at one a pass
// the queue takes a second to empty, longer than any burst a hand makes.
constexpr std::size_t MAX_PENDING_PRESSES = 64;

// A line of text, far past any code a player types.
constexpr std::size_t MAX_TYPED = 256;

void queue_press(unsigned char code) {
  unsigned char held_with = 0;
  for (std::size_t m = 0; m < std::size(HELD_WITH); ++m) {
    if (in.held[HELD_WITH[m]] && HELD_WITH[m] != code) held_with |= static_cast<unsigned char>(1u << m);
  }
  if (in.pending.size() < MAX_PENDING_PRESSES) in.pending.push_back({code, held_with});
}

// SDL scancode -> DirectInput scan code, for the whole keyboard; 0 for keys DirectInput has no code for.
constexpr std::array<unsigned char, SDL_NUM_SCANCODES> make_scan_codes() {
  std::array<unsigned char, SDL_NUM_SCANCODES> map{};
  const unsigned char letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  for (int i = 0; i < 26; ++i) map[SDL_SCANCODE_A + i] = letters[i];
  for (int i = 0; i < 10; ++i) map[SDL_SCANCODE_1 + i] = static_cast<unsigned char>(0x02 + i);  // 1..9, 0
  for (int i = 0; i < 10; ++i) map[SDL_SCANCODE_F1 + i] = static_cast<unsigned char>(0x3B + i);
  map[SDL_SCANCODE_F11] = 0x57;
  map[SDL_SCANCODE_F12] = 0x58;
  map[SDL_SCANCODE_F13] = 0x64;
  map[SDL_SCANCODE_F14] = 0x65;
  map[SDL_SCANCODE_F15] = 0x66;
  const struct { SDL_Scancode sdl; unsigned char dik; } rest[] = {
      {SDL_SCANCODE_ESCAPE, 0x01},       {SDL_SCANCODE_MINUS, 0x0C},        {SDL_SCANCODE_EQUALS, 0x0D},
      {SDL_SCANCODE_BACKSPACE, 0x0E},    {SDL_SCANCODE_TAB, 0x0F},          {SDL_SCANCODE_LEFTBRACKET, 0x1A},
      {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C},       {SDL_SCANCODE_LCTRL, 0x1D},
      {SDL_SCANCODE_SEMICOLON, 0x27},    {SDL_SCANCODE_APOSTROPHE, 0x28},   {SDL_SCANCODE_GRAVE, 0x29},
      {SDL_SCANCODE_LSHIFT, 0x2A},       {SDL_SCANCODE_BACKSLASH, 0x2B},    {SDL_SCANCODE_NONUSHASH, 0x2B},
      {SDL_SCANCODE_COMMA, 0x33},        {SDL_SCANCODE_PERIOD, 0x34},       {SDL_SCANCODE_SLASH, 0x35},
      {SDL_SCANCODE_RSHIFT, 0x36},       {SDL_SCANCODE_KP_MULTIPLY, 0x37},  {SDL_SCANCODE_LALT, 0x38},
      {SDL_SCANCODE_SPACE, 0x39},        {SDL_SCANCODE_CAPSLOCK, 0x3A},     {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
      {SDL_SCANCODE_SCROLLLOCK, 0x46},   {SDL_SCANCODE_KP_7, 0x47},         {SDL_SCANCODE_KP_8, 0x48},
      {SDL_SCANCODE_KP_9, 0x49},         {SDL_SCANCODE_KP_MINUS, 0x4A},     {SDL_SCANCODE_KP_4, 0x4B},
      {SDL_SCANCODE_KP_5, 0x4C},         {SDL_SCANCODE_KP_6, 0x4D},         {SDL_SCANCODE_KP_PLUS, 0x4E},
      {SDL_SCANCODE_KP_1, 0x4F},         {SDL_SCANCODE_KP_2, 0x50},         {SDL_SCANCODE_KP_3, 0x51},
      {SDL_SCANCODE_KP_0, 0x52},         {SDL_SCANCODE_KP_PERIOD, 0x53},    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
      {SDL_SCANCODE_LANG3, 0x70},        {SDL_SCANCODE_INTERNATIONAL1, 0x73}, {SDL_SCANCODE_INTERNATIONAL4, 0x79},
      {SDL_SCANCODE_INTERNATIONAL5, 0x7B}, {SDL_SCANCODE_INTERNATIONAL3, 0x7D}, {SDL_SCANCODE_KP_EQUALS, 0x8D},
      {SDL_SCANCODE_AUDIOPREV, 0x90},    {SDL_SCANCODE_AUDIONEXT, 0x99},    {SDL_SCANCODE_KP_ENTER, 0x9C},
      {SDL_SCANCODE_RCTRL, 0x9D},        {SDL_SCANCODE_AUDIOMUTE, 0xA0},    {SDL_SCANCODE_CALCULATOR, 0xA1},
      {SDL_SCANCODE_AUDIOPLAY, 0xA2},    {SDL_SCANCODE_AUDIOSTOP, 0xA4},    {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
      {SDL_SCANCODE_VOLUMEUP, 0xB0},     {SDL_SCANCODE_AC_HOME, 0xB2},      {SDL_SCANCODE_KP_COMMA, 0xB3},
      {SDL_SCANCODE_KP_DIVIDE, 0xB5},    {SDL_SCANCODE_PRINTSCREEN, 0xB7},  {SDL_SCANCODE_RALT, 0xB8},
      {SDL_SCANCODE_PAUSE, 0xC5},        {SDL_SCANCODE_HOME, 0xC7},         {SDL_SCANCODE_UP, 0xC8},
      {SDL_SCANCODE_PAGEUP, 0xC9},       {SDL_SCANCODE_LEFT, 0xCB},         {SDL_SCANCODE_RIGHT, 0xCD},
      {SDL_SCANCODE_END, 0xCF},          {SDL_SCANCODE_DOWN, 0xD0},         {SDL_SCANCODE_PAGEDOWN, 0xD1},
      {SDL_SCANCODE_INSERT, 0xD2},       {SDL_SCANCODE_DELETE, 0xD3},       {SDL_SCANCODE_LGUI, 0xDB},
      {SDL_SCANCODE_RGUI, 0xDC},         {SDL_SCANCODE_APPLICATION, 0xDD},  {SDL_SCANCODE_POWER, 0xDE},
      {SDL_SCANCODE_SLEEP, 0xDF},        {SDL_SCANCODE_AC_SEARCH, 0xE5},    {SDL_SCANCODE_AC_BOOKMARKS, 0xE6},
      {SDL_SCANCODE_AC_REFRESH, 0xE7},   {SDL_SCANCODE_AC_STOP, 0xE8},      {SDL_SCANCODE_AC_FORWARD, 0xE9},
      {SDL_SCANCODE_AC_BACK, 0xEA},      {SDL_SCANCODE_COMPUTER, 0xEB},     {SDL_SCANCODE_MAIL, 0xEC},
      {SDL_SCANCODE_MEDIASELECT, 0xED},
  };
  for (const auto &key : rest) map[key.sdl] = key.dik;
  return map;
}

constexpr std::array<unsigned char, SDL_NUM_SCANCODES> scan_codes = make_scan_codes();

int button_bit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

}  // namespace

namespace platform {

void input_event(const SDL_Event &event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Scancode sdl = event.key.keysym.scancode;
      const unsigned char code = sdl >= 0 && sdl < SDL_NUM_SCANCODES ? scan_codes[sdl] : 0;
      if (code == 0) break;
      const bool down = event.type == SDL_KEYDOWN;
      in.held[code] = down;
      if (down && !event.key.repeat) queue_press(code);
      break;
    }
    case SDL_TEXTINPUT:
      if (in.entering_text && in.typed.size() < MAX_TYPED) in.typed += event.text.text;
      break;
    case SDL_MOUSEBUTTONDOWN:
      in.buttons_held |= button_bit(event.button.button);
      in.buttons_clicked |= button_bit(event.button.button);
      in.mouse_x = event.button.x;
      in.mouse_y = event.button.y;
      break;
    case SDL_MOUSEBUTTONUP:
      in.buttons_held &= ~button_bit(event.button.button);
      in.buttons_released |= button_bit(event.button.button);
      in.mouse_x = event.button.x;
      in.mouse_y = event.button.y;
      break;
    case SDL_MOUSEMOTION:
      in.mouse_x = event.motion.x;
      in.mouse_y = event.motion.y;
      break;
    default:
      break;
  }
}

void input_pad_key(int code, bool down) {
  if (code <= 0 || code > 255) return;
  in.pad_held[code] = down;
  if (down) queue_press(static_cast<unsigned char>(code));
}

bool input_idle() {
  if (in.buttons_held || in.buttons_clicked || in.buttons_this_pass || !in.pending.empty()) return false;
  for (int k = 0; k < 256; ++k) {
    if (in.held[k] || in.pad_held[k] || in.reported[k]) return false;
  }
  return true;
}

// A script's keys are levels, held for the pass; its presses go through the queue as a keyboard's do.
void input_scripted(const ScriptedInput &input) {
  in.scripted = true;
  for (int k = 0; k < 256; ++k) in.held[k] = input.keys[k] != 0;
  for (int code : input.presses) {
    if (code > 0 && code < 256) queue_press(static_cast<unsigned char>(code));
  }
  if (in.entering_text && in.typed.size() < MAX_TYPED) in.typed += input.typed;
  in.buttons_this_pass = input.mouse_buttons;
  in.mouse_x = input.mouse_x;
  in.mouse_y = input.mouse_y;
}

// The buttons a pass sees stay fixed for the whole pass, however often the game asks. A button the
// last pass saw down that has been let go and pressed again since (two taps in two passes) reads
// up for this pass and down in the next, so that the second tap is a press of its own.
void input_begin_pass() {
  const int let_go = in.buttons_released | ~in.buttons_held_at_pass;
  const int pressed_again = in.buttons_clicked & in.buttons_this_pass & let_go;
  in.buttons_this_pass = (in.buttons_held | in.buttons_clicked) & ~pressed_again;
  in.buttons_clicked = pressed_again;
  in.buttons_released = 0;
  in.buttons_held_at_pass = in.buttons_held;
}

void input_reset() {
  in = input_state{};
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_GetMouseState(&in.mouse_x, &in.mouse_y);
}

}  // namespace platform

// Every press reaches the game as a fresh press, even one that went down and up between two
// reads, or one that came before the game saw the key up again: on the screens that wait 100 ms
// in every pass, presses at ten a second would otherwise merge into one long hold. A read shows at
// most one new press, the oldest waiting, so presses of different keys keep their order; a key
// with a press still waiting behind it reads as up. A press that follows one the game has already
// read as down is shown after one read of the key up.
int GetKeyboardState(char keys[256]) {
  std::array<bool, 256> waiting{};
  for (const queued_press &press : in.pending) waiting[press.code] = true;
  int fresh = -1;
  unsigned char held_with = 0;
  if (!in.pending.empty() && !in.reported[in.pending.front().code]) {
    fresh = in.pending.front().code;
    held_with = in.pending.front().held_with;
    in.pending.pop_front();
  }
  for (int k = 0; k < 256; ++k) {
    const bool down = k == fresh || (!waiting[k] && (in.held[k] || in.pad_held[k]));
    in.reported[k] = down;
    keys[k] = down ? 1 : 0;
  }
  for (std::size_t m = 0; m < std::size(HELD_WITH); ++m) {
    if (held_with & (1u << m)) keys[HELD_WITH[m]] = 1;
  }
  return 0;
}

int PostKeyPress(int scan_code) {
  if (scan_code <= 0 || scan_code > 255) return -1;
  queue_press(static_cast<unsigned char>(scan_code));
  return 0;
}

int SetTextEntry(int on) {
  in.entering_text = on != 0;
  in.typed.clear();
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (on) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
  return 0;
}

std::string TakeTypedText() {
  std::string typed;
  typed.swap(in.typed);
  return typed;
}

int GetMouseButtons() { return in.buttons_this_pass; }

// In frame pixels, whatever the window's size; a pointer on the black border around the frame
// reads as POINTER_OUTSIDE, a point no area of any screen contains.
int GetMousePosition(int *x, int *y) {
  int frame_x = in.mouse_x, frame_y = in.mouse_y;
  if (!in.scripted) platform::window_to_frame(in.mouse_x, in.mouse_y, &frame_x, &frame_y);
  if (x) *x = frame_x;
  if (y) *y = frame_y;
  return 0;
}

int SetMouseVisible(int visible) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  return 0;
}
