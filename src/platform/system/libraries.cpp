// libraries.cpp — libraries opened at their first use rather than with the program, their functions looked up by name.
#include <SDL.h>

#include <vector>

#include "platform/system/system.h"

namespace platform {

void *open_library(const char *file, std::initializer_list<library_function> functions, std::string &missing) {
  void *library = SDL_LoadObject(file);
  if (!library) {
    missing = SDL_GetError();
    return nullptr;
  }
  std::vector<void *> addresses;
  for (const library_function &function : functions) {
    void *address = SDL_LoadFunction(library, function.name);
    if (!address) {
      missing = std::string(file) + " lacks " + function.name;
      SDL_UnloadObject(library);
      return nullptr;
    }
    addresses.push_back(address);
  }
  auto address = addresses.begin();
  for (const library_function &function : functions) function.store(function.slot, *address++);
  return library;
}

}  // namespace platform
