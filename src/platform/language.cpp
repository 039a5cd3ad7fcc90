// language.cpp — the player's language, chosen once at start, and the game's fixed texts looked up in it through gettext.
//
// The game's texts as written (some Japanese, some English) are what a Japanese locale gets, and
// so do the C and POSIX locales and no locale at all, where the tests run: their screens never
// change. Any other locale gets its own translation where there is one, and English where not.
// A headless run takes its language from its options alone, so it draws the same on any machine.
#include <SDL.h>
#include <libintl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"
#include "platform/system/system.h"

namespace {

struct language_state {
  bool translating = false;  // false: every text as written, gettext never asked
};

language_state language;

// "ja" of "ja_JP.UTF-8".
std::string_view language_part(std::string_view locale) { return locale.substr(0, locale.find_first_of("_.@")); }

bool is_c_locale(std::string_view locale) {
  const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  return name == "C" || name == "POSIX";
}

// Catalogues are found by language and territory; the character set of a locale's name plays no part.
std::string without_codeset(std::string_view locale) {
  const std::size_t dot = locale.find('.');
  if (dot == std::string_view::npos) return std::string(locale);
  std::string name(locale.substr(0, dot));
  if (const std::size_t at = locale.find('@', dot); at != std::string_view::npos) name += locale.substr(at);
  return name;
}

std::vector<std::string_view> entries_of(std::string_view list) {
  std::vector<std::string_view> entries;
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view entry = list.substr(0, colon);
    if (!entry.empty() && !is_c_locale(entry)) entries.push_back(entry);
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return entries;
}

std::string environment(const char *name) {
  const char *value = std::getenv(name);
  return value ? value : "";
}

// The player's locale settings are read here rather than asked of setlocale, which fails for a
// locale that is named but not installed, as players' locales often are.
std::string player_languages() {
  platform::locale_settings settings{environment("LANGUAGE"), environment("LC_ALL"), environment("LC_MESSAGES"),
                                     environment("LANG")};
  if (settings.lc_all.empty() && settings.lc_messages.empty() && settings.lang.empty()) {
    settings.lang = platform::system_locale_name();
  }
  return platform::message_languages(settings);
}

// The catalogues beside the program (the build folder, the Windows zip), else where they are
// installed: found from the program's own folder first, so that a staged or moved install finds them.
std::string locale_folder() {
  if (platform::headless() && !platform::headless_options().locale_folder.empty()) {
    return platform::headless_options().locale_folder;
  }
  std::vector<std::string> candidates;
  if (char *base = SDL_GetBasePath()) {
    candidates.push_back(std::string(base) + "locale");
#ifdef TILORA_LOCALE_FROM_PROGRAM
    candidates.push_back(std::string(base) + TILORA_LOCALE_FROM_PROGRAM);
#endif
    SDL_free(base);
  }
#ifdef TILORA_INSTALLED_LOCALE_DIR
  candidates.push_back(TILORA_INSTALLED_LOCALE_DIR);
#endif
  for (const std::string &folder : candidates) {
    if (platform::is_folder(folder.c_str())) return folder;
  }
  return "";
}

}  // namespace

namespace platform {

std::string message_languages(const locale_settings &settings) {
  const std::string &locale = !settings.lc_all.empty()        ? settings.lc_all
                              : !settings.lc_messages.empty() ? settings.lc_messages
                                                              : settings.lang;
  // gettext itself ignores LANGUAGE in the C locale.
  if (locale.empty() || is_c_locale(locale)) return "";
  std::vector<std::string_view> wanted = entries_of(settings.language);
  if (wanted.empty()) wanted.push_back(locale);
  std::string list;
  bool english = false;
  for (std::string_view entry : wanted) {
    if (!list.empty()) list += ':';
    list += without_codeset(entry);
    // The texts as written are the Japanese ones: a Japanese entry ends the search, lest a text
    // its catalogue leaves as written be looked up further down the list.
    if (language_part(entry) == "ja") return list;
    english = english || language_part(entry) == "en";
  }
  return english ? list : list + ":en";
}

void open_language() {
  language = language_state{};
  const std::string languages = headless() ? headless_options().language : player_languages();
  if (languages.empty()) return;
  const std::string folder = locale_folder();
  if (folder.empty()) {
    std::fprintf(stderr, "tilora: the translations are missing; the texts stay as written\n");
    return;
  }
  language.translating = start_translation(languages, folder, !headless());
}

void close_language() { language = language_state{}; }

}  // namespace platform

const char *TranslateText(const char *text) {
  // gettext answers the empty text with its catalogue's header.
  if (!language.translating || !text || !*text) return text;
  return dgettext(platform::TEXT_DOMAIN, text);
}
