// language_test.cpp — the player's language: chosen from the locale settings, and the texts looked up in the build's catalogues.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"

namespace {

TEST(Language, ChosenFromTheLocaleSettingsAsPosixReadsThem) {
  struct row {
    platform::locale_settings settings;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    const char *languages;               // "" for the texts as written
  };
  const row rows[] = {
      {{"", "", "", "de_DE.UTF-8"}, "de_DE:en"},
      {{"", "", "", "en_US.UTF-8"}, "en_US"},
      {{"", "", "", "ja_JP.UTF-8"}, "ja_JP"},
      {{"", "", "", "ja"}, "ja"},
      {{"", "", "", "sr_RS.UTF-8@latin"}, "sr_RS@latin:en"},
      {{"", "", "", ""}, ""},
      {{"", "", "", "C"}, ""},
      {{"", "", "", "C.UTF-8"}, ""},
      {{"", "", "", "POSIX"}, ""},
      // LANGUAGE orders the player's languages, ends at Japanese, and counts for nothing in C.
      {{"fr:ja", "", "", "fr_FR.UTF-8"}, "fr:ja"},
      {{"ja:de", "", "", "en_US.UTF-8"}, "ja"},
      {{"en", "", "", "ja_JP.UTF-8"}, "en"},
      {{"en_GB:de", "", "", "de_DE.UTF-8"}, "en_GB:de"},
      {{"en", "", "", "C"}, ""},
      {{"en", "", "", ""}, ""},
      {{":", "", "", "de_DE.UTF-8"}, "de_DE:en"},
      {{"C:fr", "", "", "de_DE.UTF-8"}, "fr:en"},
      // LC_ALL before LC_MESSAGES before LANG.
      {{"", "C", "de_DE.UTF-8", "de_DE.UTF-8"}, ""},
      {{"", "ja_JP.UTF-8", "", "en_US.UTF-8"}, "ja_JP"},
      {{"", "", "de_DE.UTF-8", "ja_JP.UTF-8"}, "de_DE:en"},
      {{"", "", "C", "de_DE.UTF-8"}, ""},
  };
  for (const row &r : rows) {
    const platform::locale_settings &s = r.settings;
    EXPECT_EQ(platform::message_languages(s), r.languages)
        << "LANGUAGE=" << s.language << " LC_ALL=" << s.lc_all << " LC_MESSAGES=" << s.lc_messages << " LANG=" << s.lang;
  }
}

// A headless run in each language, one after another in this one process, as the tests run them.
TEST(Language, TextsAreLookedUpInTheChosenLanguageOnly) {
  struct row {
    const char *language;
    const char *ok_button;  // "これでOK!"
    const char *moves;      // "moves"
  };
  const row rows[] = {
      {"en", "This one!", "moves"}, {"ja", "これでOK!", "手数"},     {"", "これでOK!", "moves"},
      {"fr:ja", "これでOK!", "手数"}, {"de_DE:en", "This one!", "moves"}, {"en", "This one!", "moves"},
  };
  for (const row &r : rows) {
    HeadlessOptions options;
    options.language = r.language;
    options.locale_folder = TILORA_BUILD_LOCALE_DIR;
    UseHeadlessPlatform(options);
    ASSERT_EQ(StartPlatform(), 0);
    EXPECT_STREQ(TranslateText("これでOK!"), r.ok_button) << "language " << r.language;
    EXPECT_STREQ(TranslateText("moves"), r.moves) << "language " << r.language;
    EXPECT_STREQ(TranslateText("no such text"), "no such text");
    EXPECT_STREQ(TranslateText(""), "") << "not the catalogue's header";
    ShutPlatform();
  }
  EXPECT_STREQ(TranslateText("これでOK!"), "これでOK!") << "before the platform starts";
}

TEST(Language, WithoutItsCataloguesTheGameKeepsTheTextsAsWritten) {
  HeadlessOptions options;
  options.language = "en";
  options.locale_folder = "/nonexistent/locale";
  UseHeadlessPlatform(options);
  ASSERT_EQ(StartPlatform(), 0);
  EXPECT_STREQ(TranslateText("これでOK!"), "これでOK!");
  ShutPlatform();
}

}  // namespace
