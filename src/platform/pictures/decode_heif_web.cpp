// decode_heif_web.cpp — no HEIC, HEIF or AVIF in the browser game: their video decoders would outweigh the rest of the page.
#include <cstdio>

#include "platform/pictures/pictures.h"

namespace {

struct heif_note {
  bool said = false;
};

heif_note note;

}  // namespace

namespace platform {

// Decoding runs on the page's one thread, so the note needs no guard.
SDL_Surface *decode_heif_fitted(const byte_vector &, int, int) {
  if (!note.said) std::fprintf(stderr, "tilora: HEIC and AVIF pictures are not read in the browser; JPEG, PNG and WebP are\n");
  note.said = true;
  return nullptr;
}

}  // namespace platform
