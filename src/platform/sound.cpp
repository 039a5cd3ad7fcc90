// sound.cpp — loading sounds whole into memory and playing them once or looping, several copies at a time.
//
// Each sound owns as many mixer channels as it has copies, so its plays never cut off another
// sound's; a play when all of them are busy restarts the one that started first. A long sound
// streams as the mixer's music instead (see LONG_SOUND_BYTES). The device, its opening on the
// sound thread and its closing while the game rests in silence are sound_device.cpp's.
#include <SDL.h>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <utility>
#include <vector>

#include "platform/mixer_library.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"
#include "platform/sound_state.h"
#include "platform/system/system.h"

using namespace platform::sound;

namespace {

using platform::mixer;

// Far beyond any sound the game ships.
constexpr std::size_t MAX_SOUND_FILE_BYTES = 64u << 20;
// More overlapping plays than this of one sound would only be noise.
constexpr int MAX_COPIES = 16;

std::vector<SoundPlay> plays;

sound_entry *find_sound(int handle) {
  if (handle <= 0 || handle >= static_cast<int>(audio.sounds.size())) return nullptr;
  sound_entry &entry = audio.sounds[static_cast<std::size_t>(handle)];
  return entry.failed ? nullptr : &entry;
}

// The formats the mixer decodes whole, by their first bytes; anything else is no sound at all.
bool looks_like_sound(const std::vector<unsigned char> &b) {
  auto starts = [&](std::size_t at, const char *tag) {
    const std::size_t n = std::strlen(tag);
    return b.size() >= at + n && std::memcmp(b.data() + at, tag, n) == 0;
  };
  const bool mpeg_frame = b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;
  return (starts(0, "RIFF") && starts(8, "WAVE")) || starts(0, "ID3") || mpeg_frame || starts(0, "OggS") ||
         starts(0, "fLaC") || (starts(0, "FORM") && starts(8, "AIFF")) || starts(0, "Creative Voice File");
}

int handle_of(const sound_entry &entry) { return static_cast<int>(&entry - audio.sounds.data()); }

void play_now(sound_entry &entry, int play_type) {
  if (entry.music) {
    mixer().PlayMusic(entry.music, play_type == PLAY_LOOP ? -1 : 0);
    audio.music_sound = handle_of(entry);
    audio.music_play_type = play_type;
    if (audio.muted) mixer().PauseMusic();
    return;
  }
  if (!entry.chunk) return;
  int channel = -1;
  for (int c = entry.first_channel; c < entry.first_channel + entry.copies; ++c) {
    if (!mixer().Playing(c)) {
      channel = c;
      break;
    }
    if (channel < 0 || audio.channel_started[static_cast<std::size_t>(c)] <
                           audio.channel_started[static_cast<std::size_t>(channel)]) {
      channel = c;
    }
  }
  mixer().HaltChannel(channel);
  if (mixer().PlayChannel(channel, entry.chunk, play_type == PLAY_LOOP ? -1 : 0) >= 0) {
    audio.channel_started[static_cast<std::size_t>(channel)] = ++audio.plays_started;
  }
}

// Gives a decoded sound its channels; false (and the sound freed) when there is nothing to play.
bool take_sound(sound_entry &entry, decoded sound) {
  if (sound.music) {
    entry.music = sound.music;
    entry.music_bytes = std::move(sound.bytes);
    return true;
  }
  Mix_Chunk *chunk = sound.chunk;
  if (entry.has_channels && chunk) {  // decoded again after a rest: its channels were allocated again
    entry.chunk = chunk;
    return true;
  }
  entry.first_channel = static_cast<int>(audio.channel_started.size());
  const int channels = entry.first_channel + entry.copies;
  if (!chunk || mixer().AllocateChannels(channels) != channels) {
    if (chunk) {
      mixer().AllocateChannels(entry.first_channel);
      mixer().FreeChunk(chunk);
    }
    entry.failed = true;
    return false;
  }
  audio.channel_started.resize(static_cast<std::size_t>(channels), 0);
  if (audio.muted) {
    for (int c = entry.first_channel; c < channels; ++c) mixer().Volume(c, 0);
  }
  entry.chunk = chunk;
  entry.has_channels = true;
  return true;
}

// The music that stood when the device closed goes on from its place, paused if muted.
void resume_music(sound_entry &entry) {
  if (audio.music_left.sound != handle_of(entry) || !entry.music) return;
  const resting_music left = std::exchange(audio.music_left, {});
  play_now(entry, left.play_type);
  if (left.seconds > 0) mixer().SetMusicPosition(left.seconds);
}

}  // namespace

