// scale_filter.cpp — the frame scaled by area: each window pixel the mean of the frame pixels under it, weighted by how much of it each covers.
//
// At whole multiples every frame pixel covers an exact square of window pixels, and each window
// pixel is a copy of one frame pixel. Between multiples (2.25 times on a 1920 x 1080 screen) the
// nearest pixel would make every other row and column one pixel wider than its neighbours; with the
// area rule a frame pixel still spreads over exactly its share of the window, and a window pixel
// that straddles two frame pixels shows both in proportion, so an edge is soft by one window pixel
// at most. The filter is separable: each frame row needed is scaled across once, then the window
// rows are blended from those.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/platform_internal.h"

namespace {

// Weights are fixed point: across, a scaled row's channel is at most 255 << 12; down, the sum of
// the products is at most 255 << 24, which still fits 32 bits with its rounding.
constexpr int WEIGHT_BITS = 12;
constexpr std::uint32_t WEIGHT_ONE = 1u << WEIGHT_BITS;

// One axis of the scaling: window pixel i shows frame pixels first[i] .. first[i] + taps - 1 with
// weights weight[i * taps + t], which sum to WEIGHT_ONE.
struct axis_map {
  int size = 0;    // window pixels
  int source = 0;  // frame pixels
  int taps = 0;    // the most frame pixels any window pixel covers (unused ones weigh nothing)
  std::vector<int> first;
  std::vector<std::uint32_t> weight;
};

// Window pixel i spans [i * source, (i + 1) * source) and frame pixel j spans [j * size, (j + 1) *
// size), both in 1/size of a frame pixel, so every overlap is a whole number.
void make_axis(axis_map &map, int size, int source) {
  if (map.size == size && map.source == source) return;
  map.size = size;
  map.source = source;
  const auto start = [&](int i) { return static_cast<int>(std::int64_t(i) * source / size); };
  const auto end = [&](int i) { return static_cast<int>((std::int64_t(i + 1) * source - 1) / size); };  // last covered
  map.taps = 1;
  for (int i = 0; i < size; ++i) map.taps = std::max(map.taps, end(i) - start(i) + 1);
  const auto taps = static_cast<std::size_t>(map.taps);
  map.first.assign(static_cast<std::size_t>(size), 0);
  map.weight.assign(static_cast<std::size_t>(size) * taps, 0);
  for (int i = 0; i < size; ++i) {
    // A window pixel near the far edge covering fewer than `taps` pixels starts earlier, with the
    // extra pixels weighing nothing, so that no tap reads past the frame.
    const int base = std::min(start(i), source - map.taps);
    map.first[static_cast<std::size_t>(i)] = base;
    std::uint32_t *weights = &map.weight[static_cast<std::size_t>(i) * taps];
    const std::int64_t from = std::int64_t(i) * source, to = from + source;
    std::uint32_t given = 0;
    for (int j = start(i); j <= end(i); ++j) {
      const std::int64_t overlap = std::min<std::int64_t>(std::int64_t(j + 1) * size, to) -
                                   std::max<std::int64_t>(std::int64_t(j) * size, from);
      const auto w = j == end(i) ? WEIGHT_ONE - given
                                 : static_cast<std::uint32_t>((overlap * WEIGHT_ONE + source / 2) / source);
      weights[j - base] = w;
      given += w;
    }
  }
}

struct filter_state {
  axis_map across, down;
  // Frame rows scaled across (three planes of channels), kept in a ring while the window rows that
  // blend them are made; `held` says which frame row each slot holds.
  std::vector<std::uint32_t> rows;
  std::vector<int> held;
  std::vector<std::uint32_t> blended;  // one window row's channels, in the same three planes
  std::vector<const std::uint32_t *> sources;  // the scaled rows one window row blends
  std::vector<std::uint64_t> spread;           // a frame row's pixels, spread for weighing
};

filter_state filter;

// A pixel's three channels 21 bits apart in one word, so that one multiplication weighs all three:
// a channel times the weights of up to two taps (at most 255 << 12) stays within its 21 bits.
inline std::uint64_t spread(std::uint32_t pixel) {
  return std::uint64_t(pixel & 0xFF0000u) << 26 | std::uint64_t(pixel & 0xFF00u) << 13 | (pixel & 0xFFu);
}

// The row scaled across into three planes of `width` channels (red, green, blue). With two taps the
// frame pixels the part reads are spread once each, as most are read by two or three window pixels.
template <int TAPS>
void scale_across(const std::uint32_t *from, const axis_map &map, int x0, int width, int taps, std::uint32_t *out) {
  if (TAPS > 0) taps = TAPS;
  const int *first = map.first.data() + x0;
  const std::uint32_t *weight = map.weight.data() + std::size_t(x0) * std::size_t(taps);
  std::uint32_t *__restrict red = out, *__restrict green = out + width, *__restrict blue = out + 2 * width;
  if (TAPS == 2) {
    const int left = first[0], right = first[width - 1] + 1;
    filter.spread.resize(static_cast<std::size_t>(right - left + 1));
    std::uint64_t *__restrict spread_row = filter.spread.data();
    for (int x = left; x <= right; ++x) spread_row[x - left] = spread(from[x]);
    for (int x = 0; x < width; ++x, weight += 2) {
      const std::uint64_t *pixel = spread_row + (first[x] - left);
      const std::uint64_t sum = pixel[0] * weight[0] + pixel[1] * weight[1];
      red[x] = static_cast<std::uint32_t>(sum >> 42);
      green[x] = static_cast<std::uint32_t>(sum >> 21) & 0x1FFFFFu;
      blue[x] = static_cast<std::uint32_t>(sum) & 0x1FFFFFu;
    }
    return;
  }
  for (int x = 0; x < width; ++x, weight += taps) {
    const std::uint32_t *pixel = from + first[x];
    std::uint32_t r = 0, g = 0, b = 0;
    for (int t = 0; t < taps; ++t) {
      r += (pixel[t] >> 16 & 0xFFu) * weight[t];
      g += (pixel[t] >> 8 & 0xFFu) * weight[t];
      b += (pixel[t] & 0xFFu) * weight[t];
    }
    red[x] = r;
    green[x] = g;
    blue[x] = b;
  }
}

// Frame row `row` scaled across window columns x0 .. x0 + width - 1, from the ring when it is there.
const std::uint32_t *row_across(const SDL_Surface *back, int row, int x0, int width) {
  const std::size_t slot = static_cast<std::size_t>(row) % filter.held.size();
  std::uint32_t *out = &filter.rows[slot * std::size_t(width) * 3];
  if (filter.held[slot] == row) return out;
  filter.held[slot] = row;
  const std::uint32_t *from = platform::pixel_row(back, row);
  const int taps = filter.across.taps;
  switch (taps) {
    case 2: scale_across<2>(from, filter.across, x0, width, taps, out); break;
    case 3: scale_across<3>(from, filter.across, x0, width, taps, out); break;
    default: scale_across<0>(from, filter.across, x0, width, taps, out); break;
  }
  return out;
}

// One window row from the scaled frame rows it covers. Most rows lie within one frame row, and are
// that row as it is.
template <int TAPS>
void blend_row(const std::uint32_t *const *sources, const std::uint32_t *weight, std::size_t width, int taps,
               std::uint32_t *__restrict blended, std::uint32_t *__restrict to) {
  if (TAPS > 0) taps = TAPS;
  const std::size_t count = 3 * width;
  if (weight[0] == WEIGHT_ONE) {
    const std::uint32_t *__restrict only = sources[0];
    for (std::size_t k = 0; k < count; ++k) blended[k] = (only[k] + (WEIGHT_ONE >> 1)) >> WEIGHT_BITS;
  } else if (TAPS == 2) {
    const std::uint32_t *__restrict upper = sources[0], *__restrict lower = sources[1];
    const std::uint32_t w0 = weight[0], w1 = weight[1];
    for (std::size_t k = 0; k < count; ++k)
      blended[k] = (upper[k] * w0 + lower[k] * w1 + (1u << (2 * WEIGHT_BITS - 1))) >> (2 * WEIGHT_BITS);
  } else {
    for (std::size_t k = 0; k < count; ++k) {
      std::uint32_t sum = 1u << (2 * WEIGHT_BITS - 1);
      for (int t = 0; t < taps; ++t) sum += sources[t][k] * weight[t];
      blended[k] = sum >> (2 * WEIGHT_BITS);
    }
  }
  const std::uint32_t *__restrict red = blended, *__restrict green = blended + width, *__restrict blue = blended + 2 * width;
  for (std::size_t x = 0; x < width; ++x) to[x] = red[x] << 16 | green[x] << 8 | blue[x];
}

// The part's window pixels, each row blended down from the frame rows it covers.
void blend_down(const SDL_Surface *back, SDL_Surface *screen, const SDL_Rect &place, const SDL_Rect &part) {
  const int taps = filter.down.taps;
  const std::size_t width = static_cast<std::size_t>(part.w);
  // One slot more than a window row reads, so that the rows of the next window row never push out
  // ones this row still needs.
  filter.held.assign(static_cast<std::size_t>(taps) + 1, -1);
  filter.rows.resize(filter.held.size() * width * 3);
  filter.blended.resize(width * 3);
  filter.sources.resize(static_cast<std::size_t>(taps));
  const std::uint32_t **sources = filter.sources.data();
  for (int y = part.y; y < part.y + part.h; ++y) {
    const int first = filter.down.first[static_cast<std::size_t>(y)];
    const std::uint32_t *weight = &filter.down.weight[static_cast<std::size_t>(y) * std::size_t(taps)];
    // A window row within one frame row reads that row alone.
    const bool within_one = weight[0] == WEIGHT_ONE;
    for (int t = 0; t < taps; ++t) sources[t] = within_one && t > 0 ? nullptr : row_across(back, first + t, part.x, part.w);
    std::uint32_t *to = platform::pixel_row(screen, place.y + y) + place.x + part.x;
    if (taps == 2)
      blend_row<2>(sources, weight, width, taps, filter.blended.data(), to);
    else
      blend_row<0>(sources, weight, width, taps, filter.blended.data(), to);
  }
}

// Each frame pixel of a row as `across` window pixels (a whole multiple: the part starts on a frame
// pixel's first window pixel and ends on its last).
template <int ACROSS>
void widen_row(const std::uint32_t *__restrict from, int count, int across, std::uint32_t *__restrict to) {
  if (ACROSS > 0) across = ACROSS;
  for (int x = 0; x < count; ++x, to += across) {
    for (int i = 0; i < across; ++i) to[i] = from[x];
  }
}

// At whole multiples each window pixel is one frame pixel; a window row showing the same frame row
// as the one above it is copied from there.
void copy_nearest(const SDL_Surface *back, SDL_Surface *screen, const SDL_Rect &place, const SDL_Rect &part) {
  const int across = place.w / back->w, down = place.h / back->h;
  for (int y = part.y; y < part.y + part.h; ++y) {
    std::uint32_t *to = platform::pixel_row(screen, place.y + y) + place.x + part.x;
    if (y > part.y && y % down != 0) {
      std::memcpy(to, platform::pixel_row(screen, place.y + y - 1) + place.x + part.x, std::size_t(part.w) * 4);
      continue;
    }
    const std::uint32_t *from = platform::pixel_row(back, y / down) + part.x / across;
    const int count = part.w / across;
    switch (across) {
      case 2: widen_row<2>(from, count, across, to); break;
      case 3: widen_row<3>(from, count, across, to); break;
      case 4: widen_row<4>(from, count, across, to); break;
      default: widen_row<0>(from, count, across, to); break;
    }
  }
}

}  // namespace

namespace platform {

// The window pixels whose filter reads any frame pixel of `area`: window pixel i covers the frame
// from i * 640 / width to (i + 1) * 640 / width across, and likewise down.
SDL_Rect scaled_area(const SDL_Surface *back, const SDL_Rect &area, int width, int height) {
  const auto first = [](int at, int size, int source) { return static_cast<int>(std::int64_t(at) * size / source); };
  const auto past = [](int at, int size, int source) {
    return static_cast<int>((std::int64_t(at) * size + source - 1) / source);
  };
  const int x0 = first(area.x, width, back->w), x1 = past(area.x + area.w, width, back->w);
  const int y0 = first(area.y, height, back->h), y1 = past(area.y + area.h, height, back->h);
  return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void scale_frame_part(const SDL_Surface *back, SDL_Surface *screen, const SDL_Rect &place, const SDL_Rect &part) {
  if (part.w <= 0 || part.h <= 0) return;
  if (place.w % back->w == 0 && place.h % back->h == 0) {
    copy_nearest(back, screen, place, part);
    return;
  }
  make_axis(filter.across, place.w, back->w);
  make_axis(filter.down, place.h, back->h);
  blend_down(back, screen, place, part);
}

}  // namespace platform
