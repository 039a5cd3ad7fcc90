// photos_test.cpp — players' photos: fitted upright to 640 x 480 from any size, the phone formats, the cache bound, bad photos.
#include <SDL.h>

#include <array>
#include <cmath>

#include "media/media_files.h"
#include "platform/pictures/pictures.h"
#include "platform/platform_internal.h"

namespace {

using media::bytes;
using media::pixels;

// A smooth picture whose colours say where a pixel came from: red grows to the right, green
// downwards, blue is fixed. Any proper filter keeps such a ramp, so a fit can be checked against
// the ramp's own value at the point each output pixel samples.
std::function<std::uint32_t(int, int)> ramp(int width, int height) {
  return [=](int x, int y) {
    return 0xFF000000u | std::uint32_t(x * 255 / (width - 1)) << 16 | std::uint32_t(y * 255 / (height - 1)) << 8 | 0x40u;
  };
}

int channel(std::uint32_t p, int shift) { return static_cast<int>(p >> shift & 255); }

// The largest difference from the covering fit of a width x height ramp, computed here from the
// geometry alone: scale to cover, centre, sample at each pixel's centre. The outermost two pixels
// are left out, where filters meet the picture's edge.
int worst_difference(const pixels &fitted, int width, int height) {
  const double scale = std::max(640.0 / width, 480.0 / height);
  const double left = (width - 640 / scale) / 2, top = (height - 480 / scale) / 2;
  int worst = 0;
  for (int y = 2; y < 478; ++y) {
    for (int x = 2; x < 638; ++x) {
      const double u = std::clamp(left + (x + 0.5) / scale - 0.5, 0.0, width - 1.0);
      const double v = std::clamp(top + (y + 0.5) / scale - 0.5, 0.0, height - 1.0);
      const std::uint32_t p = fitted[std::size_t(y) * 640 + x];
      worst = std::max({worst, std::abs(channel(p, 16) - int(std::lround(u * 255 / (width - 1)))),
                        std::abs(channel(p, 8) - int(std::lround(v * 255 / (height - 1)))),
                        std::abs(channel(p, 0) - 0x40)});
    }
  }
  return worst;
}

pixels pixels_of_surface(SDL_Surface *s) {
  pixels out;
  for (int y = 0; s && y < s->h; ++y) {
    const auto *row = reinterpret_cast<const std::uint32_t *>(static_cast<const unsigned char *>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row, row + s->w);
  }
  SDL_FreeSurface(s);
  return out;
}

SDL_Surface *fit(SDL_Surface *s, int orientation) {
  return platform::fit_picture({static_cast<const unsigned char *>(s->pixels), s->w, s->h, s->pitch, 4, false, orientation},
                               640, 480);
}

// How a camera stores an upright picture under each EXIF orientation: the inverse of what a viewer
// does to show it, built from plain mirrors and quarter turns.
SDL_Surface *stored_as(int orientation, int width, int height, const std::function<std::uint32_t(int, int)> &upright) {
  const auto at = [&](int x, int y) { return upright(x, y); };
  const int w = width, h = height;
  switch (orientation) {
    case 2: return media::make_surface(w, h, [&](int x, int y) { return at(w - 1 - x, y); });
    case 3: return media::make_surface(w, h, [&](int x, int y) { return at(w - 1 - x, h - 1 - y); });
    case 4: return media::make_surface(w, h, [&](int x, int y) { return at(x, h - 1 - y); });
    case 5: return media::make_surface(h, w, [&](int x, int y) { return at(y, x); });                  // transposed
    case 6: return media::make_surface(h, w, [&](int x, int y) { return at(w - 1 - y, x); });          // a quarter turn anticlockwise
    case 7: return media::make_surface(h, w, [&](int x, int y) { return at(w - 1 - y, h - 1 - x); });  // transposed the other way
    case 8: return media::make_surface(h, w, [&](int x, int y) { return at(y, h - 1 - x); });          // a quarter turn clockwise
    default: return media::make_surface(w, h, at);
  }
}

TEST(Fitting, EveryShapeCoversTheBoardCentredWithItsAspectKept) {
  struct Case {
    const char *what;
    int width, height;
  };
  for (const Case c : {Case{"landscape 16:9", 1280, 720}, Case{"portrait", 480, 640}, Case{"panorama", 3000, 400},
                       Case{"small", 320, 240}, Case{"square", 1000, 1000}, Case{"large 4:3", 1600, 1200},
                       Case{"a little wider", 700, 480}, Case{"751 wide, where a tent filter aborts", 751, 564}}) {
    SDL_Surface *s = media::make_surface(c.width, c.height, ramp(c.width, c.height));
    const pixels fitted = pixels_of_surface(fit(s, 1));
    SDL_FreeSurface(s);
    ASSERT_EQ(fitted.size(), 640u * 480) << c.what;
    EXPECT_LE(worst_difference(fitted, c.width, c.height), 3) << c.what;
  }
}

TEST(Fitting, A640By480PictureStaysPixelForPixel) {
  SDL_Surface *s = media::make_surface(640, 480, media::pattern);
  EXPECT_TRUE(pixels_of_surface(fit(s, 1)) == media::area_of(0, 0, 640, 480));
  SDL_FreeSurface(s);
}

TEST(Fitting, EachOrientationTurnsThePictureUpright) {
  const auto upright = ramp(800, 520);
  SDL_Surface *plain = media::make_surface(800, 520, upright);
  const pixels expected = pixels_of_surface(fit(plain, 1));
  SDL_FreeSurface(plain);
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SDL_Surface *stored = stored_as(orientation, 800, 520, upright);
    EXPECT_TRUE(pixels_of_surface(fit(stored, orientation)) == expected) << "orientation " << orientation;
    SDL_FreeSurface(stored);
  }
}

