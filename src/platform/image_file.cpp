// image_file.cpp — media files on POSIX: read whole into memory without ever blocking on a FIFO or a device.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/platform_internal.h"

namespace platform {

bool is_regular_file(const char *path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

bool read_regular_file(const char *path, std::size_t max_bytes, std::vector<unsigned char> &bytes) {
  bytes.clear();
  if (!path || !*path) return false;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait forever for a writer.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<unsigned long long>(info.st_size) > max_bytes) {
    close(fd);
    return false;
  }
  // The size is only a hint: a file that grows while we read it is still held to the limit. One
  // byte more than the size lets the read meet the file's end without growing the buffer, and
  // one byte beyond the limit tells a file that grew too large.
  const std::size_t cap = max_bytes + 1;
  bytes.resize(std::min(cap, static_cast<std::size_t>(info.st_size) + 1));
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() >= cap) break;
      bytes.resize(std::min(cap, bytes.size() + 65536));
    }
    const ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got == 0) break;
      filled = cap;  // a read error fails like an oversized file
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  if (filled > max_bytes) {
    close(fd);
    bytes.clear();
    return false;
  }
  close(fd);
  bytes.resize(filled);
  return true;
}

}  // namespace platform
