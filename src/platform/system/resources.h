// resources.h — the program's resources, embedded at build time: the two images of icon group 101.
#pragma once

#include <cstddef>

extern const unsigned char icon_101_small[];  // 16 x 16 PNG
extern const std::size_t icon_101_small_size;
extern const unsigned char icon_101_large[];  // 32 x 32 PNG
extern const std::size_t icon_101_large_size;
