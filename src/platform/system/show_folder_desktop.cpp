// show_folder_desktop.cpp — a folder opened in the system's file manager, through SDL's own way of opening a URL (xdg-open, the Windows shell).
#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/system/system.h"

namespace {

// A file URL names its path with every byte but the plain ones percent-encoded.
std::string file_url(const std::string &path) {
  std::string url = "file://";
#ifdef _WIN32
  url += '/';
#endif
  for (unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~' || c == ':';
    if (plain) {
      url += static_cast<char>(c);
    } else if (c == '\\') {
      url += '/';
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      url += escaped;
    }
  }
  return url;
}

}  // namespace

namespace platform {

bool show_folder(const std::string &folder) {
  if (folder.empty()) return false;
  if (SDL_OpenURL(file_url(folder).c_str()) != 0) {
    std::fprintf(stderr, "tilora: cannot open %s: %s\n", folder.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
