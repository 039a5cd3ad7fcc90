// sound.cpp — loading sounds whole into memory and playing them once or looping.
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"

namespace {
std::vector<SoundPlay> plays;
}

namespace platform {
void open_sound() {}
void close_sound() { plays.clear(); }
}  // namespace platform

int LoadSound(const char *, int, int) { return -1; }
int PlaySound(int sound, int play_type, int) {
  plays.push_back({sound, play_type, PlatformMilliseconds()});
  return sound < 0 ? -1 : 0;
}
const std::vector<SoundPlay> &SoundPlayLog() { return plays; }
