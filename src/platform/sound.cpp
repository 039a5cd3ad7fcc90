// sound.cpp — loading sounds whole into memory and playing them once or looping, several copies at a time.
//
// Each sound owns as many mixer channels as it has copies, so its plays never cut off another
// sound's; a play when all of them are busy restarts the one that started first.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"

namespace {

// Far beyond any sound the game ships; the whole file is decoded into memory.
constexpr std::size_t MAX_SOUND_FILE_BYTES = 64u << 20;
// More overlapping plays than this of one sound would only be noise.
constexpr int MAX_COPIES = 16;

struct sound_entry {
  Mix_Chunk *chunk = nullptr;
  int first_channel = 0;
  int copies = 0;
};

struct sound_state {
  bool open = false;
  // Slot 0 stays empty, as with images: 0 is never a sound.
  std::vector<sound_entry> sounds = std::vector<sound_entry>(1);
  std::vector<unsigned long long> channel_started;  // play number of each channel's latest play
  unsigned long long plays_started = 0;
};

sound_state audio;
std::vector<SoundPlay> plays;

// Opens the mixer on the named SDL audio driver, or SDL's own choice for nullptr.
bool open_mixer(const char *driver) {
  // An override, so that a stray SDL_AUDIODRIVER cannot send a test's sound somewhere else.
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(0);
  return true;
}

const sound_entry *find_sound(int handle) {
  if (handle <= 0 || handle >= static_cast<int>(audio.sounds.size())) return nullptr;
  const sound_entry &entry = audio.sounds[static_cast<std::size_t>(handle)];
  return entry.chunk ? &entry : nullptr;
}

}  // namespace

namespace platform {

void open_sound() {
  plays.clear();
  audio = sound_state{};
  Mix_Init(MIX_INIT_MP3);
  if (headless()) {
    const std::string &capture = headless_options().audio_capture_path;
    if (!capture.empty()) setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    audio.open = (!capture.empty() && open_mixer("disk")) || open_mixer("dummy");
  } else {
    // No sound device is no reason not to play: the game then runs silent on the dummy driver.
    audio.open = open_mixer(nullptr) || open_mixer("dummy");
  }
}

// The play log survives the shut-down so that a test can read it after the run.
void close_sound() {
  if (audio.open) {
    Mix_HaltChannel(-1);
    for (sound_entry &entry : audio.sounds) Mix_FreeChunk(entry.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Mix_Quit();
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  audio = sound_state{};
}

}  // namespace platform

int LoadSound(const char *path, int copies, int) {
  if (!audio.open) return -1;
  std::vector<unsigned char> bytes;
  if (!platform::read_regular_file(path, MAX_SOUND_FILE_BYTES, bytes) || bytes.empty()) return -1;
  // The mixer recognises WAV, MP3, Ogg and the rest from the bytes and decodes them whole.
  SDL_RWops *rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk *chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) return -1;
  sound_entry entry;
  entry.chunk = chunk;
  entry.copies = copies < 1 ? 1 : copies > MAX_COPIES ? MAX_COPIES : copies;
  entry.first_channel = static_cast<int>(audio.channel_started.size());
  const int channels = entry.first_channel + entry.copies;
  if (Mix_AllocateChannels(channels) != channels) {
    Mix_FreeChunk(chunk);
    Mix_AllocateChannels(entry.first_channel);
    return -1;
  }
  audio.channel_started.resize(static_cast<std::size_t>(channels), 0);
  audio.sounds.push_back(entry);
  return static_cast<int>(audio.sounds.size() - 1);
}

// Every play starts at the beginning of the sound, whatever from_start says.
int PlaySound(int sound, int play_type, int) {
  plays.push_back({sound, play_type, PlatformMilliseconds()});
  const sound_entry *entry = find_sound(sound);
  if (!entry) return -1;
  int channel = -1;
  for (int c = entry->first_channel; c < entry->first_channel + entry->copies; ++c) {
    if (!Mix_Playing(c)) {
      channel = c;
      break;
    }
    if (channel < 0 || audio.channel_started[static_cast<std::size_t>(c)] <
                           audio.channel_started[static_cast<std::size_t>(channel)]) {
      channel = c;
    }
  }
  Mix_HaltChannel(channel);
  if (Mix_PlayChannel(channel, entry->chunk, play_type == PLAY_LOOP ? -1 : 0) < 0) return -1;
  audio.channel_started[static_cast<std::size_t>(channel)] = ++audio.plays_started;
  return 0;
}

const std::vector<SoundPlay> &SoundPlayLog() { return plays; }
