// sound_test.cpp — loading and playing sounds: bad files, copies that overlap, silence without a device, and real output.
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <cmath>

#include "media/media_files.h"

namespace {

using media::bytes;

using media::tone_wav;

class Sound : public ::testing::Test {
 protected:
  void start(const std::string &capture = "") {
    HeadlessOptions options;
    options.audio_capture_path = capture;
    UseHeadlessPlatform(options);
    ASSERT_EQ(StartPlatform(), 0);
    started_ = true;
  }
  void TearDown() override {
    if (started_) ShutPlatform();
  }
  bool started_ = false;
};

TEST_F(Sound, FilesThatAreNoSoundFailToLoad) {
  start();
  const bytes wav = tone_wav(0.1);
  const std::string fifo = (media::scratch() / "sound_fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    const char *name;
    std::string path;
  } cases[] = {
      {"missing", (media::scratch() / "no such sound.mp3").string()},
      {"empty", media::write_file("empty.mp3", {})},
      {"text", media::write_file("text.mp3", {'n', 'o', ' ', 's', 'o', 'u', 'n', 'd', '\n'})},
      {"zeros", media::write_file("zeros.mp3", bytes(4096, 0))},
      {"wav_header_cut", media::write_file("cut.wav", media::cut(wav, 30))},
      {"picture", media::write_file("picture.mp3", media::png_of(8, 8, media::pattern))},
      {"folder", media::scratch().string()},
      {"fifo", fifo},
      {"device", "/dev/zero"},
  };
  for (const auto &c : cases) {
    media::hang_guard guard(c.name);
    EXPECT_EQ(LoadSound(c.path.c_str(), 3, -1), -1) << c.name;
  }
  EXPECT_EQ(LoadSound(nullptr, 3, -1), -1);
}

TEST_F(Sound, PlayingNoSoundDoesNothingButIsLogged) {
  start();
  EXPECT_EQ(PlaySound(-1, PLAY_ONCE, 1), -1);
  EXPECT_EQ(PlaySound(0, PLAY_LOOP, 1), -1);
  EXPECT_EQ(PlaySound(12345, PLAY_ONCE, 1), -1);
  EXPECT_EQ(Mix_Playing(-1), 0);
  ASSERT_EQ(SoundPlayLog().size(), 3u);
  EXPECT_EQ(SoundPlayLog()[0].sound, -1);
  EXPECT_EQ(SoundPlayLog()[1].play_type, PLAY_LOOP);
}

TEST_F(Sound, AWavLoadsAndPlaysOnceOrLooping) {
  start();
  const int sound = LoadSound(media::write_file("tone.wav", tone_wav(0.05)).c_str(), 3, -1);
  ASSERT_GT(sound, 0);
  EXPECT_EQ(PlaySound(sound, PLAY_LOOP, 1), 0);
  EXPECT_EQ(PlaySound(sound, PLAY_ONCE, 1), 0);
  EXPECT_EQ(Mix_Playing(-1), 2);
  // A 50 ms play ends on its own; the loop goes on.
  SDL_Delay(400);
  EXPECT_EQ(Mix_Playing(-1), 1);
  ASSERT_EQ(SoundPlayLog().size(), 2u);
  EXPECT_EQ(SoundPlayLog()[0].sound, sound);
  EXPECT_EQ(SoundPlayLog()[0].play_type, PLAY_LOOP);
  EXPECT_EQ(SoundPlayLog()[1].play_type, PLAY_ONCE);
}

TEST_F(Sound, AtMostItsCopiesOfOneSoundPlayAtOnceAndOtherSoundsPlayOn) {
  start();
  const int music = LoadSound(media::write_file("long.wav", tone_wav(5.0, 220)).c_str(), 3, -1);
  const int click = LoadSound(media::write_file("click.wav", tone_wav(5.0, 880)).c_str(), 3, -1);
  ASSERT_GT(music, 0);
  ASSERT_GT(click, 0);
  EXPECT_EQ(PlaySound(music, PLAY_LOOP, 1), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PlaySound(click, PLAY_ONCE, 1), 0);
  EXPECT_EQ(Mix_Playing(-1), 4);
  // A fourth click restarts the oldest of its three copies; the music is not cut off.
  EXPECT_EQ(PlaySound(click, PLAY_ONCE, 1), 0);
  EXPECT_EQ(Mix_Playing(-1), 4);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(PlaySound(click, PLAY_ONCE, 1), 0);
  EXPECT_EQ(Mix_Playing(-1), 4);
}

SDL_KeyboardEvent m_key(bool repeat = false) {
  SDL_KeyboardEvent key{};
  key.type = SDL_KEYDOWN;
  key.keysym.scancode = SDL_SCANCODE_M;
  key.repeat = repeat ? 1 : 0;
  return key;
}

// Muted, the music stands still where it is, so unmuting goes on from there; clicks sound at no
// volume. Music started while muted starts standing still.
TEST_F(Sound, MMutesAllSoundAndUnmutesWithTheMusicGoingOnWhereItStood) {
  start();
  const int music = LoadSound(media::write_file("music.wav", tone_wav(7.0, 220)).c_str(), 3, -1);
  const int click = LoadSound(media::write_file("short.wav", tone_wav(0.5, 880)).c_str(), 3, -1);
  ASSERT_GT(music, 0);
  ASSERT_GT(click, 0);
  platform::platform_key(m_key());
  EXPECT_EQ(PlaySound(music, PLAY_LOOP, 1), 0);
  EXPECT_EQ(PlaySound(click, PLAY_ONCE, 1), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_PausedMusic(), 1);
  EXPECT_EQ(Mix_Volume(-1, -1), 0);

  platform::platform_key(m_key(true));
  EXPECT_EQ(Mix_PausedMusic(), 1) << "a key repeat is no new press";
  platform::platform_key(m_key());
  EXPECT_EQ(Mix_PausedMusic(), 0);
  EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME);