// --- files ---

bytes jpeg_of(SDL_Surface *s, int quality = 95) {
  const std::string path = (media::scratch() / "photo.jpg").string();
  IMG_SaveJPG(s, path.c_str(), quality);
  return media::read_file(path);
}

// An EXIF block (little-endian TIFF) with IFD0 holding the orientation, put right after the start marker.
bytes with_exif(bytes jpeg, unsigned orientation, bool looping = false) {
  bytes tiff = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  media::put16(tiff, 18, orientation);
  if (looping) media::put32(tiff, 22, 8);  // IFD0's next IFD is IFD0 again
  bytes segment = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
  segment.insert(segment.end(), tiff.begin(), tiff.end());
  segment[2] = static_cast<unsigned char>((segment.size() - 2) >> 8);
  segment[3] = static_cast<unsigned char>(segment.size() - 2);
  jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
  return jpeg;
}

// The whole fitted picture of a split, put back together from its 16 tiles.
pixels split_picture(const std::string &path) {
  int slots[16] = {};
  if (LoadSplitImage(path.c_str(), 16, 4, 4, 160, 120, slots) != 0) return {};
  pixels whole(640 * 480);
  for (int k = 0; k < 16; ++k) {
    const pixels tile = media::pixels_of(slots[k]);
    if (tile.size() != 160u * 120) return {};
    for (int y = 0; y < 120; ++y) {
      std::copy_n(&tile[std::size_t(y) * 160], 160, &whole[std::size_t(120 * (k / 4) + y) * 640 + 160 * (k % 4)]);
    }
  }
  return whole;
}

int split_state(const std::string &path) {
  int slots[16] = {};
  if (LoadSplitImage(path.c_str(), 16, 4, 4, 160, 120, slots) != 0) return -2;
  return GetImageState(slots[0]);
}

TEST(Photos, AJpegIsTurnedUprightByItsExifOrientation) {
  const auto upright = ramp(960, 720);
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SDL_Surface *stored = stored_as(orientation, 960, 720, upright);
    const std::string path = media::write_file("turned.jpg", with_exif(jpeg_of(stored), unsigned(orientation)));
    SDL_FreeSurface(stored);
    const pixels fitted = split_picture(path);
    ASSERT_EQ(fitted.size(), 640u * 480) << orientation;
    EXPECT_LE(worst_difference(fitted, 960, 720), 6) << "orientation " << orientation;
  }
}

TEST(Photos, ATwelveMegapixelJpegIsDecodedSmallerAndFitted) {
  SDL_Surface *s = media::make_surface(4032, 3024, ramp(4032, 3024));
  const std::string path = media::write_file("phone.jpg", jpeg_of(s, 85));
  SDL_FreeSurface(s);
  const pixels fitted = split_picture(path);
  ASSERT_EQ(fitted.size(), 640u * 480);
  EXPECT_LE(worst_difference(fitted, 4032, 3024), 4);
}

