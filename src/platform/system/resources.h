// resources.h — the program's resources, embedded at build time: the 32 x 32 image of icon group 101, which an X11 window takes.
#pragma once

#include <cstddef>

extern const unsigned char icon_101_large[];  // 32 x 32 PNG
extern const std::size_t icon_101_large_size;
