// formats_test.cpp — every picture format we read, named .dat, decodes to the pixels that were written.
#include <algorithm>
#include <cstring>

#include "media/media_files.h"

namespace {

using media::bytes;
using media::pixels;
using namespace media::fixtures;

// Loads the file under a name that says nothing of its format.
pixels load_dat(const std::string &name, const bytes &content, int *width = nullptr, int *height = nullptr) {
  const int image = LoadImage(media::write_file(name + ".dat", content).c_str());
  // A failed load gives an empty list and leaves width and height untouched, so the caller's
  // comparison fails instead of reading pixels that do not exist.
  if (image < 0) return {};
  GetImageSize(image, width, height);
  return media::pixels_of(image);
}

// Comparing text rather than numbers makes a failed check print its colours as AARRGGBB. Each
// pixel takes eight digits and a space, which with the terminator fits the 12-byte buffer.
std::string hex(const pixels &p) {
  std::string out;
  char word[12];
  for (std::uint32_t v : p) {
    std::snprintf(word, sizeof word, "%08X ", v);
    out += word;
  }
  return out;
}

TEST(Formats, PngKeepsEveryPixelAndItsAlpha) {
  const pixels want = {0xFFFF0000, 0x00000000, 0x80102030, 0xFF000000, 0xFFFFFFFF, 0x4000FF00};
  // Saved straight from the ARGB surface, because media::png_of converts to RGB24 first and would
  // lose the alpha tested here.
  SDL_Surface *s = media::make_surface(3, 2, [&](int x, int y) { return want[y * 3 + x]; });
  const std::string path = (media::scratch() / "alpha.png").string();
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
  SDL_FreeSurface(s);
  int w = 0, h = 0;
  EXPECT_EQ(hex(load_dat("alpha_png", media::read_file(path), &w, &h)), hex(want));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
}

TEST(Formats, APalettePngsTransparentEntryLoadsWithAlphaZero) {
  SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 8, SDL_PIXELFORMAT_INDEX8);
  const SDL_Color colours[2] = {{10, 20, 30, 255}, {200, 100, 50, 255}};
  SDL_SetPaletteColors(s->format->palette, colours, 0, 2);
  static_cast<unsigned char *>(s->pixels)[0] = 0;
  static_cast<unsigned char *>(s->pixels)[1] = 1;
  const std::string path = (media::scratch() / "palette.png").string();
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
  SDL_FreeSurface(s);
  // Entry 0 made fully transparent by a tRNS chunk right after the palette.
  bytes png = media::read_file(path);
  const auto palette = std::search(png.begin(), png.end(), std::begin("PLTE"), std::end("PLTE") - 1) - 4;
  // The palette iterator stands on the chunk's big-endian length field, four bytes before its
  // type. Length, type and check sum take 12 bytes, and the data length is read from the low two
  // bytes: 768 bytes of palette are stored as 3 and 0, which puts the next chunk 780 bytes on. An
  // offset is kept because the insert below invalidates iterators.
  const std::size_t after_palette = std::size_t(palette - png.begin()) + 12 +
                                    (std::size_t(palette[2]) << 8 | palette[3]);
  // tRNS lists one alpha byte per palette entry, starting at entry 0. Entries past its end stay
  // opaque, so a single zero leaves entry 1 alone.
  const bytes transparency = media::png_chunk("tRNS", std::string(1, '\0'));
  png.insert(png.begin() + long(after_palette), transparency.begin(), transparency.end());
  const pixels got = load_dat("palette_png", png);
  ASSERT_EQ(got.size(), 2u);
  // Only the alpha is compared, which leaves open what colour lies under a fully transparent
  // pixel.
  EXPECT_EQ(got[0] >> 24, 0u) << hex(got);
  EXPECT_EQ(got[1], 0xFFC86432u) << hex(got);
}

