// bad_files_test.cpp — files that are no readable picture fail to load at once: cut, oversized, not a file at all.
#include <sys/stat.h>

#include "media/media_files.h"
#include "platform/system/system.h"

namespace {

using media::bytes;
using namespace media::fixtures;

// Builds good PNG, JPEG and BMP files, spoils copies of them and of the shared TGA and DDS
// fixtures by cutting or patching bytes, and expects the loaders to refuse the results. The
// helpers return whole files as bytes; bad_files writes the spoilt ones out and adds paths that
// are no regular file. Two tests run that list through LoadImage and LoadSplitImage, each case
// under its own hang guard, while another loads the unspoilt fixtures. The last test checks the
// whole-file reader directly.
constexpr std::size_t PNG_AFTER_IHDR = 8 + 25;

// A good PNG with a text chunk between its header and its pixels.
bytes png_with_text() {
  bytes png = media::png_of(16, 16, media::pattern);
  const bytes text = media::png_chunk("tEXt", std::string("Comment") + '\0' + std::string(200, 'x'));
  // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, check sum 4), so
  // the text lands at byte 33, straight after the header chunk.
  png.insert(png.begin() + PNG_AFTER_IHDR, text.begin(), text.end());
  return png;
}

// The same PNG, its header claiming another size (with a correct check sum).
bytes png_claiming(std::uint32_t width, std::uint32_t height) {
  bytes png = media::png_of(16, 16, media::pattern);
  media::put32_be(png, 16, width);
  media::put32_be(png, 20, height);
  // A PNG check sum covers a chunk's type and data but not its length: 4 + 13 = 17 bytes from byte
  // 12. Without a fresh one the file could be refused for its check sum and the claimed size would
  // go untested.
  media::put32_be(png, 29, SDL_crc32(0, &png[12], 17));
  return png;
}

bytes jpeg_of() {
  SDL_Surface *s = media::make_surface(32, 32, media::pattern);
  const std::string path = (media::scratch() / "made.jpg").string();
  IMG_SaveJPG(s, path.c_str(), 90);
  SDL_FreeSurface(s);
  return media::read_file(path);
}

// The JPEG with the frame header's size replaced.
bytes jpeg_claiming(unsigned width, unsigned height) {
  bytes jpeg = jpeg_of();
  // Looks for the baseline frame marker FF C0. Two length bytes and one precision byte follow it,
  // so height sits at i + 5 and width at i + 7, high byte first: 60000 becomes EA 60. The bound
  // keeps i + 8 inside the file.
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = static_cast<unsigned char>(height >> 8);
      jpeg[i + 6] = static_cast<unsigned char>(height);
      jpeg[i + 7] = static_cast<unsigned char>(width >> 8);
      jpeg[i + 8] = static_cast<unsigned char>(width);
      break;
    }
  }
  return jpeg;
}

bytes bmp_of() {
  SDL_Surface *argb = media::make_surface(20, 10, media::pattern);
  // Without alpha the BMP is saved at 24 bits a pixel. A row is 20 * 3 = 60 bytes, a multiple of 4
  // that needs no padding, so the file's last byte belongs to a pixel.
  SDL_Surface *rgb = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_RGB24, 0);
  const std::string path = (media::scratch() / "made.bmp").string();
  SDL_SaveBMP(rgb, path.c_str());
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(argb);
  return media::read_file(path);
}

// Takes the file by value, so the caller's good copy stays intact for the cases after it.
bytes with32(bytes b, std::size_t at, std::uint32_t v) {
  media::put32(b, at, v);
  return b;
}
bytes with16(bytes b, std::size_t at, unsigned v) {
  media::put16(b, at, v);
  return b;
}
// n must not exceed the size of b, as the subtraction is unsigned and would wrap.
bytes short_by(const bytes &b, std::size_t n) { return media::cut(b, b.size() - n); }

struct bad_case {
  std::string name;
  std::string path;
};

std::vector<bad_case> bad_files() {
  std::vector<bad_case> cases;
  auto file = [&](const std::string &name, const bytes &content) {
    cases.push_back({name, media::write_file(name + ".dat", content)});
  };
  file("empty", {});
  file("text", {'h', 'e', 'l', 'l', 'o', '\n'});
  file("zeros", bytes(4096, 0));

  const bytes png = media::png_of(16, 16, media::pattern);
  file("png_signature_only", media::cut(png, 8));
  file("png_cut_in_half", media::cut(png, png.size() / 2));
  // The closing IEND chunk carries no data and is exactly 12 bytes long: length, type and check
  // sum.
  file("png_without_its_end", short_by(png, 12));
  file("png_end_chunk_cut", short_by(png, 1));
  const bytes text = png_with_text();
  // The cut falls at byte 133, inside the text chunk's 208 bytes of data and before any pixel
  // data.
  file("png_cut_inside_a_header_chunk", media::cut(text, PNG_AFTER_IHDR + 100));
  file("png_cut_inside_the_first_chunk", media::cut(png, 20));
  file("png_claiming_60000_square", png_claiming(60000, 60000));
  file("png_claiming_zero_width", png_claiming(0, 16));

  const bytes jpeg = jpeg_of();
  file("jpeg_cut_in_half", media::cut(jpeg, jpeg.size() / 2));
  file("jpeg_without_its_end_marker", short_by(jpeg, 2));
  file("jpeg_headers_only", media::cut(jpeg, 200));
  file("jpeg_claiming_60000_square", jpeg_claiming(60000, 60000));

  const bytes bmp = bmp_of();
  file("bmp_cut_in_half", media::cut(bmp, bmp.size() / 2));
  file("bmp_last_byte_missing", short_by(bmp, 1));
  // 14 bytes of file header and 16 of the info header remain, which ends just after the bits per
  // pixel.
  file("bmp_header_cut", media::cut(bmp, 30));
  file("bmp_claiming_60000_wide", with32(bmp, 18, 60000));
  file("bmp_run_length_cut", rle8_bmp(false));

  for (const picture_case &c : tga_cases()) file(std::string(c.name) + "_last_byte_missing", short_by(c.file, 1));
  file("tga_header_cut", media::cut(tga_cases()[0].file, 10));
  // TGA keeps its width in 16 bits at byte 12, and 60000 still fits there.
  file("tga_claiming_60000_wide", with16(tga_cases()[0].file, 12, 60000));

  for (const picture_case &c : dds_cases()) file(std::string(c.name) + "_last_byte_missing", short_by(c.file, 1));
  file("dds_header_cut", media::cut(dds_cases()[0].file, 100));
  file("dds_claiming_60000_wide", with32(dds_cases()[3].file, 16, 60000));
  file("dds_unknown_compression", [] {
    bytes d = dds_cases()[3].file;
    // Byte 84 holds the four-character compression code; the rest of the file stays as it was.
    std::memcpy(&d[84], "ATI2", 4);
    return d;
  }());

  const std::string fifo = (media::scratch() / "fifo.dat").string();
  // Opening a pipe for reading normally blocks until a writer comes, so this case would hang a
  // loader that simply opens its path. It joins the list only if the pipe could be made.
  if (mkfifo(fifo.c_str(), 0600) == 0) cases.push_back({"fifo", fifo});
  cases.push_back({"folder", media::scratch().string()});
  cases.push_back({"missing", (media::scratch() / "no such file.dat").string()});
  cases.push_back({"device", "/dev/zero"});
  cases.push_back({"empty_path", ""});
  return cases;
}

