// TEMPORARY stand-in for the data files (replaced by the real service before merging).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"
namespace fs = std::filesystem;
// An empty result means there is no data folder; reading, writing and deleting test for it before
// building a path.
static std::string folder() {
  if (platform::headless()) return platform::headless_options().data_folder;
  const char *d = std::getenv("XDG_DATA_HOME");
  return d ? std::string(d) + "/tilora" : "";
}
// Returns 1 with the contents filled in, 0 when there is no folder or no such file, -1 when the
// file is refused; contents changes only on 1.
int ReadDataFile(const char *name, std::string &contents) {
  if (folder().empty()) return 0;
  fs::path p = fs::path(folder()) / name;
  std::error_code ec;
  if (!fs::exists(p, ec)) return 0;
  // The limit is 4 << 20 = 4194304 bytes, inclusive. A failed size query gives the largest
  // uintmax_t, so it is refused too.
  if (!fs::is_regular_file(p, ec) || fs::file_size(p, ec) > 4u << 20) return -1;
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss; ss << in.rdbuf(); contents = ss.str();
  return 1;
}
int WriteDataFile(const char *name, const std::string &contents) {
  if (folder().empty()) return -1;
  // An ofstream creates the file but not its directories, so they come first.
  std::error_code ec; fs::create_directories(folder(), ec);
  std::ofstream out(fs::path(folder()) / name, std::ios::binary); out << contents;
  return 0;
}
int DeleteDataFile(const char *name) {
  if (folder().empty()) return -1;
  // A file already gone also counts as deleted.
  std::error_code ec; fs::remove(fs::path(folder()) / name, ec); return 0;
}
int SetAsideDataFile(const char *name, const char *reason) {
  std::error_code ec;
  fs::rename(fs::path(folder()) / name, fs::path(folder()) / (std::string(name) + ".bad-x"), ec);
  std::fprintf(stderr, "tilora: %s set aside: %s\n", name, reason);
  return ec ? -1 : 0;
}
int FlushDataFiles() { return 0; }
std::string HashFileContents(const char *path) {
  std::ifstream in(path, std::ios::binary); if (!in) return "";
  std::stringstream ss; ss << in.rdbuf();
  // Sixteen hex digits of hash, then sixteen of length: a 5-byte file ends in 0000000000000005.
  char buf[40]; std::snprintf(buf, sizeof buf, "%016zx%016zx", std::hash<std::string>{}(ss.str()), ss.str().size());
  return buf;
}
