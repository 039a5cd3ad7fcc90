// hold_file.c — holds a file open as a virus scanner does (others may read it, not rename or delete it), for play_through.sh under Wine.
//
//   hold_file.exe FILE PATTERN early|late
// Prints "held" once FILE is open. A file matching PATTERN is the game's new file waiting to be
// renamed over FILE. Early: lets FILE go once such a file has stayed for 400 ms on end, longer than
// writing and flushing it takes, so that its rename has failed at least once by then; a new file
// that leaves sooner was given up at once (exit 4). Late: lets FILE go once such a file has come
// and gone again. Polled in here every 10 ms, so the release does not wait on Wine's start of
// another program. Exits 3 when no such file came within 20 seconds.
#include <windows.h>
#include <stdio.h>
#include <wchar.h>

static int matching_file_there(const wchar_t *pattern) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  FindClose(search);
  return 1;
}

int wmain(int argc, wchar_t **argv) {
  if (argc != 4 || (wcscmp(argv[3], L"early") != 0 && wcscmp(argv[3], L"late") != 0)) {
    fputs("usage: hold_file.exe FILE PATTERN early|late\n", stderr);
    return 2;
  }
  const int late = wcscmp(argv[3], L"late") == 0;
  HANDLE file = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) {
    fprintf(stderr, "cannot open the file: error %lu\n", GetLastError());
    return 1;
  }
  puts("held");
  fflush(stdout);
  int seen = 0, early_leave = 0;
  DWORD there_for = 0;
  for (DWORD waited = 0; waited < 20000; waited += 10) {
    const int there = matching_file_there(argv[2]);
    seen |= there;
    there_for = there ? there_for + 10 : 0;
    if (!late && there_for >= 400) break;
    if (seen && !there) {
      early_leave = !late;
      break;
    }
    Sleep(10);
  }
  CloseHandle(file);
  if (!seen) return 3;
  if (early_leave) return 4;
  puts(late ? "released after the new file left" : "released while the new file waited");
  return 0;
}
