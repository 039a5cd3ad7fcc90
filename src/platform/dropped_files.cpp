// dropped_files.cpp — files dropped on the window, checked to be pictures and copied into the game's picture folder off the main thread.
//
// A drop (one or several files) is copied whole before the game hears of it, so the cursor goes to
// its first picture once; each copy shows in the folder as soon as it is made, where the folder's
// watch lists it. A dropped file is only ever read: the copy gets a name of its own rather than
// take the place of a file in the folder.
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/pictures/pictures.h"
#include "platform/platform_internal.h"
#include "platform/system/system.h"

namespace {

// Checking a picture decodes it at this size: a JPEG at its smallest scale, so a photo takes a few
// milliseconds.
constexpr int CHECK_WIDTH = 64;
constexpr int CHECK_HEIGHT = 48;
// "name (2).jpg" up to this number, past which a name is given up.
constexpr int MOST_COPIES_OF_A_NAME = 9999;

struct drop {
  std::vector<std::string> files;
  std::string folder;
  std::vector<std::string> copied;  // the copies' names in the folder, in the order dropped
};

struct drop_record {
  // The main thread's own.
  std::vector<std::string> receiving;  // the files of a drop still arriving
  std::deque<drop> waiting;            // dropped; the game has not yet named the folder
  std::thread copier;
  // Shared with the copier.
  std::mutex lock;
  std::condition_variable wake;
  std::deque<drop> queued;
  std::deque<drop> copied;
  bool copying = false;
  std::atomic<bool> stopping = false;  // the game is ending: a drop's files not begun are left
};

drop_record drops;

std::string file_name_of(const std::string &path) {
  std::size_t at = path.find_last_of(platform::PATH_SEPARATOR == '/' ? "/" : "/\\");
  return at == std::string::npos ? path : path.substr(at + 1);
}

// "sunset.jpg" as its nth copy: "sunset (n).jpg"; a name without an extension gets the number at its end.
std::string numbered(const std::string &name, int n) {
  if (n == 1) return name;
  const std::size_t dot = name.rfind('.');
  const std::size_t split = dot == std::string::npos || dot == 0 ? name.size() : dot;
  return name.substr(0, split) + " (" + std::to_string(n) + ")" + name.substr(split);
}

void say_not_added(const std::string &file, const std::string &why) {
  std::fprintf(stderr, "tilora: %s was not added: %s\n", file.c_str(), why.c_str());
}

// The file copied into the folder under its own name or the first numbered one free; its name
// there, or "" after saying why on stderr.
std::string copy_picture(const std::string &file, const std::string &folder) {
  platform::byte_vector bytes;
  switch (platform::read_file(file.c_str(), platform::MAX_IMAGE_FILE_BYTES, bytes)) {
    case platform::read_outcome::read: break;
    case platform::read_outcome::missing: say_not_added(file, "there is no such file"); return "";
    case platform::read_outcome::refused:
      say_not_added(file, "it is no file that can be read, or larger than any picture");
      return "";
  }
  SDL_Surface *check = platform::decode_picture(bytes, CHECK_WIDTH, CHECK_HEIGHT);
  if (!check) {
    say_not_added(file, "it is not a picture the game reads");
    return "";
  }
  SDL_FreeSurface(check);
  const std::string name = file_name_of(file);
  const std::string into = folder.empty() || folder.back() == '/' || folder.back() == platform::PATH_SEPARATOR
                               ? folder
                               : folder + platform::PATH_SEPARATOR;
  const std::string_view contents(reinterpret_cast<const char *>(bytes.data()), bytes.size());
  for (int n = 1; n <= MOST_COPIES_OF_A_NAME; ++n) {
    bool taken = false;
    std::string error;
    if (platform::write_new_file(into + numbered(name, n), contents, taken, error)) return numbered(name, n);
    if (!taken) {
      say_not_added(file, error);
      return "";
    }
  }
  say_not_added(file, "every name for its copy is taken");
  return "";
}

void copy_drop(drop &d) {
  for (const std::string &file : d.files) {
    if (drops.stopping) return;
    std::string name = copy_picture(file, d.folder);
    if (!name.empty()) d.copied.push_back(std::move(name));
  }
}

void copy_queued_drops() {
  std::unique_lock<std::mutex> held(drops.lock);
  for (;;) {
    drops.wake.wait(held, [] { return drops.stopping || !drops.queued.empty(); });
    if (drops.stopping) return;
    drop d = std::move(drops.queued.front());
    drops.queued.pop_front();
    drops.copying = true;
    held.unlock();
    copy_drop(d);
    // The game hears of each drop once it is over (one that added nothing moves no cursor); the
    // event wakes a still game from its wait.
    SDL_Event done{};
    done.type = SDL_USEREVENT;
    held.lock();
    drops.copying = false;
    drops.copied.push_back(std::move(d));
    held.unlock();
    SDL_PushEvent(&done);
    held.lock();
  }
}

// A headless run copies on the spot, so that it repeats exactly; so does a browser's page, which
// has no threads (and no drops on its canvas: the page itself takes files dropped on it).
bool copy_in_background() { return platform::THREADS && !platform::headless(); }

bool copier_running() {
  if (drops.copier.joinable()) return true;
  try {
    drops.copier = std::thread(copy_queued_drops);
    return true;
  } catch (const std::system_error &error) {
    std::fprintf(stderr, "tilora: dropped files are copied on the game's own thread: %s\n", error.what());
    return false;
  }
}

}  // namespace

namespace platform {

void drop_begun() { drops.receiving.clear(); }

void file_dropped(const char *path) {
  if (path && *path) drops.receiving.emplace_back(path);
}

void drop_complete() {
  if (drops.receiving.empty()) return;
  drops.waiting.push_back(drop{std::exchange(drops.receiving, {}), "", {}});
}

bool take_dropped(const char *folder, std::vector<std::string> &copied) {
  copied.clear();
  for (drop &d : drops.waiting) d.folder = folder ? folder : "";
  if (!drops.waiting.empty() && copy_in_background() && copier_running()) {
    {
      std::lock_guard<std::mutex> held(drops.lock);
      for (drop &d : drops.waiting) drops.queued.push_back(std::move(d));
    }
    drops.wake.notify_one();
  } else {
    for (drop &d : drops.waiting) copy_drop(d);
    std::lock_guard<std::mutex> held(drops.lock);
    for (drop &d : drops.waiting) drops.copied.push_back(std::move(d));
  }
  drops.waiting.clear();
  std::lock_guard<std::mutex> held(drops.lock);
  if (drops.copied.empty()) return false;
  copied = std::move(drops.copied.front().copied);
  drops.copied.pop_front();
  return true;
}

bool drops_waiting() {
  if (!drops.waiting.empty()) return true;
  std::lock_guard<std::mutex> held(drops.lock);
  return !drops.copied.empty();
}

// Only copying is work going on: a drop waiting for the game to take it (while a game is played,
// say) must not keep the game from idling, and a finished copy wakes it with an event.
bool drops_pending() {
  std::lock_guard<std::mutex> held(drops.lock);
  return drops.copying || !drops.queued.empty();
}

// A copy under way is finished, so no half-made file is left in the folder; drops not begun are forgotten.
void close_drops() {
  {
    std::lock_guard<std::mutex> held(drops.lock);
    drops.stopping = true;
  }
  drops.wake.notify_one();
  if (drops.copier.joinable()) drops.copier.join();
  drops.receiving.clear();
  drops.waiting.clear();
  drops.queued.clear();
  drops.copied.clear();
  drops.copying = false;
  drops.stopping = false;
}

}  // namespace platform
