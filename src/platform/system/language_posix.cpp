// language_posix.cpp — the POSIX side of the player's language: glibc's gettext in a messages locale that is always installed.
#include <libintl.h>
#include <locale.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/system/system.h"

namespace {

bool is_c_locale(const char *name) { return !name || !std::strcmp(name, "C") || !std::strcmp(name, "POSIX"); }

}  // namespace

namespace platform {

// Beyond the environment, which the platform reads itself, POSIX has no setting of its own.
std::string system_locale_name() { return ""; }

// gettext ignores LANGUAGE in the C locale, and a player's locale is often named but never
// generated: C.UTF-8, which glibc always has, stands in for it. Only the messages category
// changes; numbers and the rest stay as the game has always had them.
bool start_translation(const std::string &languages, const std::string &folder, bool player_locale) {
  const char *messages = player_locale ? setlocale(LC_MESSAGES, "") : nullptr;
  if (is_c_locale(messages)) messages = setlocale(LC_MESSAGES, "C.UTF-8");
  if (is_c_locale(messages)) {
    std::fprintf(stderr, "tilora: no C.UTF-8 locale to translate in; the texts stay as written\n");
    return false;
  }
  setenv("LANGUAGE", languages.c_str(), 1);
  bindtextdomain(TEXT_DOMAIN, folder.c_str());
  bind_textdomain_codeset(TEXT_DOMAIN, "UTF-8");
  // glibc keeps the answers it has given until the domain is set again, even after LANGUAGE
  // changed (a test process starts the game in one language, then in another).
  textdomain(textdomain(nullptr));
  return true;
}

}  // namespace platform
