// image.cpp — loading images and cutting pictures into tiles.
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"

namespace platform {
SDL_Surface *image_surface(int) { return nullptr; }
void release_images() {}
}  // namespace platform

int LoadImage(const char *) { return -1; }
int LoadSplitImage(const char *, int, int, int, int, int, int *) { return -1; }
int GetImageSize(int, int *, int *) { return -1; }
int CreateImageFromPixels(int, int, const std::uint32_t *) { return -1; }
