// folder_news.cpp — pictures that come and go while the game runs: news of the picture folder and files dropped on the window.
#include <string>
#include <utility>

#include "platform/pictures/pictures.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"
#include "platform/system/system.h"

namespace {

struct folder_news {
  bool noted_by_test = false;
  bool asked = false;  // since the window last looked: the game shows a screen that lists the pictures
  std::string watched;  // the folder asked about
  bool watching = false;
  bool rings = false;  // news of it wakes a game waiting for events
};

folder_news news;

// The first ask of a folder starts watching it and answers false, so the game asks before it lists
// the folder. A folder that comes (back) is news itself; one still missing is looked for again at
// the next ask.
bool folder_changed(const char *path) {
  if (news.watched != path) {
    news.watched = path;
    news.watching = platform::watch_folder(path);
    news.rings = news.watching && platform::main_window() && platform::ring_on_folder_news();
    return false;
  }
  if (!news.watching) {
    news.watching = platform::watch_folder(path);
    news.rings = news.watching && platform::main_window() && platform::ring_on_folder_news();
    return news.watching;
  }
  bool lost = false;
  const bool changed = platform::take_folder_news(lost);
  if (lost) news.watching = news.rings = false;
  return changed;
}

}  // namespace

// A headless run names the folder as the game does, so that it draws the same wherever it runs.
std::string FolderPathShown(const char *path) {
  if (!path) return "";
  if (!platform::headless()) return platform::shown_folder_path(path);
  std::string shown = path;
  if (shown.rfind("./", 0) == 0) shown.erase(0, 2);
  while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
  return shown;
}

int ShowFolder(const char *path) {
  if (!path || platform::headless()) return -1;
  return platform::show_folder(platform::shown_folder_path(path)) ? 0 : -1;
}

int CheckFolderChanged(const char *path) {
  platform::start_mark("picture list");
  news.asked = true;
  const bool noted = std::exchange(news.noted_by_test, false);
  if (!path || !(folder_changed(path) || noted)) return 0;
  platform::recheck_pictures();
  return 1;
}

int TakeDroppedFiles(const char *folder, std::vector<std::string> &copied) {
  news.asked = true;
  return platform::take_dropped(folder, copied) ? static_cast<int>(copied.size()) : 0;
}

namespace platform {

bool picture_news_asked() { return std::exchange(news.asked, false); }

bool picture_news_wanted() { return news.asked; }

bool picture_news_rings() { return news.watching && news.rings; }

bool picture_news_waiting() { return news.noted_by_test || folder_news_waiting() || drops_waiting(); }

void close_folder_news() {
  stop_watching_folders();
  close_drops();
  news = folder_news{};
}

}  // namespace platform

// --- seams for tests ---

void NoteFolderChanged() { news.noted_by_test = true; }
