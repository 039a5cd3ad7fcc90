// data_folder_posix.cpp — the POSIX side of the player's data files: the XDG data folder, new files flushed, renames made durable.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/system/system.h"

namespace {

std::string error_text(const char *what, const std::string &path, int number) {
  return std::string(what) + " " + path + ": " + std::generic_category().message(number);
}

std::string absolute_variable(const char *name) {
  const char *value = std::getenv(name);
  return value && *value == '/' ? value : "";
}

// A rename or removal reaches the disk only once its folder's entries do.
void flush_folder_of(const std::string &path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Some file systems cannot flush a folder (EINVAL); their renames are as durable as they get.
  fsync(fd);
  close(fd);
}

}  // namespace

namespace platform {

std::string player_data_folder(std::string &error) {
  if (const char *forced = std::getenv("TILORA_DATA_DIR"); forced && *forced) return forced;
  // The launcher runs the game in the same folder, by the same rules.
  if (std::string data_home = absolute_variable("XDG_DATA_HOME"); !data_home.empty()) return data_home + "/tilora";
  if (std::string home = absolute_variable("HOME"); !home.empty()) return home + "/.local/share/tilora";
  error = "HOME is not set to a folder";
  return "";
}

bool make_folder(const std::string &folder, std::string &error) {
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  if (failure) error = "cannot make the folder " + folder + ": " + failure.message();
  return !failure;
}

bool write_new_file(const std::string &path, std::string_view contents, bool &taken, std::string &error) {
  const int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
  taken = fd < 0 && errno == EEXIST;
  if (fd < 0) {
    error = error_text("cannot make", path, errno);
    return false;
  }
  const char *at = contents.data();
  std::size_t left = contents.size();
  int failure = 0;
  while (left > 0 && !failure) {
    const ssize_t put = ::write(fd, at, left);
    if (put > 0) {
      at += put;
      left -= static_cast<std::size_t>(put);
    } else if (put < 0 && errno != EINTR) {
      failure = errno;
    }
  }
  if (!failure && fsync(fd) != 0) failure = errno;
  if (close(fd) != 0 && !failure) failure = errno;
  if (failure) {
    error = error_text("cannot write", path, failure);
    unlink(path.c_str());
    return false;
  }
  return true;
}

bool rename_file(const std::string &from, const std::string &to, bool replace, bool &taken, std::string &error) {
  taken = false;
  int result = -1;
  if (replace) {
    result = std::rename(from.c_str(), to.c_str());
  } else {
#ifdef RENAME_NOREPLACE
    result = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#else
    errno = ENOSYS;  // a C library without it (the browser's): as a file system without it
#endif
  }
  if (result != 0 && !replace && (errno == EINVAL || errno == ENOSYS)) {
    // A file system without the no-replace rename: look first. Only this game writes here.
    struct stat info;
    if (lstat(to.c_str(), &info) == 0) {
      errno = EEXIST;
    } else {
      result = std::rename(from.c_str(), to.c_str());
    }
  }
  if (result != 0) {
    taken = errno == EEXIST;
    error = error_text("cannot rename", from, errno);
    return false;
  }
  flush_folder_of(to);
  return true;
}

bool remove_file(const std::string &path, std::string &error) {
  if (unlink(path.c_str()) != 0) {
    if (errno == ENOENT) return true;
    error = error_text("cannot remove", path, errno);
    return false;
  }
  flush_folder_of(path);
  return true;
}

unsigned long process_id() { return static_cast<unsigned long>(getpid()); }

}  // namespace platform
