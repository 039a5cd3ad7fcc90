// area_shrink.cpp — shrinking a centred part of a picture by an integer area average, straight into 32-bit rows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

using axis = platform::area_shrink::axis;

// Output pixel o covers [start + o * span, start + (o + 1) * span) of the source; each source pixel
// weighs as much of that as it overlaps.
axis area_axis(int sources, int outputs, double start, double span) {
  axis a;
  a.taps = std::min(sources, static_cast<int>(std::ceil(span)) + 1);
  a.first.resize(std::size_t(outputs));
  a.weights.assign(std::size_t(outputs) * a.taps, 0);
  for (int o = 0; o < outputs; ++o) {
    const double from = std::clamp(start + o * span, 0.0, double(sources));
    const double to = std::clamp(start + (o + 1) * span, from, double(sources));
    const int lo = std::min(static_cast<int>(from), sources - 1);
    const int count = std::clamp(static_cast<int>(std::ceil(to)) - lo, 1, a.taps);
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
template <int CHANNELS, int TAPS>
void shrink_row(const unsigned char *row, const axis &a, std::uint16_t *out, int outputs) {
  const int taps = TAPS ? TAPS : a.taps;
  const std::uint16_t *w = a.weights.data();
  for (int o = 0; o < outputs; ++o, w += taps, out += 3) {
    const unsigned char *p = row + a.first[std::size_t(o)] * CHANNELS;
    std::uint32_t s0 = 0, s1 = 0, s2 = 0;
    for (int k = 0; k < taps; ++k, p += CHANNELS) {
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

using row_shrinker = void (*)(const unsigned char *, const axis &, std::uint16_t *, int);

template <int CHANNELS>
row_shrinker shrinker_for(int taps) {
  switch (taps) {
    case 2: return shrink_row<CHANNELS, 2>;
    case 3: return shrink_row<CHANNELS, 3>;
    case 4: return shrink_row<CHANNELS, 4>;
    default: return shrink_row<CHANNELS, 0>;
  }
}

// sums (+)= weight * row, lane by lane. GCC's -O2 leaves this loop scalar, so SSE2 does eight
// lanes at once where it is there (every x86-64).
void add_weighted(std::uint32_t *__restrict sums, const std::uint16_t *__restrict row, std::uint32_t weight, int count, bool first) {
  int i = 0;
#ifdef __SSE2__
  const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
  for (; i + 8 <= count; i += 8) {
    const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + i));
    // Each product needs up to 30 bits: its low and high halves, interleaved into 32-bit lanes.
    const __m128i low = _mm_mullo_epi16(r, w), high = _mm_mulhi_epu16(r, w);
    __m128i a = _mm_unpacklo_epi16(low, high), b = _mm_unpackhi_epi16(low, high);
    __m128i *to = reinterpret_cast<__m128i *>(sums + i);
    if (!first) {
      a = _mm_add_epi32(a, _mm_loadu_si128(to));
      b = _mm_add_epi32(b, _mm_loadu_si128(to + 1));
    }
    _mm_storeu_si128(to, a);
    _mm_storeu_si128(to + 1, b);
  }
#endif
  for (; i < count; ++i) sums[i] = (first ? 0 : sums[i]) + weight * row[i];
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

area_shrink::area_shrink(const pixel_view &stored, SDL_Surface *out) : channels_(stored.channels), rgb_order_(stored.rgb_order) {
  const upright_walk up = walk_upright(stored);
  const double span = 1 / covering_scale(up.width, up.height, out->w, out->h);
  // The cut is centred, so a mirrored axis keeps the same margins: the shrink can run in the stored
  // picture's own directions, and only where its results land turns.
  const bool sideways = stored.orientation >= 5;
  const int across = sideways ? out->h : out->w, down = sideways ? out->w : out->h;
  across_ = area_axis(stored.width, across, (stored.width - across * span) / 2, span);
  down_ = area_axis(stored.height, down, (stored.height - down * span) / 2, span);
  last_.resize(std::size_t(down));
  for (int j = 0; j < down; ++j) {
    int k = down_.taps - 1;
    while (k > 0 && !down_.weights[std::size_t(j) * down_.taps + k]) --k;
    last_[std::size_t(j)] = down_.first[std::size_t(j)] + k;
  }
  row_.resize(std::size_t(across) * 3);
  sums_.resize(row_.size() * 2);
  // The result seen as a picture stored under the opposite turn: its walk from upright is the way
  // from our stored-order results to their places. Each turn is its own opposite but for the two
  // quarter turns.
  pixel_view result{static_cast<const unsigned char *>(out->pixels), out->w, out->h, out->pitch, 4, false,
                    stored.orientation == 6 ? 8 : stored.orientation == 8 ? 6 : stored.orientation};
  const upright_walk w = walk_upright(result);
  origin_ = static_cast<std::uint32_t *>(out->pixels) + w.origin / 4;
  step_i_ = w.step_x / 4;
  step_j_ = w.step_y / 4;
}

void area_shrink::add_row(const unsigned char *row) {
  const int source = next_source_++;
  const int outputs = static_cast<int>(last_.size()), lanes = static_cast<int>(row_.size());
  bool shrunk = false;
  // A source row falls in at most two output rows: a span is longer than one row.
  for (int j = next_output_; j < std::min(next_output_ + 2, outputs); ++j) {
    const int k = source - down_.first[std::size_t(j)];
    if (k < 0 || k >= down_.taps) continue;
    const std::uint16_t weight = down_.weights[std::size_t(j) * down_.taps + k];
    if (!weight) continue;
    if (!shrunk) {
      (channels_ == 3 ? shrinker_for<3>(across_.taps) : shrinker_for<4>(across_.taps))(row, across_, row_.data(), lanes / 3);
      shrunk = true;
    }
    add_weighted(&sums_[std::size_t(j & 1) * lanes], row_.data(), weight, lanes, fresh_[j & 1]);
    fresh_[j & 1] = false;
  }
  while (next_output_ < outputs && last_[std::size_t(next_output_)] <= source) store(next_output_++);
}

void area_shrink::store(int output) {
  constexpr std::uint32_t half = 1u << (FINAL_SHIFT - 1);
  const int r = rgb_order_ ? 0 : 2, b = rgb_order_ ? 2 : 0;
  const std::size_t lanes = row_.size();
  const std::uint32_t *sums = &sums_[std::size_t(output & 1) * lanes];
  fresh_[output & 1] = true;
  std::uint32_t *to = origin_ + step_j_ * output;
  for (std::size_t x = 0; x < lanes; x += 3, to += step_i_) {
    *to = 0xFF000000u | (sums[x + r] + half) >> FINAL_SHIFT << 16 | (sums[x + 1] + half) >> FINAL_SHIFT << 8 |
          (sums[x + b] + half) >> FINAL_SHIFT;
  }
}

}  // namespace platform