namespace platform::sound {

// Muted, the music stands still where it is, so unmuting goes on from there, and the channels
// play at no volume.
void apply_mute() {
  if (!mixer_open) return;  // applied as each sound is taken and played
  mixer().Volume(-1, audio.muted ? 0 : MIX_MAX_VOLUME);
  if (audio.muted) {
    mixer().PauseMusic();
  } else {
    mixer().ResumeMusic();
  }
}

// Takes the decoded sound once its thread is done, or at once with `wait`, and starts the plays
// that were asked for meanwhile. The first taken after the device opened again gives the mixer
// back its channels first.
void collect(sound_entry &entry, bool wait) {
  if (!entry.decoding.valid() || (!wait && !audio.playing_asked)) return;
  // Deferred work (no threads) is done here, as the result is taken.
  if (!wait && entry.decoding.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
  decoded sound = entry.decoding.get();
  entry.decoding = {};
  if (audio.channels_lost && mixer_open) {
    audio.channels_lost = false;
    mixer().AllocateChannels(static_cast<int>(audio.channel_started.size()));
    apply_mute();
  }
  if (!take_sound(entry, std::move(sound))) return;
  resume_music(entry);
  for (int play_type : std::exchange(entry.waiting_plays, {})) play_now(entry, play_type);
}

// The play log survives the shut-down so that a test can read it after the run.
void forget_plays() { plays.clear(); }

}  // namespace platform::sound

namespace platform {

void update_sounds() {
  for (sound_entry &entry : audio.sounds) collect(entry, false);
}

void toggle_mute() {
  audio.muted = !audio.muted;
  apply_mute();
  if (!audio.muted) wake_from_rest();
}

}  // namespace platform

int SetSoundMute(int muted) {
  if (audio.muted == (muted != 0)) return 0;
  platform::toggle_mute();
  return 0;
}

int GetSoundMute() { return audio.muted ? 1 : 0; }

int LoadSound(const char *path, int copies, int) {
  platform::start_mark("sounds");
  if (!audio.open) return -1;
  auto bytes = std::make_shared<std::vector<unsigned char>>();
  if (!platform::read_regular_file(path, MAX_SOUND_FILE_BYTES, *bytes) || !looks_like_sound(*bytes)) return -1;
  sound_entry entry;
  entry.copies = copies < 1 ? 1 : copies > MAX_COPIES ? MAX_COPIES : copies;
  entry.bytes = bytes;
  // The mixer recognises WAV, MP3, Ogg and the rest from the bytes. At rest the sound is decoded
  // with the others when the device opens again.
  if (platform::headless() && !audio.resting) {
    if (!take_sound(entry, decode(std::move(bytes)))) return -1;
  } else if (!audio.resting) {
    entry.decoding = decode_after(audio.last_job, std::move(bytes));
    audio.last_job = entry.decoding;
  }
  audio.sounds.push_back(std::move(entry));
  return static_cast<int>(audio.sounds.size() - 1);
}

int PlaySound(int sound, int play_type, int) {
  // The play record is for tests; the shipped game keeps none.
  if (platform::headless()) plays.push_back({sound, play_type, PlatformMilliseconds()});
  sound_entry *entry = find_sound(sound);
  if (!entry) return -1;
  if (audio.resting && audio.muted) {
    // Silent either way; music asked for meanwhile starts, paused, once the sound is on again.
    if (entry->bytes && entry->bytes->size() > LONG_SOUND_BYTES) audio.music_left = {sound, play_type, 0};
    return 0;
  }
  wake_from_rest();
  start_sound_work();
  // Deferred work waits for the next pass, so that the screen asking for the play is shown first.
  if (platform::THREADS) collect(*entry, false);
  if (entry->decoding.valid()) {
    // No more plays can sound at once than the sound has copies; the latest ones win.
    if (static_cast<int>(entry->waiting_plays.size()) >= entry->copies) entry->waiting_plays.erase(entry->waiting_plays.begin());
    entry->waiting_plays.push_back(play_type);
    return 0;
  }
  if (!entry->chunk && !entry->music) return -1;
  play_now(*entry, play_type);
  return 0;
}

const std::vector<SoundPlay> &SoundPlayLog() { return plays; }
