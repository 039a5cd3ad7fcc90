// folder_watch_win32.cpp — news of the picture folder from a change notification, looked at without waiting.
#include <windows.h>

#include <string>

#include "platform/system/system.h"

namespace {

// Names covers files copied in, removed and renamed; a last write covers a copy made whole after
// it was listed (a picture read in between failed, and is tried again on this news).
constexpr DWORD CHANGES = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE;

struct folder_watch {
  HANDLE change = INVALID_HANDLE_VALUE;  // INVALID_HANDLE_VALUE: not watched (never yet, or it went away)
};

folder_watch watched;

}  // namespace

namespace platform {

bool watch_folder(const char *path) {
  stop_watching_folders();
  const std::wstring wide = widen(path);
  if (wide.empty()) return false;
  watched.change = FindFirstChangeNotificationW(wide.c_str(), FALSE, CHANGES);
  return watched.change != INVALID_HANDLE_VALUE;
}

// A change notification is looked at by the game's passes alone.
bool ring_on_folder_news() { return false; }

bool take_folder_news(bool &lost) {
  lost = false;
  if (!folder_news_waiting()) return false;
  // The notification cannot be armed again once its folder is gone.
  if (!FindNextChangeNotification(watched.change)) {
    stop_watching_folders();
    lost = true;
  }
  return true;
}

bool folder_news_waiting() {
  return watched.change != INVALID_HANDLE_VALUE && WaitForSingleObject(watched.change, 0) == WAIT_OBJECT_0;
}

void stop_watching_folders() {
  if (watched.change != INVALID_HANDLE_VALUE) FindCloseChangeNotification(watched.change);
  watched = folder_watch{};
}

}  // namespace platform