TEST(Formats, JpegDecodesWithinItsCompressionError) {
  // Colour only where it is flat (the colour planes are smoothed across blocks), detail in grey.
  const struct {
    const char *name;
    std::function<std::uint32_t(int, int)> colour;
  } cases[] = {
      {"flat_colour", [](int, int) { return 0xFFC86432u; }},
      {"grey_blocks", [](int x, int y) { return ((x / 8 + y / 8) % 2) ? 0xFF202020u : 0xFFE0E0E0u; }},
  };
  for (const auto &c : cases) {
    SDL_Surface *s = media::make_surface(16, 16, c.colour);
    const std::string path = (media::scratch() / "made.jpg").string();
    ASSERT_EQ(IMG_SaveJPG(s, path.c_str(), 100), 0);
    SDL_FreeSurface(s);
    const pixels got = load_dat(c.name, media::read_file(path));
    // Stops the test on a wrong size, since the loop below indexes got without a bounds check.
    ASSERT_EQ(got.size(), 16u * 16u) << c.name;
    for (int i = 0; i < 16 * 16; ++i) {
      // The function that painted the picture also gives the expected value: in grey_blocks, i =
      // 24 is pixel (8, 1), whose block sum is 1, so dark grey. The squares match JPEG's 8 x 8
      // blocks, so no block contains an edge.
      const std::uint32_t want = c.colour(i % 16, i / 16);
      EXPECT_EQ(got[i] >> 24, 0xFFu);
      for (int shift : {0, 8, 16}) {
        EXPECT_NEAR(int(got[i] >> shift & 255), int(want >> shift & 255), 3) << c.name << " pixel " << i;
      }
    }
  }
}

TEST(Formats, BmpOf24And32BitsLoadsExactly) {
  // All opaque, because the 24-bit file has no alpha to store. At three pixels a row its rows are
  // 9 bytes padded to 12, so a reader that ignores the padding fails on the second row.
  const pixels want = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000, 0xFFFFFFFF, 0xFF123456};
  for (Uint32 format : {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_ARGB8888}) {
    SDL_Surface *argb = media::make_surface(3, 2, [&](int x, int y) { return want[y * 3 + x]; });
    SDL_Surface *s = SDL_ConvertSurfaceFormat(argb, format, 0);
    const std::string path = (media::scratch() / "plain.bmp").string();
    ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    SDL_FreeSurface(argb);
    EXPECT_EQ(hex(load_dat("plain_bmp", media::read_file(path))), hex(want)) << SDL_GetPixelFormatName(format);
  }
}

TEST(Formats, RunLengthBmpLoadsExactly) {
  // The file stores the blue row first, but BMP rows run from the bottom up, so the red row must
  // come out on top.
  EXPECT_EQ(hex(load_dat("rle_bmp", rle8_bmp(true))),
            hex({0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF}));
}

void expect_loaded_exactly(const std::vector<picture_case> &cases) {
  for (const picture_case &c : cases) {
    int w = 0, h = 0;
    // If the load fails, w and h are still 0, so the size checks fail too, and the loop goes on to
    // the next case.
    EXPECT_EQ(hex(load_dat(c.name, c.file, &w, &h)), hex(c.want)) << c.name;
    EXPECT_EQ(w, c.width) << c.name;
    EXPECT_EQ(h, c.height) << c.name;
  }
}

TEST(Formats, TgaIsFoundByItsHeaderAloneAndLoadsExactly) { expect_loaded_exactly(tga_cases()); }

// Each DXT pixel picks an end point or transparent black, never a blend, so exact comparison does
// not depend on how a decoder rounds.
TEST(Formats, DdsUncompressedAndDxtLoadExactly) { expect_loaded_exactly(dds_cases()); }

TEST(Formats, ANameThatNamesAnotherFormatChangesNothing) {
  const int image = LoadImage(media::write_file("really_a_png.jpg", media::png_of(5, 4, media::pattern)).c_str());
  // A refused load needs no check of its own: pixels_of then returns an empty list, which cannot
  // equal the 20 expected pixels.
  EXPECT_EQ(media::pixels_of(image), media::area_of(0, 0, 5, 4));
}

TEST(Formats, PicturesUpTo8192PixelsASideLoadAndWiderOnesAreRefused) {
  int w = 0, h = 0;
  EXPECT_GT(LoadImage(media::write_file("wide_ok.dat", media::png_of(8192, 1, media::pattern)).c_str()), 0);
  const int ok = LoadImage(media::write_file("tall_ok.dat", media::png_of(1, 8192, media::pattern)).c_str());
  ASSERT_GT(ok, 0);
  GetImageSize(ok, &w, &h);
  EXPECT_EQ(h, 8192);
  // One pixel past the limit on one side and only one pixel on the other, so the side length
  // causes the refusal and not the total number of pixels.
  EXPECT_EQ(LoadImage(media::write_file("wide_no.dat", media::png_of(8193, 1, media::pattern)).c_str()), -1);
  EXPECT_EQ(LoadImage(media::write_file("tall_no.dat", media::png_of(1, 8193, media::pattern)).c_str()), -1);
}

}  // namespace
