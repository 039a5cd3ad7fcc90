// image_file.cpp — reading a media file whole into memory without ever blocking on a FIFO or a device.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/platform_internal.h"

namespace platform {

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
  // The size is only a hint: a file that grows while we read it is still capped.
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() >= max_bytes) break;
      bytes.resize(std::min(max_bytes, bytes.size() + 65536));
    }
    const ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      close(fd);
      bytes.clear();
      return false;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  close(fd);
  bytes.resize(filled);
  return true;
}

}  // namespace platform
