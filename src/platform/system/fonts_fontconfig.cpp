// fonts_fontconfig.cpp — finding the font files through fontconfig, as a Linux desktop does.
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/system/system.h"
#include "platform/utf8.h"

namespace {

bool covers_game_texts(FcPattern *font, const std::vector<std::string> &texts) {
  FcCharSet *chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
  for (const std::string &text : texts) {
    for (std::size_t i = 0; i < text.size();) {
      char32_t c = 0;
      const int used = platform::decode_utf8(text.data() + i, text.size() - i, c);
      if (used <= 0) break;
      // Control characters (a line break ending a debug line) are never drawn as glyphs.
      if (c >= 0x20 && !FcCharSetHasChar(chars, c)) return false;
      i += static_cast<std::size_t>(used);
    }
  }
  return true;
}

std::string file_of(FcPattern *font) {
  FcChar8 *file = nullptr;
  return FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch ? reinterpret_cast<char *>(file) : "";
}

// The best face fontconfig offers for the pattern whose glyphs cover every text of the game.
std::string find_face(const char *pattern_text, const char *required_family, const std::vector<std::string> &texts) {
  FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(pattern_text));
  if (!pattern) return "";
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcFontSet *set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  std::string path;
  for (int i = 0; set && i < set->nfont && path.empty(); ++i) {
    FcPattern *font = set->fonts[i];
    if (required_family) {
      FcChar8 *family = nullptr;
      if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch ||
          std::string(reinterpret_cast<char *>(family)) != required_family) {
        continue;
      }
    }
    if (covers_game_texts(font, texts)) path = file_of(font);
  }
  if (set) FcFontSetDestroy(set);
  FcPatternDestroy(pattern);
  return path;
}

}  // namespace

namespace platform {

std::string default_face_file(const std::vector<std::string> &game_texts) {
  if (!FcInit()) {
    std::fprintf(stderr, "tilora: cannot start text drawing: fontconfig has no configuration\n");
    return "";
  }
  std::string path = find_face("IPAGothic", "IPAGothic", game_texts);
  if (path.empty()) path = find_face("monospace:lang=ja", nullptr, game_texts);
  if (path.empty()) path = find_face("sans-serif:lang=ja", nullptr, game_texts);
  if (path.empty()) std::fprintf(stderr, "tilora: no font with Japanese glyphs found (install fonts-ipafont-gothic)\n");
  return path;
}

// Only a face of exactly that family will do.
std::string face_file(const char *family, const std::vector<std::string> &game_texts) {
  return find_face(family, family, game_texts);
}

}  // namespace platform
