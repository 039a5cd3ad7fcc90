// files.cpp — whole files read through each system's file_reader, held to a limit.
#include "platform/platform.h"
#include "platform/system/read_capped.h"
#include "platform/system/system.h"

namespace platform {

// Emptied before any check, so a null or empty path, a failed opening or an oversized file leaves
// no bytes from an earlier call.
read_outcome read_file(const char *path, std::size_t max_bytes, std::vector<unsigned char> &bytes) {
  bytes.clear();
  if (!path || !*path) return read_outcome::refused;
  file_reader file(path);
  if (file.outcome() != read_outcome::read) return file.outcome();
  // A file of exactly max_bytes passes; beyond this check the size fits std::size_t, so the cast
  // below loses nothing.
  if (file.size() > max_bytes) return read_outcome::refused;
  const bool whole = read_capped(static_cast<std::size_t>(file.size()), max_bytes, bytes,
                                 [&file](unsigned char *at, std::size_t room) { return file.read_some(at, room); });
  return whole ? read_outcome::read : read_outcome::refused;
}

// Folds every outcome but read into false; a caller that must tell them apart needs read_file.
bool read_regular_file(const char *path, std::size_t max_bytes, std::vector<unsigned char> &bytes) {
  return read_file(path, max_bytes, bytes) == read_outcome::read;
}

}  // namespace platform
