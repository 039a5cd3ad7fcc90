// fixture.cpp — building the data folders of the replays; generated pictures are the same bytes on every machine.
#include "fixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each tile of each picture is its own colour with a darker frame and a diagonal, so a tile in the
// wrong place, a shifted tile or a stretched preview all show in the frame's checksum.
bool write_picture(const fs::path &path, int picture) {
  SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  auto *pixels = static_cast<std::uint32_t *>(surface->pixels);
  const int pitch = surface->pitch / 4;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int t = (y / 120) * 4 + x / 160, tx = x % 160, ty = y % 120;
      const std::uint32_t r = 40 + (picture * 37) % 200, g = 30 + t * 13, b = 220 - (picture * 53 + t * 7) % 180;
      std::uint32_t colour = r << 16 | g << 8 | b;
      if (tx < 6 || ty < 6 || tx >= 154 || ty >= 114) colour = (colour >> 1) & 0x7F7F7Fu;
      if (std::abs(tx * 3 - ty * 4) < 4) colour = 0xF0F0F0u;
      pixels[y * pitch + x] = 0xFF000000u | colour;
    }
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

bool write_text(const fs::path &path, const std::string &text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

std::string make_fixture(const std::string &description, const std::string &source_root, std::string &error) {
  char pattern[] = "/tmp/tilora-replay-XXXXXX";
  if (!mkdtemp(pattern)) {
    error = "cannot make a temporary folder";
    return "";
  }
  const fs::path folder = pattern, dat = folder / "dat", shipped = fs::path(source_root) / "dat";
  std::error_code ec;
  std::istringstream in(description);
  std::string kind;
  in >> kind;
  auto fail = [&](const std::string &why) {
    error = why;
    remove_fixture(folder);
    return std::string();
  };
  if (!fs::is_directory(shipped / "system")) return fail("no data folder at " + shipped.string());
  if (kind == "shipped") {
    fs::create_directory_symlink(fs::absolute(shipped), dat, ec);
    if (ec) return fail("cannot link " + shipped.string() + ": " + ec.message());
    return folder;
  }
  fs::create_directory(dat, ec);
  if (!ec) fs::create_directory_symlink(fs::absolute(shipped / "system"), dat / "system", ec);
  if (ec) return fail("cannot make " + dat.string() + ": " + ec.message());
  if (kind == "unlistable") {
    if (!write_text(dat / "img", "not a folder\n")) return fail("cannot write dat/img");
    return folder;
  }
  int count = -1;
  std::string extra;
  in >> count >> extra;
  if (kind != "pictures" || count < 0 || count > 99 || !(extra.empty() || extra == "broken")) {
    return fail("unknown data description: " + description);
  }
  fs::create_directory(dat / "img", ec);
  if (ec) return fail("cannot make dat/img: " + ec.message());
  for (int p = 1; p <= count; ++p) {
    char name[32];
    std::snprintf(name, sizeof name, "picture%02d.png", p);
    if (!write_picture(dat / "img" / name, p)) return fail(std::string("cannot write ") + name);
  }
  // A file that starts like a PNG and stops short of its header.
  if (extra == "broken" && !write_text(dat / "img" / "broken.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16))) {
    return fail("cannot write broken.png");
  }
  return folder;
}

void remove_fixture(const std::string &folder) {
  std::error_code ec;
  if (!folder.empty()) fs::remove_all(folder, ec);
}