// A shrinking JPEG is fitted strip by strip while it decodes: every row must reach the shrink once
// and in order, whatever the turn, or it would differ from the fit of the same picture decoded
// whole (SDL_image decodes the same way at full scale, which odd sides like these need).
TEST(Photos, AJpegShrunkWhileDecodingMatchesTheFitOfItsWholeDecode) {
  SDL_Surface *s = media::make_surface(1003, 761, media::pattern);
  const bytes jpeg = jpeg_of(s, 90);
  SDL_FreeSurface(s);
  for (const int orientation : {1, 3, 6, 7}) {
    const std::string path = media::write_file("strips.jpg", with_exif(jpeg, unsigned(orientation)));
    SDL_Surface *loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface *whole = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(whole, nullptr);
    EXPECT_TRUE(split_picture(path) == pixels_of_surface(fit(whole, orientation))) << "orientation " << orientation;
    SDL_FreeSurface(whole);
  }
}

TEST(Photos, A640By480JpegShowsTheSamePixelsAsBefore) {
  SDL_Surface *s = media::make_surface(640, 480, media::pattern);
  const std::string path = media::write_file("exact.jpg", jpeg_of(s, 80));
  SDL_FreeSurface(s);
  SDL_Surface *loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(split_picture(path) == pixels_of_surface(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)));
  SDL_FreeSurface(loaded);
}

bool have(const char *tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// A ramp written as PNG and converted by a command line tool; empty when the tool fails.
bytes converted(const std::string &command, int width, int height, const std::string &name) {
  const std::string png = media::write_file(name + ".png", media::png_of(width, height, ramp(width, height)));
  const std::string out = (media::scratch() / name).string();
  const std::string line = command + " " + png + " -o " + out + " >/dev/null 2>&1";
  if (std::system(line.c_str()) != 0) return {};
  return media::read_file(out);
}

TEST(Photos, WebpHeicAndAvifAreReadByTheirContent) {
  struct Case {
    const char *tool, *command, *name;
    int width, height, tolerance;
  };
  const Case cases[] = {
      {"cwebp", "cwebp -quiet -q 95", "ramp.webp", 1600, 1200, 6},
      {"heif-enc", "heif-enc -q 95", "ramp.heic", 800, 600, 8},
      {"heif-enc", "heif-enc -A -q 95", "ramp.avif", 800, 600, 8},
  };
  for (const Case &c : cases) {
    if (!have(c.tool)) {
      ADD_FAILURE() << c.tool << " is missing: scripts/install-deps --tests installs it";
      continue;
    }
    const bytes file = converted(c.command, c.width, c.height, c.name);
    ASSERT_FALSE(file.empty()) << c.name;
    // Named .dat like every picture, so only the content can tell the format.
    const pixels fitted = split_picture(media::write_file(std::string(c.name) + ".dat", file));
    ASSERT_EQ(fitted.size(), 640u * 480) << c.name;
    EXPECT_LE(worst_difference(fitted, c.width, c.height), c.tolerance) << c.name;
  }
}

// The 'ispe' boxes (the declared size) of a HEIF file set to width x height.
bytes heif_declaring(bytes file, std::uint32_t width, std::uint32_t height) {
  for (std::size_t i = 0; i + 16 <= file.size(); ++i) {
    if (std::memcmp(&file[i], "ispe", 4) == 0) {
      media::put32_be(file, i + 8, width);
      media::put32_be(file, i + 12, height);
    }
  }
  return file;
}

TEST(Photos, BadPhotosFailFastAndDrawNothing) {
  SDL_Surface *s = media::make_surface(64, 48, ramp(64, 48));
  const bytes jpeg = jpeg_of(s);
  SDL_FreeSurface(s);
  bytes huge_jpeg = jpeg;
  for (std::size_t i = 2; i + 9 < huge_jpeg.size(); ++i) {
    if (huge_jpeg[i] == 0xFF && huge_jpeg[i + 1] == 0xC0) {
      for (int k = 5; k <= 8; ++k) huge_jpeg[i + k] = 0xFF;  // 65535 x 65535
      break;
    }
  }
  std::vector<std::pair<std::string, bytes>> cases = {
      {"exif orientation 9", with_exif(jpeg, 9)},
      {"exif orientation 0", with_exif(jpeg, 0)},
      {"exif IFD offsets in a loop", with_exif(jpeg, 1, true)},
      {"jpeg declaring 65535 x 65535", huge_jpeg},
  };
  if (have("cwebp") && have("heif-enc")) {
    const bytes webp = converted("cwebp -quiet", 64, 48, "small.webp");
    const bytes heic = converted("heif-enc", 64, 48, "small.heic");
    ASSERT_FALSE(webp.empty());
    ASSERT_FALSE(heic.empty());
    ASSERT_EQ(split_state(media::write_file("good.heic", heic)), IMAGE_READY) << "the fixture before it is spoilt";
    cases.emplace_back("webp cut", media::cut(webp, webp.size() * 2 / 3));
    cases.emplace_back("heic cut", media::cut(heic, heic.size() * 2 / 3));
    cases.emplace_back("heic declaring 60000 x 60000", heif_declaring(heic, 60000, 60000));
    cases.emplace_back("heic declaring 5000 x 4000", heif_declaring(heic, 5000, 4000));
  } else {
    ADD_FAILURE() << "cwebp or heif-enc is missing: scripts/install-deps --tests installs them";
  }
  for (const auto &[what, content] : cases) {
    media::hang_guard guard(what);
    EXPECT_EQ(split_state(media::write_file("bad.dat", content)), IMAGE_FAILED) << what;
  }
}

TEST(PictureCache, HoldsAFewPicturesAndDecodesAgainWhatItLetGo) {
  std::vector<std::array<int, 16>> pictures(10);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const std::string path = media::write_file("cached" + std::to_string(i) + ".png",
                                               media::png_of(640, 480, [&](int x, int y) { return media::pattern(x, y) ^ std::uint32_t(i); }));
    ASSERT_EQ(LoadSplitImage(path.c_str(), 16, 4, 4, 160, 120, pictures[i].data()), 0);
  }
  const int before = CachedPictureCount();
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    ASSERT_EQ(GetImageState(pictures[i][0]), IMAGE_READY) << i;
    EXPECT_LE(CachedPictureCount() - before, 3) << "after picture " << i;
  }
  // The first picture was let go to make room; asked again, it comes back the same.
  EXPECT_TRUE(media::pixels_of(pictures[0][5]) ==
              media::area_of(160, 120, 160, 120, [](int x, int y) { return media::pattern(x, y); }));
}

