// system_posix.cpp — files and folders by POSIX calls, on desktop Linux and in the browser alike.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/platform.h"
#include "platform/system/system.h"

namespace platform {

bool is_regular_file(const char *path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

bool is_folder(const char *path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

std::string file_stamp(const char *path) {
  struct stat info;
  if (stat(path, &info) != 0) return "";
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" + std::to_string(info.st_size) + ":" +
         std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

file_reader::file_reader(const char *path) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait forever for a writer.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    outcome_ = (errno == ENOENT || errno == ENOTDIR) ? read_outcome::missing : read_outcome::refused;
    return;
  }
  handle_ = fd;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return;
  outcome_ = read_outcome::read;
  size_ = static_cast<unsigned long long>(info.st_size);
}

file_reader::~file_reader() {
  if (handle_ >= 0) close(static_cast<int>(handle_));
}

long long file_reader::read_some(unsigned char *at, std::size_t room) {
  if (outcome_ != read_outcome::read) return -1;
  for (;;) {
    const ssize_t got = ::read(static_cast<int>(handle_), at, room);
    if (got >= 0 || errno != EINTR) return got;
  }
}

}  // namespace platform

// A folder that stops answering part way keeps the names read so far.
int ListFolder(const char *path, std::vector<std::string> &names) {
  names.clear();
  std::error_code error;
  std::filesystem::directory_iterator entry(path, error);
  if (error) return -1;
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    names.push_back(entry->path().filename().string());
  }
  return 0;
}
