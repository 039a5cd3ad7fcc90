// mixer_library.cpp — SDL_mixer opened (SDL_LoadObject) on first use, its functions looked up once.
#include "platform/mixer_library.h"

#include <SDL.h>

#include <cstdio>

#include "platform/system/system.h"

namespace {

using platform::MIXER_LIBRARY;

// The two fields together tell three states: not tried, tried and failed (tried with a null
// handle), and loaded.
struct mixer_library {
  void *handle = nullptr;
  bool tried = false;
  platform::mixer_functions functions{};
};

// Loaded for the whole run: the mixer's threads may still run its code until the process ends.
mixer_library library;

// F is deduced from the field passed in, so the untyped address SDL returns is cast to that
// function's own signature.
template <typename F>
bool find(F &function, const char *name) {
  function = reinterpret_cast<F>(SDL_LoadFunction(library.handle, name));
  if (!function) std::fprintf(stderr, "tilora: no sound: %s lacks %s\n", MIXER_LIBRARY, name);
  return function != nullptr;
}

}  // namespace

namespace platform {

bool load_mixer() {
  if (library.tried) return library.handle != nullptr;
  // Set before the attempt, so a failure is remembered: later calls return false at once, without
  // another load or message.
  library.tried = true;
  library.handle = SDL_LoadObject(MIXER_LIBRARY);
  if (!library.handle) {
    std::fprintf(stderr, "tilora: no sound: %s\n", SDL_GetError());
    return false;
  }
  mixer_functions &f = library.functions;
  // The && chain stops at the first name not found, so a failed load prints one line.
  const bool all = find(f.Init, "Mix_Init") && find(f.Quit, "Mix_Quit") && find(f.OpenAudio, "Mix_OpenAudio") &&
                   find(f.CloseAudio, "Mix_CloseAudio") && find(f.AllocateChannels, "Mix_AllocateChannels") &&
                   find(f.LoadWAV_RW, "Mix_LoadWAV_RW") && find(f.LoadMUS_RW, "Mix_LoadMUS_RW") &&
                   find(f.FreeChunk, "Mix_FreeChunk") && find(f.FreeMusic, "Mix_FreeMusic") &&
                   find(f.PlayChannel, "Mix_PlayChannel") && find(f.Playing, "Mix_Playing") &&
                   find(f.HaltChannel, "Mix_HaltChannel") && find(f.Volume, "Mix_Volume") &&
                   find(f.PlayMusic, "Mix_PlayMusic") && find(f.HaltMusic, "Mix_HaltMusic") &&
                   find(f.PauseMusic, "Mix_PauseMusic") && find(f.ResumeMusic, "Mix_ResumeMusic");
  if (!all) {
    SDL_UnloadObject(library.handle);
    // Pointers already found now lead into unloaded code; the null handle is what marks them
    // unusable.
    library.handle = nullptr;
  }
  return library.handle != nullptr;
}

// Never starts a load: false until load_mixer has succeeded.
bool mixer_loaded() { return library.handle != nullptr; }

const mixer_functions &mixer() { return library.functions; }

}  // namespace platform