// `count` 640 x 480 pictures, each a little different, split into 4 x 4 tiles; the first tile of each.
std::vector<int> split_pictures(const std::string &name, int count) {
  std::vector<int> pictures;
  for (int i = 0; i < count; ++i) {
    std::array<int, 16> tiles{};
    const std::string path = media::write_file(name + std::to_string(i) + ".png",
                                               media::png_of(640, 480, [&](int x, int y) { return media::pattern(x, y) ^ std::uint32_t(i); }));
    EXPECT_EQ(LoadSplitImage(path.c_str(), 16, 4, 4, 160, 120, tiles.data()), 0) << path;
    pictures.push_back(tiles[0]);
  }
  return pictures;
}

// In a real window pictures decode on a worker. When more is wanted than the cache holds, the
// decoding must stop once the pictures wanted first are in, not take turns with the next one.
TEST(PictureCache, BackgroundDecodingSettlesWhenMoreIsWantedThanFits) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);  // a real run (not headless) decodes on workers
  const std::vector<int> wanted = split_pictures("wanted", 6);
  SetPicturesWanted(wanted.data(), static_cast<int>(wanted.size()));
  // A generous bound on passes, never on time: a settled cache stops well before it.
  int passes = 0;
  for (; passes < 20000 && platform::pictures_pending(); ++passes) {
    SDL_Delay(1);
    platform::collect_decoded_pictures();
  }
  EXPECT_FALSE(platform::pictures_pending()) << "still decoding after " << passes << " passes";
  EXPECT_EQ(CachedPictureCount(), 3);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The game may name other pictures than the one it shows (it did, after a start by mouse): the
// picture drawn in every pass must stay all the same, and the cache must settle around it.
TEST(PictureCache, APictureOnScreenStaysWhateverElseIsWanted) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  const std::vector<int> pictures = split_pictures("shown", 6);
  const int shown = pictures[0];
  SetPicturesWanted(pictures.data() + 1, 5);
  int passes = 0, passes_without = 0;
  bool was_ready = false;
  for (; passes < 20000 && (passes < 2 || platform::pictures_pending()); ++passes) {
    SDL_Delay(1);
    platform::collect_decoded_pictures();
    const bool ready = platform::image_surface(shown) != nullptr;  // drawn, as each pass does
    if (was_ready && !ready) ++passes_without;
    was_ready = was_ready || ready;
  }
  EXPECT_FALSE(platform::pictures_pending()) << "still decoding after " << passes << " passes";
  EXPECT_TRUE(was_ready);
  EXPECT_EQ(passes_without, 0) << "passes that found the picture on screen gone";
  EXPECT_EQ(PictureDecodeCount(shown), 1);
  EXPECT_EQ(CachedPictureCount(), 3);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
