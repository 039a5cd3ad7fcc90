// system_preferences.cpp — what the player asked of the whole system that the game starts from: less motion.
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"
#include "platform/system/system.h"

int GetSystemReduceMotion() {
  if (platform::headless()) return platform::headless_options().reduce_motion != 0 ? 1 : 0;
  return platform::system_reduces_motion() ? 1 : 0;
}
