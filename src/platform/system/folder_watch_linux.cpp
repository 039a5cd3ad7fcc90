// folder_watch_linux.cpp — news of the picture folder from inotify, read without waiting, so a still pass costs one system call.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/system/system.h"

namespace {

// Written and closed covers a file copied in: it may be listed as soon as it is made, but it is
// whole only once closed (a picture read in between failed, and is tried again on this news).
constexpr std::uint32_t EVENTS = IN_CREATE | IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                 IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

struct folder_watch {
  int fd = -1;
  int watch = -1;  // -1: the folder is not watched (never yet, or it went away)
};

folder_watch watched;

}  // namespace

namespace platform {

bool watch_folder(const char *path) {
  if (watched.fd < 0) watched.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watched.fd < 0) return false;
  if (watched.watch >= 0) inotify_rm_watch(watched.fd, watched.watch);
  watched.watch = inotify_add_watch(watched.fd, path, EVENTS);
  return watched.watch >= 0;
}

// Takes every event queued; true when any was about the folder.
bool take_folder_news(bool &lost) {
  lost = false;
  if (watched.fd < 0) return false;
  alignas(inotify_event) char buffer[16 * 1024];
  bool news = false;
  for (;;) {
    const ssize_t got = read(watched.fd, buffer, sizeof buffer);
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      return news;
    }
    for (ssize_t at = 0; at < got;) {
      const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) news = true;
      if (event->wd != watched.watch) continue;  // a watch given up earlier
      news = true;
      if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
        inotify_rm_watch(watched.fd, watched.watch);
        watched.watch = -1;
        lost = true;
      }
    }
  }
}

bool folder_news_waiting() {
  if (watched.fd < 0) return false;
  pollfd look{watched.fd, POLLIN, 0};
  return poll(&look, 1, 0) > 0;
}

void stop_watching_folders() {
  if (watched.fd >= 0) close(watched.fd);
  watched = folder_watch{};
}

}  // namespace platform
