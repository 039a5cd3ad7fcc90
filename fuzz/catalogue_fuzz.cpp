// catalogue_fuzz.cpp — libFuzzer target: a picture folder made from the input, listed and loaded as at start-up.
//
// The input is a run of entries, each
//   kind (1 byte: low two bits 0 file, 1 folder, 2 symbolic link, 3 FIFO),
//   name length (1 byte), name, content length (2 bytes, little end first), content,
// cut short where the input ends. A file holds the content; a link points at the content taken as
// a name in the same folder (so links may dangle or loop, but never leave the folder). Names keep
// every byte the file system takes: '/' and NUL become '_', and "", "." and ".." get a '_' in front.
// The folder is made fresh in ./dat/img of a scratch folder for each input, then scan_pictures()
// and load_assets() run as at the game's start. The platform itself is not started: listing and
// image loading need none of it, and sounds, which do, are not part of the picture folder.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>

#include "app/assets.h"
#include "app/catalogue.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace fs = std::filesystem;

namespace {

// Entries enough for four pages of the list, every one listed.
constexpr int MAX_ENTRIES = 57;

void expect(bool condition, const char *what) {
  if (condition) return;
  std::fprintf(stderr, "catalogue_fuzz: %s\n", what);
  std::abort();
}

struct reader {
  const std::uint8_t *data;
  std::size_t size;
  std::size_t pos = 0;

  bool done() const { return pos >= size; }
  unsigned byte() { return pos < size ? data[pos++] : 0; }
  std::string take(std::size_t n) {
    n = std::min(n, size - pos);
    std::string s(reinterpret_cast<const char *>(data + pos), n);
    pos += n;
    return s;
  }
};

std::string file_name(std::string name) {
  for (char &c : name) {
    if (c == '/' || c == '\0') c = '_';
  }
  if (name.empty() || name == "." || name == "..") name.insert(0, "_");
  return name;
}

// Makes the folder; returns the names that now stand in it.
std::set<std::string> make_folder(const std::uint8_t *data, std::size_t size) {
  const fs::path folder = "dat/img";
  fs::create_directories(folder);
  std::set<std::string> made;
  reader in{data, size};
  for (int entries = 0; entries < MAX_ENTRIES && !in.done(); ++entries) {
    const unsigned kind = in.byte() & 3;
    const std::string name = file_name(in.take(in.byte()));
    const unsigned low = in.byte();
    const unsigned length = low | in.byte() << 8;
    const std::string content = in.take(length);
    const fs::path path = folder / name;
    std::error_code error;
    switch (kind) {
      case 0:
        // Never write through what stands there: a link would make another name, a FIFO would block.
        if (fs::is_directory(fs::symlink_status(path, error))) break;
        fs::remove(path, error);
        std::ofstream(path, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
        break;
      case 1: fs::create_directory(path, error); break;
      case 2: fs::create_symlink(file_name(content), path, error); break;
      case 3: mkfifo(path.c_str(), 0600); break;
    }
    if (fs::exists(fs::symlink_status(path, error))) made.insert(name);
  }
  return made;
}

void check_catalogue(const std::set<std::string> &made) {
  expect(picture_names.size() >= 2 && picture_names[0] == "." && picture_names[1] == "..",
         "the list does not open with . and ..");
  expect(picture_count == static_cast<int>(picture_names.size()) - 1, "picture_count is not the last entry");
  const std::size_t expected = made.size();
  expect(picture_names.size() - 2 == expected, "the list does not hold every entry up to its length");
  std::set<std::string> listed(picture_names.begin() + 2, picture_names.end());
  expect(listed.size() == expected, "a name is listed twice");
  for (const std::string &name : listed) expect(made.count(name) == 1, "a listed name is no entry of the folder");
  // Each group holds whole 160 x 120 tiles of the fitted picture, or nothing at all.
  std::set<int> handles;
  for (int group = 1; group < static_cast<int>(picture_tiles.size()); ++group) {
    const bool loaded = GetImageSize(picture_tiles[group][0], nullptr, nullptr) == 0;
    expect(!loaded || group < picture_count, "a group past the list holds tiles");
    for (int k = 0; k < TILES_PER_PICTURE; ++k) {
      int width = 0, height = 0;
      const bool tile = GetImageSize(picture_tiles[group][k], &width, &height) == 0;
      expect(tile == loaded, "a picture was split in part");
      if (!tile) continue;
      expect(width == 160 && height == 120, "a tile is not 160 x 120");
      expect(handles.insert(picture_tiles[group][k]).second, "two tiles share one image");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  // One scratch folder for the whole run; the game reads ./dat, so the run lives in it.
  std::string scratch = (fs::temp_directory_path() / "tilora-catalogue-fuzz-XXXXXX").string();
  if (!mkdtemp(scratch.data()) || chdir(scratch.c_str()) != 0) {
    std::perror("catalogue_fuzz: scratch folder");
    std::abort();
  }
  std::atexit([] {
    const fs::path here = fs::current_path();
    std::error_code ignored;
    fs::current_path(here.parent_path(), ignored);
    fs::remove_all(here, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::error_code ignored;
  fs::remove_all("dat", ignored);
  const std::set<std::string> made = make_folder(data, size);
  picture_names.clear();
  picture_count = 0;
  picture_tiles.clear();
  scan_pictures();
  load_assets();
  check_catalogue(made);
  platform::release_images();
  return 0;
}
