// data_folder_win32.cpp — the Windows side of the player's data files: the roaming application data folder, new files flushed, renames written through and tried again while another program holds the file.
#include <windows.h>
#include <initguid.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <cwchar>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/system/system.h"

namespace {

std::string error_text(const char *what, const std::string &path, DWORD number) {
  return std::string(what) + " " + path + ": " + std::system_category().message(static_cast<int>(number));
}

// A virus scanner or a backup tool opens a file just written, or the one it replaces, for a moment,
// and Windows then refuses to rename either. Such a rename is tried again, for about a second in
// all, before it counts as failed; MoveFileExW replaces the old file whole or not at all, so every
// failed try leaves it as it was.
constexpr DWORD HELD_RETRY_WAITS_MS[] = {20, 50, 100, 150, 200, 250, 250};

bool held_by_another_program(DWORD failure) {
  return failure == ERROR_ACCESS_DENIED || failure == ERROR_SHARING_VIOLATION || failure == ERROR_LOCK_VIOLATION;
}

}  // namespace

namespace platform {

std::string player_data_folder(std::string &error) {
  // The environment in UTF-16: the narrow one is in the code page, which may not hold the path.
  if (const wchar_t *forced = _wgetenv(L"TILORA_DATA_DIR"); forced && *forced) return narrow(forced);
  PWSTR roaming = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &roaming) == S_OK && roaming) {
    folder = narrow(roaming);
  }
  CoTaskMemFree(roaming);
  if (folder.empty()) {
    if (const wchar_t *appdata = _wgetenv(L"APPDATA"); appdata && *appdata) folder = narrow(appdata);
  }
  if (folder.empty()) {
    error = "the application data folder is unknown (APPDATA is not set)";
    return "";
  }
  return folder + "\\Tilora";
}

bool make_folder(const std::string &folder, std::string &error) {
  const std::wstring wide = widen(folder.c_str());
  std::error_code failure;
  if (wide.empty()) {
    failure = std::make_error_code(std::errc::invalid_argument);
  } else {
    std::filesystem::create_directories(std::filesystem::path(wide), failure);
  }
  if (failure) error = "cannot make the folder " + folder + ": " + failure.message();
  return !failure;
}

bool write_new_file(const std::string &path, std::string_view contents, bool &taken, std::string &error) {
  const std::wstring wide = widen(path.c_str());
  HANDLE file = wide.empty() ? INVALID_HANDLE_VALUE
                             : CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  const DWORD why = wide.empty() ? ERROR_INVALID_NAME : GetLastError();
  taken = file == INVALID_HANDLE_VALUE && (why == ERROR_FILE_EXISTS || why == ERROR_ALREADY_EXISTS);
  if (file == INVALID_HANDLE_VALUE) {
    error = error_text("cannot make", path, why);
    return false;
  }
  const char *at = contents.data();
  std::size_t left = contents.size();
  DWORD failure = 0;
  while (left > 0 && !failure) {
    DWORD put = 0;
    const DWORD want = static_cast<DWORD>(left < (1u << 30) ? left : (1u << 30));
    if (!WriteFile(file, at, want, &put, nullptr) || put == 0) {
      const DWORD why = GetLastError();
      failure = why ? why : ERROR_WRITE_FAULT;
    } else {
      at += put;
      left -= put;
    }
  }
  if (!failure && !FlushFileBuffers(file)) failure = GetLastError();
  if (!CloseHandle(file) && !failure) failure = GetLastError();
  if (failure) {
    error = error_text("cannot write", path, failure);
    DeleteFileW(wide.c_str());
    return false;
  }
  return true;
}

bool rename_file(const std::string &from, const std::string &to, bool replace, bool &taken, std::string &error) {
  taken = false;
  const std::wstring wide_from = widen(from.c_str()), wide_to = widen(to.c_str());
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (wide_from.empty() || wide_to.empty()) {
    error = error_text("cannot rename", from, ERROR_INVALID_NAME);
    return false;
  }
  DWORD failure = 0;
  for (std::size_t tried = 0;; ++tried) {
    if (MoveFileExW(wide_from.c_str(), wide_to.c_str(), flags)) return true;
    failure = GetLastError();
    if (!held_by_another_program(failure) || tried == std::size(HELD_RETRY_WAITS_MS)) break;
    Sleep(HELD_RETRY_WAITS_MS[tried]);
  }
  taken = failure == ERROR_ALREADY_EXISTS || failure == ERROR_FILE_EXISTS;
  error = error_text("cannot rename", from, failure);
  return false;
}

bool remove_file(const std::string &path, std::string &error) {
  const std::wstring wide = widen(path.c_str());
  if (wide.empty() || !DeleteFileW(wide.c_str())) {
    const DWORD failure = wide.empty() ? ERROR_INVALID_NAME : GetLastError();
    if (failure == ERROR_FILE_NOT_FOUND) return true;
    error = error_text("cannot remove", path, failure);
    return false;
  }
  return true;
}

unsigned long process_id() { return GetCurrentProcessId(); }

}  // namespace platform
