// folder_watch_linux.cpp — news of the picture folder from inotify, read without waiting, so a still pass costs one system call; a thread of its own wakes a game that waits for events.
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <thread>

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

// A still game waits for its next event with no end: news of the folder must come as one. The
// bell's thread sleeps in poll() on the inotify queue and on its own pipe. News pushes one event,
// and the thread then listens to the pipe alone until the game has taken the news, so that a queue
// not yet read does not ring again and again. The game writes 'r' to ring again, 'q' to stop.
struct news_bell {
  std::thread thread;
  int pipe[2] = {-1, -1};
  std::atomic<bool> rang{false};  // rung, and the news not yet taken
};

news_bell bell;

void ring_on_news(int queue, int control, std::atomic<bool> &rang) {
  bool armed = true;
  for (;;) {
    pollfd look[2] = {{control, POLLIN, 0}, {queue, POLLIN, 0}};
    if (poll(look, armed ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (look[0].revents != 0) {
      char said = 0;
      const ssize_t got = read(control, &said, 1);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0 || said == 'q') return;
      armed = true;
    } else if (armed && (look[1].revents & POLLIN)) {
      armed = false;
      // Before the event: the pass it wakes must find the bell rung, to ring it again.
      rang = true;
      SDL_Event wake{};
      wake.type = SDL_USEREVENT;
      SDL_PushEvent(&wake);
    }
  }
}

void say_to_bell(char said) {
  while (write(bell.pipe[1], &said, 1) < 0 && errno == EINTR) {
  }
}

}  // namespace

namespace platform {

bool watch_folder(const char *path) {
  if (watched.fd < 0) watched.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watched.fd < 0) return false;
  if (watched.watch >= 0) inotify_rm_watch(watched.fd, watched.watch);
  watched.watch = inotify_add_watch(watched.fd, path, EVENTS);
  return watched.watch >= 0;
}

bool ring_on_folder_news() {
  if (bell.thread.joinable()) return true;
  if (watched.fd < 0 || pipe2(bell.pipe, O_CLOEXEC) != 0) return false;
  bell.rang = false;
  bell.thread = std::thread(ring_on_news, watched.fd, bell.pipe[0], std::ref(bell.rang));
  return true;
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
      // The queue is empty: news from now on rings again.
      if (bell.rang.exchange(false)) say_to_bell('r');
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
  if (bell.thread.joinable()) {
    say_to_bell('q');
    bell.thread.join();
    close(bell.pipe[0]);
    close(bell.pipe[1]);
    bell.pipe[0] = bell.pipe[1] = -1;
  }
  if (watched.fd >= 0) close(watched.fd);
  watched = folder_watch{};
}

}  // namespace platform
