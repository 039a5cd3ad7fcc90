// picture_fit.cpp — a decoded picture turned upright, scaled to cover the target, centred and cut to it.
#include <stb/stb_image_resize.h>

#include <algorithm>
#include <cmath>

#include "platform/pictures/pictures.h"
#include "platform/platform_internal.h"

namespace {

using platform::pixel_view;

// The picture turned upright into `room`; the view of the result.
pixel_view turned_upright(const pixel_view &p, std::vector<unsigned char> &room) {
  const platform::upright_walk w = platform::walk_upright(p);
  pixel_view up = p;
  up.width = w.width;
  up.height = w.height;
  up.stride = std::ptrdiff_t(up.width) * p.channels;
  up.orientation = 1;
  room.resize(static_cast<std::size_t>(up.stride) * up.height);
  for (int y = 0; y < up.height; ++y) {
    const unsigned char *from = p.data + w.origin + w.step_y * y;
    unsigned char *to = room.data() + up.stride * y;
    for (int x = 0; x < up.width; ++x, from += w.step_x, to += p.channels) std::copy_n(from, p.channels, to);
  }
  up.data = room.data();
  return up;
}

// One row of 3- or 4-byte pixels as ARGB8888 words; pictures without alpha are opaque.
void store_row(const unsigned char *in, int channels, bool rgb_order, std::uint32_t *out, int count) {
  const int r = rgb_order ? 0 : 2, b = rgb_order ? 2 : 0;
  for (int x = 0; x < count; ++x, in += channels) {
    const std::uint32_t alpha = channels == 4 ? in[3] : 255;
    out[x] = alpha << 24 | std::uint32_t(in[r]) << 16 | std::uint32_t(in[1]) << 8 | in[b];
  }
}

}  // namespace

namespace platform {

upright_walk walk_upright(const pixel_view &p) {
  const std::ptrdiff_t c = p.channels, s = p.stride;
  const std::ptrdiff_t right = (p.width - 1) * c, bottom = (p.height - 1) * s;
  const bool sideways = p.orientation >= 5;
  const int w = sideways ? p.height : p.width, h = sideways ? p.width : p.height;
  switch (p.orientation) {
    case 2: return {right, -c, s, w, h};                // mirrored left to right
    case 3: return {right + bottom, -c, -s, w, h};      // turned half round
    case 4: return {bottom, c, -s, w, h};               // mirrored top to bottom
    case 5: return {0, s, c, w, h};                     // mirrored along the main diagonal
    case 6: return {bottom, -s, c, w, h};               // stored a quarter turn anticlockwise
    case 7: return {right + bottom, -s, -c, w, h};      // mirrored along the other diagonal
    case 8: return {right, s, -c, w, h};                // stored a quarter turn clockwise
    default: return {0, c, s, w, h};
  }
}

double covering_scale(int w, int h, int width, int height) {
  // The side that fits exactly decides the scale; the other is cut evenly on both sides.
  const bool width_decides = static_cast<long long>(w) * height <= static_cast<long long>(h) * width;
  return width_decides ? double(width) / w : double(height) / h;
}

SDL_Surface *fit_picture(const pixel_view &picture, int width, int height) {
  if (!picture.data || picture.width < 1 || picture.height < 1 || width < 1 || height < 1) return nullptr;
  const upright_walk walk = walk_upright(picture);
  SDL_Surface *out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  const double scale = covering_scale(walk.width, walk.height, width, height);
  if (scale < 1.0 && opaque(picture)) {
    // Shrinking an opaque picture: an integer area average, turned as it is written, with no copy.
    area_shrink shrink(picture, out);
    for (int y = 0; y < picture.height; ++y) shrink.add_row(picture.data + picture.stride * y);
    return out;
  }
  std::vector<unsigned char> turned;
  const pixel_view p = picture.orientation == 1 ? picture : turned_upright(picture, turned);
  if (scale == 1.0) {
    // Already the right size on one side: a plain centred cut keeps every pixel as it is.
    const int left = (p.width - width) / 2, top = (p.height - height) / 2;
    for (int y = 0; y < height; ++y) {
      store_row(p.data + p.stride * (top + y) + std::ptrdiff_t(left) * p.channels, p.channels, p.rgb_order,
                platform::pixel_row(out, y), width);
    }
    return out;
  }
  const double crop_w = width / scale, crop_h = height / scale;
  const float s0 = static_cast<float>((p.width - crop_w) / 2 / p.width);
  const float t0 = static_cast<float>((p.height - crop_h) / 2 / p.height);
  const bool straight = p.channels == 4 && !p.rgb_order;
  std::vector<unsigned char> scaled(straight ? 0 : std::size_t(width) * height * p.channels);
  unsigned char *target = straight ? static_cast<unsigned char *>(out->pixels) : scaled.data();
  const int target_stride = straight ? out->pitch : width * p.channels;
  // Shrinking a picture with translucent pixels: stb's box, an area average weighted by alpha;
  // growing: Catmull-Rom. (stb's tent filter fails an assertion, and aborts, at hundreds of
  // shrinking ratios; Mitchell costs a third more time than the box for little a player would see
  // at this size.)
  const stbir_filter filter = scale < 1.0 ? STBIR_FILTER_BOX : STBIR_FILTER_CATMULLROM;
  const int ok = stbir_resize_region(p.data, p.width, p.height, static_cast<int>(p.stride), target, width, height,
                                     target_stride, STBIR_TYPE_UINT8, p.channels,
                                     p.channels == 4 ? 3 : STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP,
                                     STBIR_EDGE_CLAMP, filter, filter,
                                     STBIR_COLORSPACE_LINEAR, nullptr, s0, t0, 1.0f - s0, 1.0f - t0);
  if (!ok) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  if (!straight) {
    for (int y = 0; y < height; ++y) {
      store_row(scaled.data() + std::size_t(y) * width * p.channels, p.channels, p.rgb_order, platform::pixel_row(out, y), width);
    }
  }
  return out;
}

}  // namespace platform
