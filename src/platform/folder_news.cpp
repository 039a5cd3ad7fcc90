// folder_news.cpp — pictures that come and go while the game runs: news of the picture folder and files dropped on the window.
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
};

folder_news news;

}  // namespace

int CheckFolderChanged(const char *path) {
  news.asked = true;
  const bool noted = std::exchange(news.noted_by_test, false);
  if (!path || !(platform::folder_changed(path) || noted)) return 0;
  platform::recheck_pictures();
  return 1;
}

int TakeDroppedFiles(const char *folder, std::vector<std::string> &copied) {
  news.asked = true;
  return platform::take_dropped(folder, copied) ? static_cast<int>(copied.size()) : 0;
}

namespace platform {

bool picture_news_asked() { return std::exchange(news.asked, false); }

bool picture_news_waiting() { return news.noted_by_test || folder_news_waiting() || drops_waiting(); }

void close_folder_news() {
  stop_watching_folders();
  close_drops();
  news = folder_news{};
}

}  // namespace platform

// --- seams for tests ---

void NoteFolderChanged() { news.noted_by_test = true; }
