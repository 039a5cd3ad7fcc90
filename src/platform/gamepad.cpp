// gamepad.cpp — gamepads through SDL's game controller support, seen by the game as the keys they stand for.
//
// The D-pad and the left stick are the arrow keys, A (the bottom face button) is Z, B (the right
// one) is X, X (the left one) is Backspace, Y (the top one) is S, Start alone is F1 (the game's
// menu), and Back and Start together are Escape. What all pads hold together goes into the
// keyboard state the game reads, latched like the keys themselves, so a held direction repeats as
// a held key does and a tap between two passes still counts. Pads may come and go during play.
#include <array>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace {

// The left stick counts as a direction beyond half way, and lets go again inside a third of the
// way, so a stick resting near the edge does not chatter.
constexpr int STICK_PRESS = 16384;
constexpr int STICK_RELEASE = 10923;

enum key_slot { slot_up, slot_down, slot_left, slot_right, slot_z, slot_x, slot_undo, slot_step, slot_escape, slot_menu, slot_count };
constexpr int slot_keys[slot_count] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_Z, KEY_X, KEY_BACKSPACE, KEY_S, KEY_ESCAPE, KEY_F1};

struct pad {
  SDL_GameController *controller = nullptr;
  SDL_JoystickID id = -1;
  std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
  bool stick[4] = {};  // up, down, left, right: the left stick beyond its threshold
  // Start went down while Back was up: the menu's button, until Start is let go. Start pressed as
  // the second half of Back and Start (Escape) stays no menu press when Back is let go first.
  bool start_alone = false;
};

struct gamepad_state {
  bool open = false;
  std::vector<pad> pads;
  std::array<bool, slot_count> held{};  // what the pads hold together, as last given to the keyboard
};

gamepad_state gamepads;

pad *find_pad(SDL_JoystickID id) {
  for (pad &p : gamepads.pads) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

void add_pad(int device_index) {
  SDL_GameController *controller = SDL_GameControllerOpen(device_index);
  if (!controller) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (find_pad(id)) {
    SDL_GameControllerClose(controller);  // already open: SDL counts the second open
    return;
  }
  pad p;
  p.controller = controller;
  p.id = id;
  gamepads.pads.push_back(p);
}

void remove_pad(SDL_JoystickID id) {
  for (auto it = gamepads.pads.begin(); it != gamepads.pads.end(); ++it) {
    if (it->id == id) {
      SDL_GameControllerClose(it->controller);
      gamepads.pads.erase(it);
      return;
    }
  }
}

// Hysteresis: a held direction lets go only well inside its threshold.
void move_stick(bool &held, int value) { held = held ? value > STICK_RELEASE : value > STICK_PRESS; }

void move_axis(pad &p, Uint8 axis, int value) {
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    move_stick(p.stick[slot_left], -value);
    move_stick(p.stick[slot_right], value);
  } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
    move_stick(p.stick[slot_up], -value);
    move_stick(p.stick[slot_down], value);
  }
}

std::array<bool, slot_count> slots_held_by(const pad &p) {
  auto button = [&](SDL_GameControllerButton b) { return p.buttons[static_cast<std::size_t>(b)]; };
  std::array<bool, slot_count> held{};
  held[slot_up] = button(SDL_CONTROLLER_BUTTON_DPAD_UP) || p.stick[slot_up];
  held[slot_down] = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || p.stick[slot_down];
  held[slot_left] = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || p.stick[slot_left];
  held[slot_right] = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || p.stick[slot_right];
  held[slot_z] = button(SDL_CONTROLLER_BUTTON_A);
  held[slot_x] = button(SDL_CONTROLLER_BUTTON_B);
  held[slot_undo] = button(SDL_CONTROLLER_BUTTON_X);
  held[slot_step] = button(SDL_CONTROLLER_BUTTON_Y);
  held[slot_escape] = button(SDL_CONTROLLER_BUTTON_BACK) && button(SDL_CONTROLLER_BUTTON_START);
  held[slot_menu] = p.start_alone && !button(SDL_CONTROLLER_BUTTON_BACK);
  return held;
}

// Hands every change of what the pads hold together to the keyboard state.
void update_keys() {
  std::array<bool, slot_count> held{};
  for (const pad &p : gamepads.pads) {
    const auto by_pad = slots_held_by(p);
    for (int s = 0; s < slot_count; ++s) held[s] = held[s] || by_pad[s];
  }
  for (int s = 0; s < slot_count; ++s) {
    if (held[s] != gamepads.held[s]) platform::input_pad_key(slot_keys[s], held[s]);
  }
  gamepads.held = held;
}

}  // namespace

namespace platform {

// Pads already plugged in arrive as added events once the subsystem is up.
void open_gamepads() {
  if (gamepads.open) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  gamepads.open = true;
}

void close_gamepads() {
  if (!gamepads.open) return;
  for (pad &p : gamepads.pads) SDL_GameControllerClose(p.controller);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  gamepads = gamepad_state{};
}

bool joysticks_present() { return gamepads.open && SDL_NumJoysticks() > 0; }

// The state comes from the events themselves, never from asking the pad now, so that a press and
// release queued together still reach the game.
void gamepad_event(const SDL_Event &event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: add_pad(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: remove_pad(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (pad *p = find_pad(event.cbutton.which); p && event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
        const bool down = event.cbutton.state == SDL_PRESSED;
        if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
          p->start_alone = down && !p->buttons[SDL_CONTROLLER_BUTTON_BACK];
        } else if (event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK && down) {
          p->start_alone = false;
        }
        p->buttons[event.cbutton.button] = down;
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (pad *p = find_pad(event.caxis.which)) move_axis(*p, event.caxis.axis, event.caxis.value);
      break;
    default: return;
  }
  update_keys();
}

}  // namespace platform
