// system_linux.cpp — the desktop Linux side of the system calls: X11 or Wayland display, icon, lock file, large blocks freed at once.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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

// Each change is on disk when its call returns.
void data_folder_changed() {}

}  // namespace platform

namespace platform {

// A link to a folder that is not there (the player's pictures folder, removed) still names where
// the pictures belong.
std::string shown_folder_path(const char *path) {
  namespace fs = std::filesystem;
  char resolved[PATH_MAX];
  if (realpath(path, resolved)) return resolved;
  std::error_code error;
  fs::path folder = fs::path(path).lexically_normal();
  if (!folder.has_filename()) folder = folder.parent_path();
  const fs::path target = fs::read_symlink(folder, error);
  if (!error) folder = target.is_absolute() ? target : folder.parent_path() / target;
  const fs::path whole = fs::absolute(folder, error);
  return (error ? folder : whole).lexically_normal().string();
}

// Neither SDL nor the X11 or Wayland display says; a desktop's own setting (GNOME's) would need its
// settings library, which the game does not otherwise load.
bool system_reduces_motion() { return false; }

}  // namespace platform
