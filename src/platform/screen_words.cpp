// screen_words.cpp — the game's words for a screen reader: the screen's description and what it announces, handed to the page where there is one and kept for the tests.
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"
#include "platform/system/system.h"

namespace {

struct screen_words_record {
  std::string description;
  std::vector<std::string> announcements;
};

screen_words_record words;

constexpr std::size_t KEPT_ANNOUNCEMENTS = 1024;

}  // namespace

namespace platform {

void forget_screen_words() { words = screen_words_record{}; }

}  // namespace platform

// A page's label is read again by the screen reader at each change: it is set once per change, not
// once per pass.
void SetScreenDescription(const char *text) {
  if (!text || words.description == text) return;
  words.description = text;
  if (!platform::headless()) platform::page_describe_screen(words.description);
}

// The game announces only what happened, and the same words twice are two events (two fresh
// deals in a row): each is handed on. Only a headless run keeps them, for its test, and only the
// latest: a game played for hours must not grow by every word it said.
void AnnounceText(const char *text) {
  if (!text || !*text) return;
  if (!platform::headless()) {
    platform::page_announce(text);
    return;
  }
  if (words.announcements.size() >= KEPT_ANNOUNCEMENTS) {
    words.announcements.erase(words.announcements.begin(), words.announcements.begin() + KEPT_ANNOUNCEMENTS / 2);
  }
  words.announcements.emplace_back(text);
}

int ScreenWordsHeard() { return platform::headless() || platform::page_reads_words() ? 1 : 0; }

std::string ScreenDescription() { return words.description; }

const std::vector<std::string> &Announcements() { return words.announcements; }
