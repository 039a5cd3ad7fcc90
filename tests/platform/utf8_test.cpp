// utf8_test.cpp — the one UTF-8 reader of the text drawing and the list's labels: what it takes, and every form it refuses.
#include <gtest/gtest.h>

#include <string>

#include "platform/utf8.h"

namespace {

// Runs platform::decode_utf8 over tables of byte sequences. Each row gives the bytes, the expected
// return value and the expected character: the return is the number of bytes taken, 0 for empty
// input, or REFUSED for a malformed start. check() turns a row into a text that is empty when all
// agrees and otherwise says what came out, so a failure shows both the row's name and the wrong
// value.
constexpr int REFUSED = -1;

struct sequence {
  const char *what;
  std::string bytes;
  int length;       // what decode_utf8 returns
  char32_t code;    // the character, when it is taken
};

std::string check(const sequence &c) {
  // No character has this value, so a decoder that returns a length without setting the character
  // is caught.
  char32_t code = 0xFFFFFFFF;
  const int length = platform::decode_utf8(c.bytes.data(), c.bytes.size(), code);
  if (length != c.length) return "length " + std::to_string(length);
  // The character is compared only when bytes were taken; the 0 in refused and empty rows is a
  // filler.
  if (length > 0 && code != c.code) return "character " + std::to_string(code);
  return "";
}

TEST(Utf8, TakesEveryWellFormedLengthUpToItsEdges) {
  // NUL needs the counted constructor, as a literal would end at it and give an empty string.
  const sequence cases[] = {
      {"NUL", std::string(1, '\0'), 1, 0},
      {"last of one byte", "\x7F", 1, 0x7F},
      {"first of two bytes", "\xC2\x80", 2, 0x80},
      {"last of two bytes", "\xDF\xBF", 2, 0x7FF},
      {"first of three bytes", "\xE0\xA0\x80", 3, 0x800},
      {"just below the surrogates", "\xED\x9F\xBF", 3, 0xD7FF},
      {"just above the surrogates", "\xEE\x80\x80", 3, 0xE000},
      {"a kana", "\xE3\x81\x82", 3, 0x3042},
      {"last of three bytes", "\xEF\xBF\xBF", 3, 0xFFFF},
      {"first of four bytes", "\xF0\x90\x80\x80", 4, 0x10000},
      {"last code point", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
      {"only the first character counts", "a\xE3\x81\x82", 1, 'a'},
      {"nothing at all", "", 0, 0},
  };
  for (const sequence &c : cases) EXPECT_EQ(check(c), "") << c.what;
}

TEST(Utf8, RefusesOverlongFormsSurrogatesAndCutSequences) {
  // An overlong form spells a character in more bytes than it needs: C0 AF would give 2F, a slash
  // that fits in one byte. ED A0 80 would give D800, the first surrogate, and F4 90 80 80 would
  // give 110000, one past the last code point.
  const sequence cases[] = {
      {"overlong NUL", "\xC0\x80", REFUSED, 0},
      {"overlong slash", "\xC0\xAF", REFUSED, 0},
      {"overlong two bytes", "\xC1\xBF", REFUSED, 0},
      {"overlong three bytes", "\xE0\x9F\xBF", REFUSED, 0},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", REFUSED, 0},
      {"first surrogate", "\xED\xA0\x80", REFUSED, 0},
      {"last surrogate", "\xED\xBF\xBF", REFUSED, 0},
      {"past U+10FFFF", "\xF4\x90\x80\x80", REFUSED, 0},
      {"lead past F4", "\xF5\x80\x80\x80", REFUSED, 0},
      {"five-byte form", "\xF8\x88\x80\x80\x80", REFUSED, 0},
      {"six-byte form", "\xFC\x84\x80\x80\x80\x80", REFUSED, 0},
      {"FE", "\xFE", REFUSED, 0},
      {"FF", "\xFF", REFUSED, 0},
      {"stray continuation", "\x80", REFUSED, 0},
      {"stray last continuation", "\xBF", REFUSED, 0},
      {"two bytes cut", "\xC3", REFUSED, 0},
      {"three bytes cut after two", "\xE3\x81", REFUSED, 0},
      {"four bytes cut after three", "\xF0\x9F\x98", REFUSED, 0},
      {"second byte no continuation", "\xC3(", REFUSED, 0},
      {"third byte no continuation", "\xE3\x81(", REFUSED, 0},
      {"fourth byte no continuation", "\xF0\x9F\x98(", REFUSED, 0},
  };
  for (const sequence &c : cases) EXPECT_EQ(check(c), "") << c.what;
}

// The length given is where the text ends, whatever follows it in memory.
TEST(Utf8, ASequenceRunningPastTheGivenLengthIsCut) {
  // The missing third byte really lies in memory behind the two given, so a reader that looked
  // past the length would return 3 instead of refusing.
  const char kana[] = "\xE3\x81\x82";
  char32_t code = 0;
  EXPECT_EQ(platform::decode_utf8(kana, 2, code), REFUSED);
  EXPECT_EQ(platform::decode_utf8(kana, 3, code), 3);
}

}  // namespace
