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
  std::string path;
};

folder_watch watched;

bool start_watch() {
  const std::wstring wide = platform::widen(watched.path.c_str());
  if (wide.empty()) return false;
  watched.change = FindFirstChangeNotificationW(wide.c_str(), FALSE, CHANGES);
  return watched.change != INVALID_HANDLE_VALUE;
}

void end_watch() {
  if (watched.change != INVALID_HANDLE_VALUE) FindCloseChangeNotification(watched.change);
  watched.change = INVALID_HANDLE_VALUE;
}

}  // namespace

namespace platform {

bool folder_changed(const char *path) {
  if (watched.path != path) {
    stop_watching_folders();
    watched.path = path;
    start_watch();
    return false;
  }
  // A folder that comes (back) is news itself; one still missing is looked for again at the next ask.
  if (watched.change == INVALID_HANDLE_VALUE) return start_watch();
  if (WaitForSingleObject(watched.change, 0) != WAIT_OBJECT_0) return false;
  // The notification cannot be armed again once its folder is gone.
  if (!FindNextChangeNotification(watched.change)) end_watch();
  return true;
}

bool folder_news_waiting() {
  return watched.change != INVALID_HANDLE_VALUE && WaitForSingleObject(watched.change, 0) == WAIT_OBJECT_0;
}

void stop_watching_folders() {
  end_watch();
  watched = folder_watch{};
}

}  // namespace platform
