// sound.cpp — loading sounds whole into memory and playing them once or looping, several copies at a time.
//
// Each sound owns as many mixer channels as it has copies, so its plays never cut off another
// sound's; a play when all of them are busy restarts the one that started first. A long sound
// streams as the mixer's music instead (see LONG_SOUND_BYTES).
//
// Opening the sound device (a tenth of a second where ALSA has to find out there is none) and
// decoding the title music whole take longer than everything else the start-up does, so both
// happen one after another on a thread of their own, and only once the first play is asked for:
// until then the start-up has both cores to itself. A play asked for before its sound is ready
// starts as soon as it is (checked every pass). Only the opening and
// the decoding run off the main thread: every other mixer call stays on it. A headless test run
// does it all at once, so its plays are as exact as its virtual clock. Without threads (the
// browser) the same work waits, deferred, for the pass after the first play was asked for: the
// screen that asked is shown first, and opening the browser's audio takes a good part of a second.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <utility>
#include <vector>

#include "platform/mixer_library.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"
#include "platform/system/system.h"

namespace {

using platform::mixer;

// Far beyond any sound the game ships.
constexpr std::size_t MAX_SOUND_FILE_BYTES = 64u << 20;
// A sound file larger than this (the title music) is played as the mixer's music, decoded as it
// plays from the file's bytes in memory: decoded whole, its 24 seconds would take 4 MiB, and
// twice that while the mixer converts them, more than a third of what the whole game needs.
// Only one such sound plays at a time, which is all the game asks of its music.
constexpr std::size_t LONG_SOUND_BYTES = 256u << 10;
// More overlapping plays than this of one sound would only be noise.
constexpr int MAX_COPIES = 16;
// The mixer's buffer: the sound thread wakes once per buffer, for the music on every screen. At
// 4096 samples (93 ms) it wakes 11 times a second instead of 43 at 1024, which takes a still
// screen's whole cost from about 0.6 to about 0.25 % of a core; a click may sound up to 70 ms later.
constexpr int MIXER_BUFFER_SAMPLES = 4096;

// What the sound thread hands back: a short sound decoded whole, or a long one ready to stream.
struct decoded {
  Mix_Chunk *chunk = nullptr;
  Mix_Music *music = nullptr;
  std::shared_ptr<const std::vector<unsigned char>> bytes;  // what the music is read from
};

struct sound_entry {
  Mix_Chunk *chunk = nullptr;  // with its channels allocated
  Mix_Music *music = nullptr;
  std::shared_ptr<const std::vector<unsigned char>> music_bytes;
  std::shared_future<decoded> decoding;  // valid until the decode has been collected
  std::vector<int> waiting_plays;            // play types asked for while it was decoding
  int first_channel = 0;
  int copies = 0;
  bool failed = false;  // the decode gave nothing: no sound at all
};

struct sound_state {
  bool open = false;  // the mixer is open, or being opened by the sound thread
  bool muted = false;
  // Slot 0 stays empty, as with images: 0 is never a sound.
  std::vector<sound_entry> sounds = std::vector<sound_entry>(1);
  std::vector<unsigned long long> channel_started;  // play number of each channel's latest play
  unsigned long long plays_started = 0;
  std::shared_future<decoded> last_job;  // the opening, then each decode, waits for the one before
  std::promise<void> first_play;         // the opening waits for it
  bool playing_asked = false;
};

sound_state audio;
std::atomic<bool> mixer_open{false};
std::vector<SoundPlay> plays;

// Opens the mixer on the named SDL audio driver, or SDL's own choice for nullptr.
bool open_mixer(const char *driver) {
  // An override, so that a stray SDL_AUDIODRIVER cannot send a test's sound somewhere else.
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (mixer().OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, MIXER_BUFFER_SAMPLES) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mixer().AllocateChannels(0);
  mixer_open = true;
  return true;
}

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

decoded decode(std::shared_ptr<const std::vector<unsigned char>> bytes) {
  decoded sound;
  if (!mixer_open) return sound;
  SDL_RWops *rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  if (!rw) return sound;
  if (bytes->size() > LONG_SOUND_BYTES) {
    sound.music = mixer().LoadMUS_RW(rw, 1);
    if (sound.music) sound.bytes = std::move(bytes);
  } else {
    sound.chunk = mixer().LoadWAV_RW(rw, 1);
  }
  return sound;
}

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

void play_now(sound_entry &entry, int play_type) {
  if (entry.music) {
    mixer().PlayMusic(entry.music, play_type == PLAY_LOOP ? -1 : 0);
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
  return true;
}

// Where the opening and decoding run: on a thread of their own, or deferred to when their result
// is taken where there are none.
std::launch background() { return platform::THREADS ? std::launch::async : std::launch::deferred; }

// Takes the decoded sound once its thread is done, or at once with `wait`, and starts the plays
// that were asked for meanwhile.
void collect(sound_entry &entry, bool wait) {
  if (!entry.decoding.valid() || (!wait && !audio.playing_asked)) return;
  // Deferred work (no threads) is done here, as the result is taken.
  if (!wait && entry.decoding.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
  decoded sound = entry.decoding.get();
  entry.decoding = {};
  if (!take_sound(entry, std::move(sound))) return;
  for (int play_type : std::exchange(entry.waiting_plays, {})) play_now(entry, play_type);
}

// From the first play on, the sound thread opens the device and decodes.
void start_sound_work() {
  if (audio.playing_asked) return;
  audio.playing_asked = true;
  audio.first_play.set_value();
}

}  // namespace

namespace platform {

void open_sound() {
  plays.clear();
  audio = sound_state{};
  mixer_open = false;
  if (headless()) {
    if (!load_mixer()) return;
    mixer().Init(MIX_INIT_MP3);
    const std::string &capture = headless_options().audio_capture_path;
    if (!capture.empty()) SDL_setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    audio.open = (!capture.empty() && open_mixer("disk")) || open_mixer("dummy");
  } else {
    // No sound device is no reason not to play: the game then runs silent on the dummy driver.
    audio.last_job = std::async(background(), [asked = audio.first_play.get_future()] {
                       asked.wait();
                       if (!load_mixer()) return decoded{};
                       mixer().Init(MIX_INIT_MP3);
                       if (!open_mixer(nullptr)) open_mixer("dummy");
                       return decoded{};
                     }).share();
    audio.open = true;
  }
}

void finish_sound_work() {
  start_sound_work();
  if (audio.last_job.valid()) audio.last_job.wait();
  for (sound_entry &entry : audio.sounds) collect(entry, true);
}

// The play log survives the shut-down so that a test can read it after the run.
void close_sound() {
  finish_sound_work();
  if (mixer_open) {
    mixer().HaltChannel(-1);
    mixer().HaltMusic();
    for (sound_entry &entry : audio.sounds) {
      mixer().FreeChunk(entry.chunk);
      if (entry.music) mixer().FreeMusic(entry.music);
    }
    mixer().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (mixer_loaded()) mixer().Quit();
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  audio = sound_state{};
  mixer_open = false;
}

void update_sounds() {
  for (sound_entry &entry : audio.sounds) collect(entry, false);
}

bool sound_work_pending() {
  if (!audio.playing_asked) return false;
  if (audio.last_job.valid() && audio.last_job.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    return true;
  }
  for (const sound_entry &entry : audio.sounds) {
    if (entry.decoding.valid()) return true;  // done or not, its plays start in the next pass
  }
  return false;
}

void toggle_mute() {
  audio.muted = !audio.muted;
  apply_mute();
}

}  // namespace platform

int SetSoundMute(int muted) {
  if (audio.muted == (muted != 0)) return 0;
  platform::toggle_mute();
  return 0;
}

int GetSoundMute() { return audio.muted ? 1 : 0; }

int LoadSound(const char *path, int copies, int) {
  if (!audio.open) return -1;
  auto bytes = std::make_shared<std::vector<unsigned char>>();
  if (!platform::read_regular_file(path, MAX_SOUND_FILE_BYTES, *bytes) || !looks_like_sound(*bytes)) return -1;
  sound_entry entry;
  entry.copies = copies < 1 ? 1 : copies > MAX_COPIES ? MAX_COPIES : copies;
  // The mixer recognises WAV, MP3, Ogg and the rest from the bytes.
  if (platform::headless()) {
    if (!take_sound(entry, decode(std::move(bytes)))) return -1;
  } else {
    entry.decoding = std::async(background(), [previous = audio.last_job, bytes = std::move(bytes)] {
                       if (previous.valid()) previous.wait();
                       return decode(bytes);
                     }).share();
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
