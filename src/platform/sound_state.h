// sound_state.h — what the sound's two files share: the sounds, the device's state, and the calls between playing and the device.
#pragma once

#include <atomic>
#include <cstddef>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/mixer_library.h"
#include "platform/platform.h"

namespace platform::sound {

// A sound file larger than this (the title music) is played as the mixer's music, decoded as it
// plays from the file's bytes in memory: decoded whole, its 24 seconds would take 4 MiB, and
// twice that while the mixer converts them, more than a third of what the whole game needs.
// Only one such sound plays at a time, which is all the game asks of its music.
constexpr std::size_t LONG_SOUND_BYTES = 256u << 10;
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
  std::shared_ptr<const std::vector<unsigned char>> bytes;  // the file, kept to decode it again after a rest
  std::shared_ptr<const std::vector<unsigned char>> music_bytes;
  std::shared_future<decoded> decoding;  // valid until the decode has been collected
  std::vector<int> waiting_plays;            // play types asked for while it was decoding
  int first_channel = 0;
  int copies = 0;
  bool has_channels = false;
  bool failed = false;  // the decode gave nothing: no sound at all
};

// The music as it stood when the device was closed at rest, to go on with once it is open again.
struct resting_music {
  int sound = 0;  // none
  int play_type = PLAY_LOOP;
  double seconds = 0;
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
  int music_sound = 0;       // the sound last started as the music
  int music_play_type = PLAY_LOOP;
  std::string driver;        // the one the device opened on, to open it again without a search
  bool resting = false;      // the device closed at rest
  resting_music music_left;  // what to go on with when it opens again
  bool channels_lost = false;  // the device opened again, its channels not yet allocated again
};

extern sound_state audio;
extern std::atomic<bool> mixer_open;

// The device (sound_device.cpp).
bool open_mixer(const char *driver);  // on the named SDL audio driver, or SDL's own choice for nullptr
decoded decode(std::shared_ptr<const std::vector<unsigned char>> bytes);
// The decoding of one sound after the job before it: on the sound thread, deferred to when it is
// taken where there are no threads, or at once in a headless run.
std::shared_future<decoded> decode_after(std::shared_future<decoded> previous,
                                         std::shared_ptr<const std::vector<unsigned char>> bytes);
void start_sound_work();  // from the first play on, the sound thread opens the device and decodes
void wake_from_rest();    // a closed device opened again, every sound decoded again

// Playing (sound.cpp).
void apply_mute();
void collect(sound_entry &entry, bool wait);
void forget_plays();

}  // namespace platform::sound