TEST(BadFiles, FixturesAreGoodBeforeTheyAreSpoilt) {
  // Otherwise a case below could fail for the wrong reason.
  EXPECT_GT(LoadImage(media::write_file("good_text.dat", png_with_text()).c_str()), 0);
  EXPECT_GT(LoadImage(media::write_file("good_jpeg.dat", jpeg_of()).c_str()), 0);
  EXPECT_GT(LoadImage(media::write_file("good_bmp.dat", bmp_of()).c_str()), 0);
  EXPECT_GT(LoadImage(media::write_file("good_rle.dat", rle8_bmp(true)).c_str()), 0);
  // Claiming the true size runs the same patching and check sum code, which shows that the
  // patching alone does not spoil a file.
  EXPECT_GT(LoadImage(media::write_file("good_square.dat", png_claiming(16, 16)).c_str()), 0);
}

TEST(BadFiles, EachFailsToLoadWithoutHangingOrCrashing) {
  for (const bad_case &c : bad_files()) {
    media::hang_guard guard(c.name);
    EXPECT_EQ(LoadImage(c.path.c_str()), -1) << c.name;
  }
}

// What is no file fails the split at once and leaves the slots alone; a file is only found to be
// no picture when it is decoded, and then every tile draws nothing.
TEST(BadFiles, EachSplitsIntoTilesThatDrawNothing) {
  for (const bad_case &c : bad_files()) {
    media::hang_guard guard(c.name);
    int slots[16];
    // 777 marks a slot as untouched, so after a failed split all 16 must still hold it.
    std::fill(std::begin(slots), std::end(slots), 777);
    if (LoadSplitImage(c.path.c_str(), 16, 4, 4, 160, 120, slots) == -1) {
      EXPECT_EQ(std::count(std::begin(slots), std::end(slots), 777), 16) << c.name;
      continue;
    }
    EXPECT_EQ(GetImageState(slots[0]), IMAGE_FAILED) << c.name;
    for (int k = 0; k < 16; ++k) EXPECT_EQ(GetImageSize(slots[k], nullptr, nullptr), -1) << c.name << " tile " << k;
  }
}

TEST(BadFiles, ANullPathFails) {
  EXPECT_EQ(LoadImage(nullptr), -1);
  int slots[16] = {};
  EXPECT_EQ(LoadSplitImage(nullptr, 16, 4, 4, 160, 120, slots), -1);
}

}  // namespace

namespace {

TEST(ReadingAFileWhole, TakesRegularFilesUpToTheLimitAndNothingElse) {
  bytes hundred(100);
  for (int i = 0; i < 100; ++i) hundred[i] = static_cast<unsigned char>(i * 7);
  const std::string path = media::write_file("hundred.bin", hundred);
  // Starts with bytes in it, so a reader that appended to the buffer instead of replacing its
  // content would be noticed.
  bytes got{1, 2, 3};
  EXPECT_TRUE(platform::read_regular_file(path.c_str(), 100, got));
  EXPECT_EQ(got, hundred);
  // The limit is inclusive: 100 bytes pass at 100 and fail at 99, and the failure also empties the
  // buffer filled by the read before.
  EXPECT_FALSE(platform::read_regular_file(path.c_str(), 99, got));
  EXPECT_TRUE(got.empty());
  // An empty file is a successful read of nothing, so only the return value tells it from a
  // failure.
  EXPECT_TRUE(platform::read_regular_file(media::write_file("nothing.bin", {}).c_str(), 10, got));
  EXPECT_TRUE(got.empty());
  const std::string fifo = (media::scratch() / "read_fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  media::hang_guard guard("fifo");
  EXPECT_FALSE(platform::read_regular_file(fifo.c_str(), 100, got));
  // The device never reaches an end, so reading until end of file would not finish.
  EXPECT_FALSE(platform::read_regular_file("/dev/zero", 100, got));
  EXPECT_FALSE(platform::read_regular_file(media::scratch().c_str(), 100, got));
}

}  // namespace
