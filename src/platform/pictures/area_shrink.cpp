// area_shrink.cpp — shrinking a centred part of a picture by an integer area average, straight into 32-bit rows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/pictures/pictures.h"
#include "platform/platform_internal.h"

namespace {

using platform::pixel_view;

// Weights are fixed point with this many fraction bits: fine enough that a sum of 255s rounds
// within a thousandth of a level of the exact average, coarse enough that a row's sums fit 16 bits
// and the columns' sums of those fit 32.
constexpr int WEIGHT_BITS = 14;
constexpr int ONE = 1 << WEIGHT_BITS;
// The row sums keep 8 fraction bits of a level: (255 << WEIGHT_BITS) >> ROW_SHIFT fits 16 bits.
constexpr int ROW_SHIFT = WEIGHT_BITS - 8;
constexpr int FINAL_SHIFT = WEIGHT_BITS + 8;

// One axis of the shrink: for each output pixel the first source pixel and `taps` weights, the
// unused ones zero, so every output pixel runs the same short loop.
struct axis {
  int taps = 0;
  std::vector<int> first;
  std::vector<std::uint16_t> weights;  // taps a pixel, summing to ONE
};

// Output pixel o covers [start + o * span, start + (o + 1) * span) of the source; each source pixel
// weighs as much of that as it overlaps.
axis area_axis(int sources, int outputs, double start, double span) {
  axis a;
  a.taps = std::min(sources, static_cast<int>(std::ceil(span)) + 1);
  a.first.resize(std::size_t(outputs));
  a.weights.assign(std::size_t(outputs) * a.taps, 0);
  std::vector<double> exact(std::size_t(a.taps));
  for (int o = 0; o < outputs; ++o) {
    const double from = std::clamp(start + o * span, 0.0, double(sources));
    const double to = std::clamp(start + (o + 1) * span, from, double(sources));
    int lo = std::min(static_cast<int>(from), sources - 1);
    int count = std::clamp(static_cast<int>(std::ceil(to)) - lo, 1, a.taps);
    // A span ending at the last pixel keeps its taps inside the picture; the extra ones lead, at zero.
    const int first = std::min(lo, sources - a.taps);
    std::uint16_t *w = &a.weights[std::size_t(o) * a.taps];
    const int skip = lo - first;
    int total = 0, heaviest = skip;
    for (int k = 0; k < count; ++k) {
      const double overlap = std::min(to, lo + k + 1.0) - std::max(from, double(lo + k));
      const int q = static_cast<int>(std::lround(std::max(overlap, 0.0) / (to - from) * ONE));
      w[skip + k] = static_cast<std::uint16_t>(q);
      total += q;
      if (q > w[heaviest]) heaviest = skip + k;
    }
    // Rounding may leave the sum a unit or two off; the heaviest weight takes it, least noticed there.
    w[heaviest] = static_cast<std::uint16_t>(w[heaviest] + ONE - total);
    a.first[std::size_t(o)] = first;
  }
  return a;
}

// One source row's horizontal sums, three lanes an output pixel in the source's channel order.
// TAPS is the axis's count when known at compile time (0 when not), so the common ratios unroll.
template <int TAPS>
void shrink_row(const unsigned char *row, std::ptrdiff_t step, const axis &a, std::uint16_t *out, int outputs) {
  const int taps = TAPS ? TAPS : a.taps;
  const std::uint16_t *w = a.weights.data();
  for (int o = 0; o < outputs; ++o, w += taps, out += 3) {
    const unsigned char *p = row + a.first[std::size_t(o)] * step;
    std::uint32_t s0 = 0, s1 = 0, s2 = 0;
    for (int k = 0; k < taps; ++k, p += step) {
      s0 += std::uint32_t(w[k]) * p[0];
      s1 += std::uint32_t(w[k]) * p[1];
      s2 += std::uint32_t(w[k]) * p[2];
    }
    constexpr std::uint32_t half = 1u << (ROW_SHIFT - 1);
    out[0] = static_cast<std::uint16_t>((s0 + half) >> ROW_SHIFT);
    out[1] = static_cast<std::uint16_t>((s1 + half) >> ROW_SHIFT);
    out[2] = static_cast<std::uint16_t>((s2 + half) >> ROW_SHIFT);
  }
}

template <int TAPS>
void shrink_row_stepped(const unsigned char *row, std::ptrdiff_t step, const axis &a, std::uint16_t *out, int outputs) {
  // The usual step (a row of the picture as stored) as a constant lets the compiler address directly.
  if (step == 3) return shrink_row<TAPS>(row, 3, a, out, outputs);
  if (step == 4) return shrink_row<TAPS>(row, 4, a, out, outputs);
  shrink_row<TAPS>(row, step, a, out, outputs);
}

using row_shrinker = void (*)(const unsigned char *, std::ptrdiff_t, const axis &, std::uint16_t *, int);

row_shrinker shrinker_for(int taps) {
  switch (taps) {
    case 2: return shrink_row_stepped<2>;
    case 3: return shrink_row_stepped<3>;
    case 4: return shrink_row_stepped<4>;
    default: return shrink_row_stepped<0>;
  }
}

void add_row(std::uint32_t *__restrict sums, const std::uint16_t *__restrict row, std::uint32_t weight, int count, bool first) {
  if (first) {
    for (int i = 0; i < count; ++i) sums[i] = weight * row[i];
  } else {
    for (int i = 0; i < count; ++i) sums[i] += weight * row[i];
  }
}

void store_sums(const std::uint32_t *__restrict sums, bool rgb_order, std::uint32_t *__restrict out, int width) {
  constexpr std::uint32_t half = 1u << (FINAL_SHIFT - 1);
  const int r = rgb_order ? 0 : 2, b = rgb_order ? 2 : 0;
  for (int x = 0; x < width; ++x, sums += 3) {
    out[x] = 0xFF000000u | (sums[r] + half) >> FINAL_SHIFT << 16 | (sums[1] + half) >> FINAL_SHIFT << 8 |
             (sums[b] + half) >> FINAL_SHIFT;
  }
}

}  // namespace

