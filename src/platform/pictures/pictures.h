// pictures.h — the platform's pictures, one header for their files and their users: reading, decoding, fitting, the cache and its workers.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

using byte_vector = std::vector<unsigned char>;

// Numbers stored in a file's bytes, big- or little-endian; the caller has checked the bytes are there.
inline unsigned be16(const unsigned char *p) { return unsigned(p[0]) << 8 | p[1]; }
inline std::uint32_t be32(const unsigned char *p) { return std::uint32_t(be16(p)) << 16 | be16(p + 2); }
inline unsigned le16(const unsigned char *p) { return unsigned(p[1]) << 8 | p[0]; }
inline std::uint32_t le32(const unsigned char *p) { return std::uint32_t(le16(p + 2)) << 16 | le16(p); }

// The largest picture the loader decodes; anything wider or higher is refused from its header.
constexpr int MAX_IMAGE_SIDE = 8192;

// Room for the largest file any of the decoders accepts (an uncompressed 32-bit picture of the
// largest sides), plus its headers.
constexpr std::size_t MAX_IMAGE_FILE_BYTES = std::size_t(MAX_IMAGE_SIDE) * MAX_IMAGE_SIDE * 4 + (1u << 20);

// A picture whose header declares more pixels than this is refused before anything is decoded.
constexpr long long MAX_DECLARED_PIXELS = 100'000'000;
// The most pixels of one picture held at once; a decoder that cannot reduce below it refuses.
constexpr long long MAX_HELD_PIXELS = 4096LL * 4096;
// Reduced-scale decoding keeps a JPEG's memory bounded whatever its sides, up to the format's own limit.
constexpr int MAX_JPEG_SIDE = 65535;

// Decoded pixels as a decoder leaves them: 3 or 4 bytes a pixel, in memory order B, G, R (, A)
// or R, G, B (, A). `orientation` is the EXIF turn (1 upright .. 8) still to be applied.
struct pixel_view {
  const unsigned char *data = nullptr;
  int width = 0, height = 0;
  std::ptrdiff_t stride = 0;
  int channels = 4;
  bool rgb_order = false;
  int orientation = 1;
};

// Where the pixel (x, y) of the upright picture lies in the stored one: a start and two steps, in
// bytes; and the upright picture's sides.
struct upright_walk {
  std::ptrdiff_t origin, step_x, step_y;
  int width, height;
};
upright_walk walk_upright(const pixel_view &picture);

// No pixel of the picture lets anything show through (always so with 3 channels).
bool opaque(const pixel_view &picture);

// How much the covering fit scales an upright picture of w x h to width x height.
double covering_scale(int w, int h, int width, int height);

// A shrinking fit of an opaque picture by an integer area average, within a level of the exact
// average, fed the picture's rows as stored one by one (a decoder's rows as they come) and writing
// the result's rows, turned upright, into `out` as soon as they are whole (area_shrink.cpp).
class area_shrink {
 public:
  // `stored` gives the picture's sides, channels, order and orientation; its pixels are not read.
  area_shrink(const pixel_view &stored, SDL_Surface *out);
  void add_row(const unsigned char *row);  // the next stored row, top first

  // One axis: for each output pixel the first source pixel and `taps` weights, the unused ones
  // zero, so every output pixel runs the same short loop.
  struct axis {
    int taps = 0;
    std::vector<int> first;
    std::vector<std::uint16_t> weights;
  };

 private:
  axis across_, down_;
  std::vector<int> last_;  // per output row, the last source row it takes
  int channels_;
  bool rgb_order_;
  std::vector<std::uint16_t> row_;   // one source row's horizontal sums
  std::vector<std::uint32_t> sums_;  // the two output rows a source row can fall in
  bool fresh_[2] = {true, true};
  int next_source_ = 0, next_output_ = 0;
  // Where output pixel (i, j), counted as the picture is stored, lies in `out`.
  std::uint32_t *origin_;
  std::ptrdiff_t step_i_, step_j_;

  void store(int output);
};

// Fitting: the picture turned upright, scaled to cover width x height with its aspect kept, centred,
// and the excess cut off evenly; a new ARGB8888 surface, nullptr when memory runs out.
SDL_Surface *fit_picture(const pixel_view &picture, int width, int height);

// The EXIF orientation of a JPEG (1 .. 8; 1 without a tag), or 0 when its EXIF block is broken:
// an orientation outside 1 .. 8, or IFD offsets that loop.
int jpeg_exif_orientation(const byte_vector &bytes);

