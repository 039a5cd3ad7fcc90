// picture_decode.cpp — a picture file read, recognised by its content, and handed to its decoder and the fit.
#include "platform/pictures/pictures.h"
#include "platform/system/system.h"

namespace platform {

bool read_image_file(const char *path, byte_vector &bytes) { return read_regular_file(path, MAX_IMAGE_FILE_BYTES, bytes); }

SDL_Surface *decode_picture_file(const std::string &path, int width, int height) {
  byte_vector bytes;
  if (!read_image_file(path.c_str(), bytes)) return nullptr;
  return decode_picture(bytes, width, height);
}

SDL_Surface *decode_picture(const byte_vector &bytes, int width, int height) {
  if (is_jpeg(bytes)) return decode_jpeg_fitted(bytes, width, height);
  if (is_webp(bytes)) return decode_webp_fitted(bytes, width, height);
  if (is_heif(bytes)) return decode_heif_fitted(bytes, width, height);
  // PNG, BMP, TGA and DDS: decoded whole, each within its own header checks.
  SDL_Surface *decoded = decode_image(bytes);
  if (!decoded) return nullptr;
  if (decoded->w == width && decoded->h == height) return decoded;  // already the board's size: no copy
  SDL_Surface *fitted = fit_picture({static_cast<const unsigned char *>(decoded->pixels), decoded->w, decoded->h,
                                     decoded->pitch, 4, false, 1},
                                    width, height);
  SDL_FreeSurface(decoded);
  return fitted;
}

}  // namespace platform
