// decode_jpeg.cpp — JPEG pictures through libjpeg-turbo, decoded at the smallest scale that still covers the target.
#include <csetjmp>
#include <cstdio>  // jpeglib.h wants FILE declared first
#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include <jpeglib.h>

#include "platform/pictures/pictures.h"

namespace {

// The reduced scales whose inverse transforms libjpeg-turbo shortens, largest reduction first.
constexpr int SCALE_DENOMINATORS[] = {8, 4, 2, 1};

// libjpeg reports a fault by calling error_exit, which must not return: it jumps back to the
// guard's setjmp. Warnings (stray bytes between markers, a cut scan) are let pass silently: they
// still give a whole picture, as they do in other viewers.
struct decoder {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  std::jmp_buf fault{};
  bool created = false;
  ~decoder() {
    if (created) jpeg_destroy_decompress(&info);
  }
};

[[noreturn]] void jump_back(j_common_ptr info) { std::longjmp(reinterpret_cast<decoder *>(info->client_data)->fault, 1); }
void say_nothing(j_common_ptr, int) {}

// Runs `step`, false when libjpeg faulted in it. The jump leaves `step`'s frame without running
// destructors, so nothing there may need one.
template <class Step>
bool guarded(decoder &d, Step step) {
  if (setjmp(d.fault)) return false;
  step();
  return true;
}

}  // namespace

namespace platform {

SDL_Surface *decode_jpeg_fitted(const byte_vector &bytes, int width, int height) {
  if (!jpeg_well_formed(bytes, MAX_JPEG_SIDE)) return nullptr;
  const int orientation = jpeg_exif_orientation(bytes);
  if (orientation == 0) return nullptr;
  decoder d;
  jpeg_decompress_struct &info = d.info;
  info.err = jpeg_std_error(&d.errors);
  d.errors.error_exit = jump_back;
  d.errors.emit_message = say_nothing;
  info.client_data = &d;
  if (!guarded(d, [&] {
        jpeg_create_decompress(&info);
        d.created = true;
        jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
      })) {
    return nullptr;
  }
  const int w = static_cast<int>(info.image_width), h = static_cast<int>(info.image_height);
  if (w < 1 || h < 1 || static_cast<long long>(w) * h > MAX_DECLARED_PIXELS) return nullptr;
  // The target as the file stores the picture: a picture turned a quarter is stored on its side.
  int cover_w = width, cover_h = height;
  if (orientation >= 5) std::swap(cover_w, cover_h);
  int scaled_w = 0, scaled_h = 0, chosen = 1;
  for (int denominator : SCALE_DENOMINATORS) {
    scaled_w = (w + denominator - 1) / denominator;
    scaled_h = (h + denominator - 1) / denominator;
    chosen = denominator;
    if ((scaled_w >= cover_w && scaled_h >= cover_h) || denominator == 1) break;
  }
  // A picture that covers the target only at a size beyond what we hold (a 100-megapixel panorama)
  // is decoded smaller still, and scaled up by the fit.
  for (int denominator : SCALE_DENOMINATORS) {
    if (static_cast<long long>(scaled_w) * scaled_h <= MAX_HELD_PIXELS) break;
    scaled_w = (w + denominator - 1) / denominator;
    scaled_h = (h + denominator - 1) / denominator;
    chosen = denominator;
  }
  if (static_cast<long long>(scaled_w) * scaled_h > MAX_HELD_PIXELS) return nullptr;
  info.scale_num = 1;
  info.scale_denom = static_cast<unsigned>(chosen);
  // Three bytes a pixel (B, G, R in memory): a quarter less to decode and to scale than with alpha.
  info.out_color_space = JCS_EXT_BGR;
  if (!guarded(d, [&] { jpeg_start_decompress(&info); }) || int(info.output_width) != scaled_w ||
      int(info.output_height) != scaled_h || info.output_components != 3) {
    return nullptr;
  }
  const pixel_view decoded{nullptr, scaled_w, scaled_h, std::ptrdiff_t(scaled_w) * 3, 3, false, orientation};
  const int upright_w = orientation >= 5 ? scaled_h : scaled_w, upright_h = orientation >= 5 ? scaled_w : scaled_h;
  const bool shrinking = covering_scale(upright_w, upright_h, width, height) < 1.0;
  // Shrinking takes the rows a few at a time as the decoder gives them, so the decoded picture is
  // never held whole; anything else is held for the fit. Not zeroed first (as a vector would be):
  // the decoder writes every byte, and zeroing cost 4 %.
  const int strip = shrinking ? 8 : 16;
  const int rows = shrinking ? strip : scaled_h;
  const std::unique_ptr<unsigned char[]> held(new (std::nothrow) unsigned char[std::size_t(decoded.stride) * rows]);
  if (!held) return nullptr;
  SDL_Surface *out = shrinking ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  if (shrinking && !out) return nullptr;
  std::optional<area_shrink> shrink;
  if (shrinking) shrink.emplace(decoded, out);
  JSAMPROW row_pointers[16] = {};
  const bool whole = guarded(d, [&] {
    while (info.output_scanline < info.output_height) {
      const int at = static_cast<int>(info.output_scanline);
      const int wanted = std::min(strip, scaled_h - at);
      for (int k = 0; k < wanted; ++k) row_pointers[k] = held.get() + decoded.stride * (shrinking ? k : at + k);
      const int got = static_cast<int>(jpeg_read_scanlines(&info, row_pointers, static_cast<JDIMENSION>(wanted)));
      // Reading from memory never waits for data: a call that gives no rows would only repeat itself.
      if (got == 0) return;
      for (int k = 0; shrinking && k < got; ++k) shrink->add_row(row_pointers[k]);
    }
    jpeg_finish_decompress(&info);
  });
  if (!whole || info.output_scanline < info.output_height) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  if (shrinking) return out;
  pixel_view picture = decoded;
  picture.data = held.get();
  return fit_picture(picture, width, height);
}

}  // namespace platform
