// frame_parts.cpp — the few separate rectangles where a frame changed.
#include "platform/frame_parts.h"

namespace platform {

namespace {

long long area(const SDL_Rect &r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect joined(const SDL_Rect &a, const SDL_Rect &b) {
  SDL_Rect out;
  SDL_UnionRect(&a, &b, &out);
  return out;
}

// The <= lets rectangles that only share an edge or corner count: one at x 0, 10 wide, touches one
// starting at x 10.
bool touch(const SDL_Rect &a, const SDL_Rect &b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

void frame_parts::add(SDL_Rect rect) {
  if (rect.w <= 0 || rect.h <= 0) return;
  // A rectangle joined with one it touches may now touch another: look again from the start.
  for (int i = 0; i < count;) {
    if (touch(rect, rects[i])) {
      rect = joined(rect, rects[i]);
      // The last rectangle fills the freed slot, since their order carries no meaning.
      rects[i] = rects[--count];
      i = 0;
    } else {
      ++i;
    }
  }
  if (count < MOST) {
    rects[count++] = rect;
    return;
  }
  int best = 0;
  for (int i = 1; i < count; ++i) {
    // The cost is the pixels a join adds, the gap included: a 10 x 10 joined with its twin 20 to
    // the right becomes 30 x 10 and grows by 200. On a tie the earlier one stays.
    if (area(joined(rects[i], rect)) - area(rects[i]) < area(joined(rects[best], rect)) - area(rects[best])) best = i;
  }
  rects[best] = joined(rects[best], rect);
}

void frame_parts::clip(const SDL_Rect &to) {
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    SDL_Rect part;
    // Compacting in place works because kept never runs ahead of i; rectangles wholly outside are
    // dropped.
    if (SDL_IntersectRect(&rects[i], &to, &part) == SDL_TRUE) rects[kept++] = part;
  }
  count = kept;
}

SDL_Rect frame_parts::bounds() const {
  SDL_Rect out{0, 0, 0, 0};
  for (int i = 0; i < count; ++i) out = i == 0 ? rects[0] : joined(out, rects[i]);
  return out;
}

long long frame_parts::pixels() const {
  long long sum = 0;
  for (int i = 0; i < count; ++i) sum += area(rects[i]);
  return sum;
}

}  // namespace platform
