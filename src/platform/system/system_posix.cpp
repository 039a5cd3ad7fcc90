// system_posix.cpp — the POSIX side of the system calls: X11 or Wayland display, icon, lock file, large blocks freed at once, files and folders.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"
#include "platform/system/resources.h"
#include "platform/system/system.h"

namespace {

// The descriptor of the held one-copy lock file, -1 when none is held.
struct instance_lock_state {
  int fd = -1;
};

instance_lock_state instance_lock;

std::string lock_path(const char *caption) {
  std::string name;
  for (const char *c = caption; *c; ++c) {
    const bool plain = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
    name += plain ? *c : '_';
  }
  if (const char *runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
    return std::string(runtime) + "/" + name + ".lock";
  }
  const char *tmp = std::getenv("TMPDIR");
  const std::string dir = (tmp && *tmp == '/') ? tmp : "/tmp";
  return dir + "/" + name + "-" + std::to_string(getuid()) + ".lock";
}

}  // namespace

namespace platform {

bool display_available() {
  const char *forced = std::getenv("SDL_VIDEODRIVER");
  const char *x11 = std::getenv("DISPLAY");
  const char *wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!forced || !*forced) && (!x11 || !*x11) && (!wayland || !*wayland)) {
    std::fprintf(stderr, "tilora: cannot open a window: no display (DISPLAY is not set)\n");
    return false;
  }
  return true;
}

// X11 takes one picture for the window; the 32 x 32 one, which the desktop scales as it likes.
void set_window_icon(SDL_Window *window, int resource_id) {
  if (resource_id != 101) return;
  SDL_RWops *rw = SDL_RWFromConstMem(icon_101_large, static_cast<int>(icon_101_large_size));
  if (SDL_Surface *icon = rw ? IMG_Load_RW(rw, 1) : nullptr) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
}

// The launcher (bin/tilora) starts the game in its data folder.
void enter_program_folder() {}

bool acquire_instance_lock(const char *caption) {
  const std::string path = lock_path(caption);
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    // Without a lock file we cannot tell; better to run than to refuse the player.
    return true;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  if (instance_lock.fd >= 0) close(instance_lock.fd);
  instance_lock.fd = fd;
  return true;
}

void release_instance_lock() {
  if (instance_lock.fd >= 0) close(instance_lock.fd);
  instance_lock.fd = -1;
}

// glibc would raise its threshold for mapping large blocks after the first free of one and then
// keep them in the arena; with a fixed threshold each goes back to the system.
void return_large_blocks_at_once() { mallopt(M_MMAP_THRESHOLD, 256 * 1024); }

bool is_regular_file(const char *path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

bool is_folder(const char *path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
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

// --- seams for tests ---

bool AcquireInstanceLock(const char *caption) { return platform::acquire_instance_lock(caption); }
void ReleaseInstanceLock() { platform::release_instance_lock(); }