  platform::platform_key(m_key());
  EXPECT_EQ(Mix_PausedMusic(), 1);
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "paused, not stopped";
  platform::platform_key(m_key());
  EXPECT_EQ(Mix_PausedMusic(), 0);
}

TEST_F(Sound, WithoutASoundDeviceSoundsStillLoadAndPlaySilently) {
  // No StartPlatform: the platform's sound is opened as a real run opens it, on a driver that
  // cannot exist, so only the fall-back to silence can work.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  platform::open_sound();
  const int sound = LoadSound(media::write_file("silent.wav", tone_wav(0.1)).c_str(), 3, -1);
  EXPECT_GT(sound, 0);
  EXPECT_EQ(PlaySound(sound, PLAY_ONCE, 1), 0);
  // A real run opens the device and decodes on the sound thread; the play starts once that is done.
  platform::finish_sound_work();
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  EXPECT_EQ(Mix_Playing(-1), 1);
  platform::close_sound();
  unsetenv("SDL_AUDIODRIVER");
}

// The 16-bit samples SDL's disk driver wrote while the sound played.
std::vector<std::int16_t> captured_while_playing(const std::string &sound_path, int play_milliseconds) {
  const std::string capture = (media::scratch() / ("capture-" + std::to_string(play_milliseconds) + ".raw")).string();
  HeadlessOptions options;
  options.audio_capture_path = capture;
  UseHeadlessPlatform(options);
  EXPECT_EQ(StartPlatform(), 0);
  const int sound = LoadSound(sound_path.c_str(), 3, -1);
  EXPECT_GT(sound, 0);
  EXPECT_EQ(PlaySound(sound, PLAY_LOOP, 1), 0);
  // The disk driver writes in real time; the platform's own clock is virtual here.
  SDL_Delay(static_cast<Uint32>(play_milliseconds));
  ShutPlatform();
  const bytes raw = media::read_file(capture);
  std::vector<std::int16_t> samples(raw.size() / 2);
  std::memcpy(samples.data(), raw.data(), samples.size() * 2);
  return samples;
}

int zero_crossings(const std::vector<std::int16_t> &samples) {
  int crossings = 0;
  for (std::size_t i = 2; i < samples.size(); i += 2) crossings += (samples[i] < 0) != (samples[i - 2] < 0);
  return crossings;
}

TEST(SoundOutput, APlayedWavReachesTheMixersOutput) {
  const std::vector<std::int16_t> samples =
      captured_while_playing(media::write_file("out.wav", tone_wav(1.0, 440, 0.5)), 500);
  ASSERT_GT(samples.size(), 44100u / 4) << "a quarter second of stereo output at least";
  int loudest = 0;
  for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(int(s)));
  EXPECT_GT(loudest, 8000);
  EXPECT_GT(zero_crossings(samples), 100) << "a tone, not a click";
}

std::string shipped_sound(const char *name) {
  const char *source = std::getenv("TILORA_SOURCE");
  return std::string(source ? source : ".") + "/dat/system/sound/" + name;
}

TEST(SoundOutput, TheShippedTitleMusicReachesTheMixersOutput) {
  const std::string path = shipped_sound("kesiki.mp3");
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path << " yet";
  const std::vector<std::int16_t> samples = captured_while_playing(path, 1500);
  int loud = 0;
  for (std::int16_t s : samples) loud += std::abs(int(s)) > 500;
  EXPECT_GT(loud, 1000);
  EXPECT_GT(zero_crossings(samples), 50);
}

TEST_F(Sound, TheShippedClickLoadsFromItsMp3) {
  const std::string path = shipped_sound("pi01.mp3");
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path << " yet";
  start();
  const int click = LoadSound(path.c_str(), 3, -1);
  EXPECT_GT(click, 0);
  EXPECT_EQ(PlaySound(click, PLAY_ONCE, 1), 0);
}

}  // namespace
