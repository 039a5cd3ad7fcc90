// language_win32.cpp — the Windows side of the player's language: the display language, and GNU libintl linked in.
#include <windows.h>
#include <libintl.h>
#include <stdlib.h>

#include <string>

#include "platform/system/system.h"

namespace platform {

// As libintl names it, "ja_JP": Windows' own names ("ja-JP") are not gettext's.
std::string system_locale_name() {
  const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  wchar_t language[16], country[16];
  if (!GetLocaleInfoW(locale, LOCALE_SISO639LANGNAME, language, 16)) return "";
  std::string name = narrow(language);
  if (GetLocaleInfoW(locale, LOCALE_SISO3166CTRYNAME, country, 16)) name += "_" + narrow(country);
  return name;
}

// libintl reads LANGUAGE from the C runtime's environment, and on Windows heeds it whatever the
// locale (only an LC_ALL, LC_MESSAGES or LANG of C would stop it, and those choose no translation).
// The folder may hold any character: it is given as UTF-16.
bool start_translation(const std::string &languages, const std::string &folder, bool) {
  _putenv_s("LANGUAGE", languages.c_str());
  wbindtextdomain(TEXT_DOMAIN, widen(folder.c_str()).c_str());
  bind_textdomain_codeset(TEXT_DOMAIN, "UTF-8");
  // libintl keeps the answers it has given until the domain is set again.
  textdomain(textdomain(nullptr));
  return true;
}

}  // namespace platform
