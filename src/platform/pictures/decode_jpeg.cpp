// decode_jpeg.cpp — JPEG pictures through libjpeg-turbo, decoded at the smallest scale that still covers the target.
#include <turbojpeg.h>

#include <memory>
#include <new>
#include <utility>

#include "platform/pictures/pictures.h"

namespace {

// The reduced scales whose inverse transforms libjpeg-turbo shortens, largest reduction first.
constexpr int SCALE_DENOMINATORS[] = {8, 4, 2, 1};

struct decompressor {
  tjhandle handle = tjInitDecompress();
  ~decompressor() {
    if (handle) tjDestroy(handle);
  }
};

}  // namespace

namespace platform {

SDL_Surface *decode_jpeg_fitted(const byte_vector &bytes, int width, int height) {
  if (!jpeg_well_formed(bytes, MAX_JPEG_SIDE)) return nullptr;
  const int orientation = jpeg_exif_orientation(bytes);
  if (orientation == 0) return nullptr;
  decompressor jpeg;
  if (!jpeg.handle) return nullptr;
  int w = 0, h = 0, subsampling = 0, colourspace = 0;
  const auto size = static_cast<unsigned long>(bytes.size());
  // A warning (an unknown JFIF revision, say) still leaves the header read, as in the decode below.
  if (tjDecompressHeader3(jpeg.handle, bytes.data(), size, &w, &h, &subsampling, &colourspace) != 0 &&
      tjGetErrorCode(jpeg.handle) != TJERR_WARNING) {
    return nullptr;
  }
  if (w < 1 || h < 1 || static_cast<long long>(w) * h > MAX_DECLARED_PIXELS) return nullptr;
  // The target as the file stores the picture: a picture turned a quarter is stored on its side.
  int cover_w = width, cover_h = height;
  if (orientation >= 5) std::swap(cover_w, cover_h);
  int scaled_w = 0, scaled_h = 0;
  for (int denominator : SCALE_DENOMINATORS) {
    scaled_w = (w + denominator - 1) / denominator;
    scaled_h = (h + denominator - 1) / denominator;
    if ((scaled_w >= cover_w && scaled_h >= cover_h) || denominator == 1) break;
  }
  // A picture that covers the target only at a size beyond what we hold (a 100-megapixel panorama)
  // is decoded smaller still, and scaled up by the fit.
  for (int denominator : SCALE_DENOMINATORS) {
    if (static_cast<long long>(scaled_w) * scaled_h <= MAX_HELD_PIXELS) break;
    scaled_w = (w + denominator - 1) / denominator;
    scaled_h = (h + denominator - 1) / denominator;
  }
  if (static_cast<long long>(scaled_w) * scaled_h > MAX_HELD_PIXELS) return nullptr;
  // Three bytes a pixel (B, G, R in memory): a quarter less to hold and to scale than with alpha.
  const int pitch = scaled_w * 3;
  // Not zeroed first (as a vector would be): the decoder writes every byte, and zeroing cost 4 %.
  const std::unique_ptr<unsigned char[]> decoded(new (std::nothrow) unsigned char[std::size_t(pitch) * scaled_h]);
  if (!decoded) return nullptr;
  // Warnings (stray bytes between markers) still give a whole picture, as they do in other viewers.
  const int status = tjDecompress2(jpeg.handle, bytes.data(), size, decoded.get(), scaled_w, pitch, scaled_h, TJPF_BGR, 0);
  if (status != 0 && tjGetErrorCode(jpeg.handle) != TJERR_WARNING) return nullptr;
  return fit_picture({decoded.get(), scaled_w, scaled_h, pitch, 3, false, orientation}, width, height);
}

}  // namespace platform
