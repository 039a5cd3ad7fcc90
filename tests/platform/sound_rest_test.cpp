// sound_rest_test.cpp — the sound device closed while the game rests muted or silent, and opened again with the music where it stood.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "media/media_files.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"

namespace {

// Over 256 KiB (6 s and more) a tone plays as the mixer's music.
using media::tone_wav;

// The dummy driver plays in real time: waits, up to 5 s, for what it is asked to reach.
bool comes_true(const std::function<bool()> &condition) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    SDL_Delay(5);
  }
  return true;
}

bool device_open() { return SDL_WasInit(SDL_INIT_AUDIO) != 0 && Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

class SoundRest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessPlatform(HeadlessOptions{});
    ASSERT_EQ(StartPlatform(), 0);
    music_ = LoadSound(media::write_file("rest_music.wav", tone_wav(8.0, 220)).c_str(), 3, -1);
    click_ = LoadSound(media::write_file("rest_click.wav", tone_wav(2.0, 880)).c_str(), 3, -1);
    ASSERT_GT(music_, 0);
    ASSERT_GT(click_, 0);
  }
  void TearDown() override { ShutPlatform(); }
  int music_ = 0;
  int click_ = 0;
};

// Only a muted sound, or one that plays nothing, lets the device close; SDL's audio goes with it,
// so none of its threads is left to wake.
TEST_F(SoundRest, TheDeviceClosesAtRestOnlyWhenMutedOrSilent) {
  const struct {
    const char *name;
    bool music, click, muted, rests;
  } cases[] = {
      {"nothing played", false, false, false, true},
      {"music playing", true, false, false, false},
      {"a click playing", false, true, false, false},
      {"music and a click playing", true, true, false, false},
      {"music, muted", true, false, true, true},
      {"a click, muted", false, true, true, true},
      {"nothing, muted", false, false, true, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    if (c.music) {
      ASSERT_EQ(PlaySound(music_, PLAY_LOOP, 1), 0);
    }
    if (c.click) {
      ASSERT_EQ(PlaySound(click_, PLAY_ONCE, 1), 0);
    }
    SetSoundMute(c.muted ? 1 : 0);
    platform::rest_sound();
    EXPECT_EQ(platform::sound_resting(), c.rests);
    EXPECT_EQ(device_open(), !c.rests);
    // Back to an open device with nothing playing for the next case.
    SetSoundMute(0);
    if (platform::sound_resting()) {
      ASSERT_EQ(PlaySound(click_, PLAY_ONCE, 1), 0);
    }
    EXPECT_TRUE(device_open());
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
}

std::string shipped_music() {
  const char *source = std::getenv("TILORA_SOURCE");
  return std::string(source ? source : ".") + "/dat/system/sound/kesiki.mp3";
}

// The shipped MP3 seeks to the sample; SDL_mixer 2.6 seeks a WAV played as music to whole seconds.
TEST_F(SoundRest, UnmutedTheMusicGoesOnFromWhereItStood) {
  const struct {
    const char *name;
    std::string path;
    double played, earliest_back_by;
  } cases[] = {
      {"the shipped MP3", shipped_music(), 0.6, 0.15},
      {"a WAV", media::write_file("rest_music_wav.wav", tone_wav(8.0, 330)), 1.3, 1.0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    if (!std::filesystem::exists(c.path)) {
      ADD_FAILURE() << "no " << c.path;
      continue;
    }
    const int music = LoadSound(c.path.c_str(), 1, -1);
    ASSERT_GT(music, 0);
    ASSERT_EQ(PlaySound(music, PLAY_LOOP, 1), 0);
    ASSERT_TRUE(comes_true([&] { return Mix_GetMusicPosition(nullptr) > c.played; }));
    SetSoundMute(1);
    const double stood = Mix_GetMusicPosition(nullptr);
    platform::rest_sound();
    ASSERT_TRUE(platform::sound_resting());
    ASSERT_FALSE(device_open());

    SetSoundMute(0);
    EXPECT_FALSE(platform::sound_resting());
    ASSERT_TRUE(device_open());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME);
    const double back_at = Mix_GetMusicPosition(nullptr);
    EXPECT_GE(back_at, stood - c.earliest_back_by) << "from where it stood, not from the start";
    EXPECT_LE(back_at, stood + 0.3);
    // It plays on from there.
    EXPECT_TRUE(comes_true([&] { return Mix_GetMusicPosition(nullptr) > back_at + 0.2; }));
  }
}

TEST_F(SoundRest, MusicAskedForWhileRestingMutedStartsFromItsBeginningWhenUnmuted) {
  ASSERT_EQ(PlaySound(music_, PLAY_LOOP, 1), 0);
  ASSERT_TRUE(comes_true([] { return Mix_GetMusicPosition(nullptr) > 0.5; }));
  SetSoundMute(1);
  platform::rest_sound();
  ASSERT_TRUE(platform::sound_resting());
  // A screen starts its music again while the sound is off: nothing opens for it.
  EXPECT_EQ(PlaySound(music_, PLAY_LOOP, 1), 0);
  EXPECT_EQ(PlaySound(click_, PLAY_ONCE, 1), 0);
  EXPECT_TRUE(platform::sound_resting());
  EXPECT_FALSE(device_open());

  SetSoundMute(0);
  ASSERT_TRUE(device_open());
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_LT(Mix_GetMusicPosition(nullptr), 0.3);
  EXPECT_EQ(Mix_Playing(-1), 0) << "a click made while muted is not heard later";
}

// A play while the device rests in silence opens it again; each sound keeps its copies' channels.
TEST_F(SoundRest, APlayAtRestOpensTheDeviceAgainWithEverySoundsChannels) {
  platform::rest_sound();
  ASSERT_TRUE(platform::sound_resting());
  const int channels = 3;  // the click's copies; the music streams without a channel
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PlaySound(click_, PLAY_ONCE, 1), 0);
  EXPECT_FALSE(platform::sound_resting());
  ASSERT_TRUE(device_open());
  EXPECT_EQ(Mix_AllocateChannels(-1), channels);
  EXPECT_EQ(Mix_Playing(-1), 3);
  EXPECT_EQ(PlaySound(music_, PLAY_LOOP, 1), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // Muted in the middle of it all, the next rest closes the device again.
  SetSoundMute(1);
  platform::rest_sound();
  EXPECT_TRUE(platform::sound_resting());
}

// A sound loaded while the device rests is decoded with the others when it opens again.
TEST_F(SoundRest, ASoundLoadedAtRestPlaysOnceTheDeviceIsBack) {
  platform::rest_sound();
  ASSERT_TRUE(platform::sound_resting());
  const int late = LoadSound(media::write_file("rest_late.wav", tone_wav(1.0, 440)).c_str(), 1, -1);
  ASSERT_GT(late, 0);
  EXPECT_TRUE(platform::sound_resting());
  EXPECT_EQ(PlaySound(late, PLAY_ONCE, 1), 0);
  ASSERT_TRUE(device_open());
  EXPECT_EQ(Mix_Playing(-1), 1);
}

}  // namespace
