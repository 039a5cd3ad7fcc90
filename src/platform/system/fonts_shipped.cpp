// fonts_shipped.cpp — the font shipped with the game where the system has none to offer (Windows, the browser): IPAGothic in the font folder.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/system/system.h"

namespace {

// Relative to the program's folder, which is the current folder once the platform has started. The
// browser's build ships a cut of the face under a name of its own.
#ifndef TILORA_SHIPPED_FACE
#define TILORA_SHIPPED_FACE "font/ipag.ttf"
#endif
constexpr const char *SHIPPED_FACE = TILORA_SHIPPED_FACE;
constexpr const char *SHIPPED_FAMILY = "IPAGothic";

}  // namespace

namespace platform {

// The shipped face covers every text of the game.
std::string default_face_file(const std::vector<std::string> &) {
  if (SDL_RWops *file = SDL_RWFromFile(SHIPPED_FACE, "rb")) {
    SDL_RWclose(file);
    return SHIPPED_FACE;
  }
  std::fprintf(stderr, "tilora: the game's font %s is missing from the game's folder\n", SHIPPED_FACE);
  return "";
}

// Windows' own faces lack some of the game's texts; only the shipped family is offered.
std::string face_file(const char *family, const std::vector<std::string> &game_texts) {
  return std::strcmp(family, SHIPPED_FAMILY) == 0 ? default_face_file(game_texts) : "";
}

}  // namespace platform
