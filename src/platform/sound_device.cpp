// sound_device.cpp — the sound device: opened on the sound thread from the first play on, closed while the game rests in silence.
//
// Opening the sound device (a tenth of a second where ALSA has to find out there is none) and
// decoding the title music whole take longer than everything else the start-up does, so both
// happen one after another on a thread of their own, and only once the first play is asked for:
// until then the start-up has both cores to itself. A play asked for before its sound is ready
// starts as soon as it is (checked every pass). Only the opening and the decoding run off the
// main thread: every other mixer call stays on it. A headless test run does it all at once, so
// its plays are as exact as its virtual clock. Without threads (the browser) the same work waits,
// deferred, for the pass after the first play was asked for: the screen that asked is shown
// first, and opening the browser's audio takes a good part of a second.
//
// SDL's sound thread wakes for every buffer (11 times a second) even with the device paused, and
// its ALSA driver's device watch 10 times a second more, device or none. So when a still pass is
// about to wait and the sound is muted, or nothing plays, the device and SDL's audio are closed
// altogether (rest_sound); the next play, or the unmuting, opens them again on the sound thread
// as the first play did, decodes the sounds again from the bytes each keeps, and the music goes
// on from where it stood.
#include <SDL.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/mixer_library.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"
#include "platform/sound_state.h"
#include "platform/system/system.h"

namespace platform::sound {

sound_state audio;
std::atomic<bool> mixer_open{false};

}  // namespace platform::sound

using namespace platform::sound;

namespace {

using platform::mixer;

// Where the opening and decoding run: on a thread of their own, or deferred to when their result
// is taken where there are none.
std::launch background() { return platform::THREADS ? std::launch::async : std::launch::deferred; }

// The driver it opened on first, then SDL's own search: the search may cost a tenth of a second
// each time, and the driver that worked at the start most likely works again.
void open_mixer_again(const std::string &driver) {
  if (!driver.empty() && open_mixer(driver.c_str())) return;
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!open_mixer(nullptr)) open_mixer("dummy");
}

bool device_busy() {
  if (audio.last_job.valid() && audio.last_job.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return true;
  for (const sound_entry &entry : audio.sounds) {
    if (entry.decoding.valid()) return true;
  }
  return false;
}

// Everything the mixer held goes; each sound keeps its bytes and its channels' place, and the
// music its place in the file.
void close_at_rest() {
  audio.music_left = {};
  if (audio.music_sound > 0 && mixer().PlayingMusic()) {
    const sound_entry &music = audio.sounds[static_cast<std::size_t>(audio.music_sound)];
    const double seconds = mixer().GetMusicPosition(music.music);
    audio.music_left = {audio.music_sound, audio.music_play_type, seconds > 0 ? seconds : 0};
  }
  mixer().HaltChannel(-1);
  mixer().HaltMusic();
  for (sound_entry &entry : audio.sounds) {
    mixer().FreeChunk(entry.chunk);
    entry.chunk = nullptr;
    if (entry.music) mixer().FreeMusic(entry.music);
    entry.music = nullptr;
    entry.music_bytes = nullptr;
  }
  mixer().CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mixer_open = false;
  audio.resting = true;
}

}  // namespace

namespace platform::sound {

bool open_mixer(const char *driver) {
  // An override, so that a stray SDL_AUDIODRIVER cannot send a test's sound somewhere else.
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (mixer().OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, MIXER_BUFFER_SAMPLES) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mixer().AllocateChannels(0);
  if (const char *opened = SDL_GetCurrentAudioDriver()) audio.driver = opened;
  mixer_open = true;
  return true;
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

std::shared_future<decoded> decode_after(std::shared_future<decoded> previous,
                                         std::shared_ptr<const std::vector<unsigned char>> bytes) {
  auto job = [previous = std::move(previous), bytes = std::move(bytes)] {
    if (previous.valid()) previous.wait();
    return decode(bytes);
  };
  if (platform::headless()) {
    std::promise<decoded> done;
    done.set_value(job());
    return done.get_future().share();
  }
  return std::async(background(), std::move(job)).share();
}

void start_sound_work() {
  if (audio.playing_asked) return;
  audio.playing_asked = true;
  audio.first_play.set_value();
}

// The plays asked for meanwhile wait for their sound as they did at the first play.
void wake_from_rest() {
  if (!audio.resting) return;
  audio.resting = false;
  auto open = [previous = audio.last_job, driver = audio.driver] {
    if (previous.valid()) previous.wait();
    open_mixer_again(driver);
    return decoded{};
  };
  if (platform::headless()) {
    open();
    audio.last_job = {};
  } else {
    audio.last_job = std::async(background(), std::move(open)).share();
  }
  audio.channels_lost = true;
  for (sound_entry &entry : audio.sounds) {
    if (!entry.bytes || entry.failed) continue;
    entry.decoding = decode_after(audio.last_job, entry.bytes);
    audio.last_job = entry.decoding;
  }
  // A headless run's sound is as exact as its clock: all of it is back at once.
  if (platform::headless()) {
    for (sound_entry &entry : audio.sounds) collect(entry, true);
  }
}

}  // namespace platform::sound

namespace platform {

void open_sound() {
  forget_plays();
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

bool sound_work_pending() { return audio.playing_asked && device_busy(); }

// Unmuted, the music plays on every screen, so in practice this rests a muted game; a device that
// is still opening or decoding is left to finish first.
void rest_sound() {
  if (!SOUND_RESTS || audio.resting || !mixer_open || device_busy()) return;
  if (!audio.muted && (mixer().Playing(-1) > 0 || mixer().PlayingMusic())) return;
  close_at_rest();
}

bool sound_resting() { return audio.resting; }

}  // namespace platform
