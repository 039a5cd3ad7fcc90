// mixer_library_web.cpp — SDL_mixer linked into the browser game, which opens no libraries at run time.
#include "platform/mixer_library.h"

namespace {

const platform::mixer_functions linked{
    Mix_Init,         Mix_Quit,      Mix_OpenAudio,    Mix_CloseAudio,  Mix_AllocateChannels, Mix_LoadWAV_RW,
    Mix_LoadMUS_RW,   Mix_FreeChunk, Mix_FreeMusic,    Mix_PlayChannel, Mix_Playing,          Mix_HaltChannel,
    Mix_Volume,       Mix_PlayMusic, Mix_HaltMusic,    Mix_PauseMusic,  Mix_ResumeMusic,      Mix_PlayingMusic,
    Mix_GetMusicPosition, Mix_SetMusicPosition,
};

}  // namespace

namespace platform {

bool load_mixer() { return true; }

bool mixer_loaded() { return true; }

const mixer_functions &mixer() { return linked; }

}  // namespace platform
