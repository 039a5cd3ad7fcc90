// mixer_library.h — SDL_mixer, loaded on the sound thread when the first sound plays rather than with the program.
//
// SDL_mixer brings some thirty libraries of its own (its decoders and theirs); linked with the
// program they would all be mapped and started before the first frame. Only sound.cpp uses it.
#pragma once

#include <SDL_mixer.h>

namespace platform {

struct mixer_functions {
  decltype(&Mix_Init) Init;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_LoadMUS_RW) LoadMUS_RW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_FreeMusic) FreeMusic;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_PlayMusic) PlayMusic;
  decltype(&Mix_HaltMusic) HaltMusic;
  decltype(&Mix_PauseMusic) PauseMusic;
  decltype(&Mix_ResumeMusic) ResumeMusic;
  decltype(&Mix_PlayingMusic) PlayingMusic;
  decltype(&Mix_GetMusicPosition) GetMusicPosition;
  decltype(&Mix_SetMusicPosition) SetMusicPosition;
};

// Loads the library once; false (with a line on stderr) when it or one of its functions is missing.
bool load_mixer();
bool mixer_loaded();
// The functions, valid once load_mixer has returned true.
const mixer_functions &mixer();

}  // namespace platform