namespace platform {

bool opaque(const pixel_view &p) {
  if (p.channels != 4) return true;
  for (int y = 0; y < p.height; ++y) {
    const unsigned char *row = p.data + p.stride * y;
    unsigned char all = 255;
    for (int x = 0; x < p.width; ++x) all &= row[4 * x + 3];
    if (all != 255) return false;
  }
  return true;
}

void shrink_by_area(const pixel_view &p, const upright_walk &walk, const area_crop &crop, SDL_Surface *out) {
  const int width = out->w, height = out->h;
  const axis across = area_axis(walk.width, width, crop.left, crop.span);
  const axis down = area_axis(walk.height, height, crop.top, crop.span);
  const row_shrinker shrink = shrinker_for(across.taps);
  const int lanes = width * 3;
  // Two rows of horizontal sums: an output row shares at most its first source row with the one before.
  std::vector<std::uint16_t> rows(std::size_t(lanes) * 2);
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(lanes));
  int held[2] = {-1, -1};
  for (int y = 0; y < height; ++y) {
    const std::uint16_t *w = &down.weights[std::size_t(y) * down.taps];
    bool first = true;
    for (int k = 0; k < down.taps; ++k) {
      if (!w[k]) continue;
      const int source = down.first[std::size_t(y)] + k;
      int slot = held[0] == source ? 0 : held[1] == source ? 1 : -1;
      if (slot < 0) {
        slot = held[0] < held[1] ? 0 : 1;
        held[slot] = source;
        shrink(p.data + walk.origin + walk.step_y * source, walk.step_x, across, &rows[std::size_t(slot) * lanes], width);
      }
      add_row(sums.data(), &rows[std::size_t(slot) * lanes], w[k], lanes, first);
      first = false;
    }
    store_sums(sums.data(), p.rgb_order, pixel_row(out, y), width);
  }
}

}  // namespace platform
