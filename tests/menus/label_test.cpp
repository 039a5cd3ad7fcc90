// label_test.cpp — how a file name is listed: its picture extension (else four characters) dropped, 18 half-width cells at most, never a split character.
#include <gtest/gtest.h>

#include "menus/menus.h"

namespace {

#define FFFD "\xEF\xBF\xBD"

TEST(ListLabel, CutsAtCharacterBoundaries) {
  struct label {
    const char *file;
    const char *shown;
  } cases[] = {
      {"sunset.png", "sunset"},
      {"abc", "abc"},    // fewer than four characters: copied whole
      {"abcd", ""},      // exactly four: an empty row
      {".png", ""},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234.png", "ABCDEFGHIJKLMNOPQR"},
      {"ABCDEFGHIJKLMNOPQR.png", "ABCDEFGHIJKLMNOPQR"},
      {"notes.text", "notes."},  // no picture extension: the last four characters, as ever
      {"夕焼け.jpg", "夕焼け"},
      {"写真", "写真"},
      {"写真.jp", "写"},          // characters, not bytes, make the extension
      // A full-width character takes two cells of the 18, as its two Shift-JIS bytes did: nine fit.
      {"夕焼けの海岸と白い灯台.png", "夕焼けの海岸と白い"},
      {"a夕焼けの海岸と白い灯台.png", "a夕焼けの海岸と白"},  // a tenth cell pair would pass the 18
      {"ab夕焼けの海岸と白い灯台.png", "ab夕焼けの海岸と白"},
      {"ひらがなカタカナまじり.png", "ひらがなカタカナま"},
      {"ﾊﾝｶｸｶﾀｶﾅﾉﾅﾏｴｶﾞﾅｶﾞｲﾖﾈ.png", "ﾊﾝｶｸｶﾀｶﾅﾉﾅﾏｴｶﾞﾅｶﾞｲ"},  // half-width katakana: one cell each
      {"ｶﾀｶﾅと漢字mixed名前.png", "ｶﾀｶﾅと漢字mixed名"},
      {"ｶﾀｶﾅと漢字mixed__名前.png", "ｶﾀｶﾅと漢字mixed__"},  // 名 would take cells 18 and 19
      {"ABCDEFGHIJKLMNOPQ写真.png", "ABCDEFGHIJKLMNOPQ"},
      {"café_au_lait_noirs.png", "café_au_lait_noir"},  // é is no ASCII: two cells
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80.png",
       "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
      {"caf\xC3\xA9.png", "caf\xC3\xA9"},
  };
  for (const label &c : cases) EXPECT_EQ(list_label(c.file), c.shown) << c.file;
}

// A picture extension the game reads goes whole, in any case; every other name loses its last four
// characters, as every name always did.
TEST(ListLabel, PictureExtensionsGoWholeAndOtherNamesLoseFourCharacters) {
  struct label {
    const char *file;
    const char *shown;
  } cases[] = {
      {"06-phone.heic", "06-phone"}, {"05-web.webp", "05-web"}, {"photo.jpeg", "photo"},
      {"IMG_0001.JPEG", "IMG_0001"}, {"scan.HeIf", "scan"},     {"a.avif", "a"},
      {"b.PNG", "b"},                {"c.Jpg", "c"},            {"d.bmp", "d"},
      {"e.TGA", "e"},                {"f.dds", "f"},            {"g.dat", "g"},
      {".webp", ""},                 {".jpeg", ""},             {"webp", ""},    // the extension alone, or four characters
      {"jpeg", ""},                  {"abc", "abc"},            {"x.j", "x.j"},  // fewer than four: whole
      {"notes.txt", "notes"},        {"archive.tar.gz", "archive.ta"},
      {"more", ""},                  {"README", "RE"},          {"holiday photos", "holiday ph"},
      {"photo.jpeg.txt", "photo.jpeg"}, {"夕焼け.webp", "夕焼け"}, {"夕焼け.WEBP", "夕焼け"},
  };
  for (const label &c : cases) EXPECT_EQ(list_label(c.file), c.shown) << c.file;
}

TEST(ListLabel, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  struct label {
    const char *file;
    const char *shown;
  } cases[] = {
      {"\xFF\xFEok.png", FFFD FFFD "ok"},
      {"caf\xE9.png", "caf" FFFD},              // Latin-1
      {"ab\xE5\xA4.png", "ab" FFFD FFFD},       // a sequence cut short
      {"\xC0\xAFx.png", FFFD FFFD "x"},         // overlong
      {"\xED\xA0\x80.png", FFFD FFFD FFFD},     // a surrogate
      {"\xF4\x90\x80\x80.png", FFFD FFFD FFFD FFFD},  // past U+10FFFF
      {"\x80", FFFD},
      // Each stray byte is drawn as a full-width box and counts two of the 18, so the row stays
      // inside the list however many there are.
      {"\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF.png",
       FFFD FFFD FFFD FFFD FFFD FFFD FFFD FFFD FFFD},
      {"abcdefghijklmnop\xFFq.png", "abcdefghijklmnop" FFFD},
      {"abcdefghijklmnopq\xFF.png", "abcdefghijklmnopq"},
  };
  for (const label &c : cases) EXPECT_EQ(list_label(c.file), c.shown) << c.file;
}

}  // namespace
