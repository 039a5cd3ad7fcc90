// system_win32.cpp — the Windows side of the system calls: icon resource, named mutex, program folder, wide-character files and folders.
#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_testing.h"
#include "platform/system/system.h"

namespace {

// The named mutex held while this copy runs; nullptr when none is held.
struct instance_lock_state {
  HANDLE mutex = nullptr;
};

instance_lock_state instance_lock;

HICON load_icon(int resource_id, int side) {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource_id), IMAGE_ICON, side,
                                       side, LR_DEFAULTCOLOR));
}

}  // namespace

namespace platform {

// UTF-8 to the UTF-16 the wide-character calls take; empty when the text is not UTF-8.
std::wstring widen(const char *utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
  if (n <= 1) return L"";
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, wide.data(), n);
  wide.resize(static_cast<std::size_t>(n - 1));
  return wide;
}

// A lone surrogate becomes U+FFFD.
std::string narrow(const wchar_t *wide) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return "";
  std::string text(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), n, nullptr, nullptr);
  text.resize(static_cast<std::size_t>(n - 1));
  return text;
}

bool display_available() { return true; }

// Both images of the group: the 16 x 16 one for the title bar, the 32 x 32 one for Alt+Tab.
void set_window_icon(SDL_Window *window, int resource_id) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return;
  HWND hwnd = info.info.win.window;
  if (HICON small = load_icon(resource_id, 16)) SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  if (HICON large = load_icon(resource_id, 32)) SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
}

// The game reads ./dat; a shortcut or Explorer may start it anywhere, so the program's own folder
// becomes the current one.
void enter_program_folder() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return;
    if (n < path.size()) break;
    path.resize(path.size() * 2);
  }
  std::wstring folder(path.data());
  const std::size_t slash = folder.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return;
  folder.resize(slash + 1);
  SetCurrentDirectoryW(folder.c_str());
}

bool acquire_instance_lock(const char *caption) {
  // Mutex names take any character but the backslash; the session's own namespace keeps other
  // users' copies apart.
  std::wstring name = L"Local\\tilora-instance-" + widen(caption);
  std::replace(name.begin() + 6, name.end(), L'\\', L'_');
  HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  if (!mutex) return true;  // without a mutex we cannot tell; better to run than to refuse the player
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  if (instance_lock.mutex) CloseHandle(instance_lock.mutex);
  instance_lock.mutex = mutex;
  return true;
}

void release_instance_lock() {
  if (instance_lock.mutex) CloseHandle(instance_lock.mutex);
  instance_lock.mutex = nullptr;
}

// The Windows heap gives blocks this large straight back to the system (they are their own virtual allocations).
void return_large_blocks_at_once() {}

// "Show animations in Windows" switched off in the system's settings.
bool system_reduces_motion() {
  BOOL animations = TRUE;
  return SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animations, 0) && !animations;
}

bool is_regular_file(const char *path) {
  const std::wstring wide = widen(path);
  if (wide.empty()) return false;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

std::string file_stamp(const char *path) {
  const std::wstring wide = widen(path);
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (wide.empty() || !GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) return "";
  return std::to_string(data.nFileSizeHigh) + ":" + std::to_string(data.nFileSizeLow) + ":" +
         std::to_string(data.ftCreationTime.dwHighDateTime) + "." + std::to_string(data.ftCreationTime.dwLowDateTime) + ":" +
         std::to_string(data.ftLastWriteTime.dwHighDateTime) + "." + std::to_string(data.ftLastWriteTime.dwLowDateTime);
}

bool is_folder(const char *path) {
  const std::wstring wide = widen(path);
  if (wide.empty()) return false;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

file_reader::file_reader(const char *path) {
  const std::wstring wide = widen(path);
  if (wide.empty()) return;
  // A folder cannot be opened this way; a pipe or a device can, and is refused by its type. Others
  // may rename over or remove the file while it is open, as the data files' writer does.
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    outcome_ = (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) ? read_outcome::missing
                                                                                 : read_outcome::refused;
    return;
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
  LARGE_INTEGER size;
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size) || size.QuadPart < 0) return;
  outcome_ = read_outcome::read;
  size_ = static_cast<unsigned long long>(size.QuadPart);
}

file_reader::~file_reader() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

long long file_reader::read_some(unsigned char *at, std::size_t room) {
  if (outcome_ != read_outcome::read) return -1;
  DWORD got = 0;
  const DWORD want = static_cast<DWORD>(std::min<std::size_t>(room, 1u << 30));
  return ReadFile(reinterpret_cast<HANDLE>(handle_), at, want, &got, nullptr) ? static_cast<long long>(got) : -1;
}

// Each change is on disk when its call returns.
void data_folder_changed() {}

std::string shown_folder_path(const char *path) {
  const std::wstring wide = widen(path);
  const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) return path;
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
  if (written == 0 || written >= length) return path;
  full.resize(written);
  while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
  return narrow(full.c_str());
}

}  // namespace platform

// Through the wide-character search: this compiler's std::filesystem cuts short the UTF-8 of
// names outside ASCII ("お花畑.jpg" came back as "お花畑.jp").
int ListFolder(const char *path, std::vector<std::string> &names) {
  names.clear();
  std::wstring pattern = platform::widen(path);
  if (pattern.empty()) return -1;
  if (pattern.back() != L'/' && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return -1;
  do {
    if (std::wcscmp(found.cFileName, L".") != 0 && std::wcscmp(found.cFileName, L"..") != 0) {
      names.push_back(platform::narrow(found.cFileName));
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return 0;
}
