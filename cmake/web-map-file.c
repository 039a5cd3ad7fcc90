/* web-map-file.c — lets the C library's gettext read the translations in the browser build. */
/* Emscripten's C library (musl) reads a catalogue through __map_file, which Emscripten 3.1.6
   replaces with a stub that fails by returning (void *)-1 where musl expects NULL: the first
   gettext with a catalogue present then reads past the memory. This definition takes the stub's
   place and reads the whole file into memory instead; a catalogue is kept for the program's life,
   so it is never freed. */
#include <stdio.h>
#include <stdlib.h>

const unsigned char *__map_file(const char *name, size_t *size) {
  FILE *file = fopen(name, "rb");
  if (!file) return NULL;
  unsigned char *data = NULL;
  long length = fseek(file, 0, SEEK_END) == 0 ? ftell(file) : -1;
  if (length > 0 && fseek(file, 0, SEEK_SET) == 0 && (data = malloc((size_t)length)) &&
      fread(data, 1, (size_t)length, file) != (size_t)length) {
    free(data);
    data = NULL;
  }
  fclose(file);
  if (data) *size = (size_t)length;
  return data;
}