// One marker segment of a JPEG: its marker and the bytes after its length field.
struct jpeg_segment {
  unsigned marker;
  const unsigned char *body;
  std::size_t size;
};
// Walks a JPEG's segments from the one after its start marker, stepping over each scan's data, and
// hands each segment that has a length to `visit`, which returns false to stop the walk. True when
// the walk reached the end marker; false when the file is cut or malformed before it, or the walk
// was stopped (jpeg_segments.cpp).
bool walk_jpeg_segments(const byte_vector &bytes, const std::function<bool(const jpeg_segment &)> &visit);

// Every segment and scan of a JPEG lies inside the file up to its end marker, and its sides are at
// most max_side; the frame's size, when asked for, from its header.
bool jpeg_well_formed(const byte_vector &bytes, int max_side, int *width = nullptr, int *height = nullptr);

// The screen images' formats are decoded whole: sides of 1 .. MAX_IMAGE_SIDE, and few enough pixels
// to hold at once (image_decode.cpp).
bool whole_size_ok(long long width, long long height);
// A DDS image (DXT1/3/5 or uncompressed RGB) as a new ARGB8888 surface; nullptr on any fault.
SDL_Surface *decode_dds(const byte_vector &bytes);

bool is_jpeg(const byte_vector &bytes);
bool is_webp(const byte_vector &bytes);
bool is_heif(const byte_vector &bytes);  // HEIC, HEIF and AVIF

// The decoders hand a fitted width x height ARGB8888 surface, nullptr on any fault. A JPEG is decoded
// at the smallest of its reduced scales that still covers the target; WebP scales while decoding.
SDL_Surface *decode_jpeg_fitted(const byte_vector &bytes, int width, int height);
SDL_Surface *decode_webp_fitted(const byte_vector &bytes, int width, int height);
SDL_Surface *decode_heif_fitted(const byte_vector &bytes, int width, int height);

// Decodes a screen image held in memory into a new ARGB8888 surface; nullptr when it is not a
// picture we read or its header, size or length is wrong (image_decode.cpp).
SDL_Surface *decode_image(const byte_vector &bytes);

// A whole image file read into memory, refused when it is no regular file or larger than any
// image the decoders accept (picture_decode.cpp).
bool read_image_file(const char *path, byte_vector &bytes);

// A picture file read, recognised, decoded and fitted; nullptr when it fails. Safe on any thread.
SDL_Surface *decode_picture_file(const std::string &path, int width, int height);
// The same for a file's bytes already read.
SDL_Surface *decode_picture(const byte_vector &bytes, int width, int height);

// The decoding workers (decode_workers_desktop.cpp). Jobs are taken in the order given; a result is
// whole before the main thread sees it, and each one wakes the main thread with an SDL event. The
// browser has no threads (decode_workers_web.cpp): there a job is decoded when its result is asked
// for, one a pass, so the pass before it shows the work sign.
struct decode_job {
  int picture;
  std::string path;
  int width, height;
};
// Replaces the jobs not started yet; returns the pictures whose queued jobs were dropped.
std::vector<int> replace_decode_queue(std::vector<decode_job> jobs);
// One finished decode (surface nullptr when it failed); false when none is waiting.
bool take_decoded(int &picture, SDL_Surface *&surface);
bool decoders_busy();  // a job is queued, running, or finished and not yet taken
// Waits until no job is queued or running; false when the time ran out first. For tests.
bool wait_decoders_idle(int timeout_milliseconds);
void stop_decoders();  // ends the workers at once; a decode under way is left to finish on its own

// The picture cache (picture_cache.cpp): pictures cut into tiles whose pixels come and go.
int register_picture(const std::string &path, int width, int height);  // fitted to width x height
// A tile of the picture: the part `cut` of it; its number, or -1 when the cut leaves the picture.
int add_picture_tile(int picture, const SDL_Rect &cut);
SDL_Rect picture_size(int picture);  // w and h as fitted; all zero for no picture
SDL_Surface *picture_tile(int picture, int tile);  // nullptr until ready; asks for it
int picture_state(int picture);                     // IMAGE_READY, IMAGE_PENDING or IMAGE_FAILED; asks
void want_pictures(const std::vector<int> &pictures);
void collect_decoded_pictures();  // once a pass, before anything is drawn
void release_pictures();
// After news of the picture folder: pictures that failed, and ready pictures whose files changed
// since they were decoded, are decoded again (a file copied in may have been read before it was
// whole; a picture saved over shows its new self).
void recheck_pictures();
// True while a picture is queued for decoding, being decoded, or decoded and not yet taken in; each
// finished decode wakes the main thread with an SDL user event.
bool pictures_pending();

// The picture an image handle is a tile of, or -1 (image.cpp).
int picture_of_image(int handle);

}  // namespace platform
