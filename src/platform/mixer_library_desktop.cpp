// mixer_library_desktop.cpp — SDL_mixer opened (SDL_LoadObject) on first use, its functions looked up once.
#include "platform/mixer_library.h"

#include <cstdio>
#include <string>

#include "platform/system/system.h"

namespace {

struct mixer_library {
  void *handle = nullptr;
  bool tried = false;
  platform::mixer_functions functions{};
};

// Loaded for the whole run: the mixer's threads may still run its code until the process ends.
mixer_library library;

}  // namespace

namespace platform {

bool load_mixer() {
  if (library.tried) return library.handle != nullptr;
  library.tried = true;
  mixer_functions &f = library.functions;
  std::string missing;
  library.handle = open_library(
      MIXER_LIBRARY,
      {{"Mix_Init", f.Init}, {"Mix_Quit", f.Quit}, {"Mix_OpenAudio", f.OpenAudio}, {"Mix_CloseAudio", f.CloseAudio},
       {"Mix_AllocateChannels", f.AllocateChannels}, {"Mix_LoadWAV_RW", f.LoadWAV_RW}, {"Mix_LoadMUS_RW", f.LoadMUS_RW},
       {"Mix_FreeChunk", f.FreeChunk}, {"Mix_FreeMusic", f.FreeMusic}, {"Mix_PlayChannel", f.PlayChannel},
       {"Mix_Playing", f.Playing}, {"Mix_HaltChannel", f.HaltChannel}, {"Mix_Volume", f.Volume},
       {"Mix_PlayMusic", f.PlayMusic}, {"Mix_HaltMusic", f.HaltMusic}, {"Mix_PauseMusic", f.PauseMusic},
       {"Mix_ResumeMusic", f.ResumeMusic}, {"Mix_PlayingMusic", f.PlayingMusic},
       {"Mix_GetMusicPosition", f.GetMusicPosition}, {"Mix_SetMusicPosition", f.SetMusicPosition}},
      missing);
  if (!library.handle) std::fprintf(stderr, "tilora: no sound: %s\n", missing.c_str());
  return library.handle != nullptr;
}

bool mixer_loaded() { return library.handle != nullptr; }

const mixer_functions &mixer() { return library.functions; }

}  // namespace platform
