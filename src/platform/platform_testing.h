// platform_testing.h — seams for tests only: a headless run on scripted input, a virtual clock and a fixed seed.
//
// The shipped game never calls these. A test calls UseHeadlessPlatform before StartPlatform; the
// platform then opens no real window and plays no real sound, asks `input` for the keyboard and
// mouse state once per pass, and lets waits and frame pacing advance a virtual clock instead of
// sleeping. ShutPlatform forgets the options, so one test process may run the game several times.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ScriptedInput {
  unsigned char keys[256] = {};  // 1 = down, indexed by scan code
  // Keys pressed and let go since the last pass, in this order, as a quick hand's taps reach the
  // platform between two reads.
  std::vector<int> presses;
  std::string typed;  // characters typed before the pass, as a keyboard's text input gives them
  int mouse_buttons = 0;
  int mouse_x = 0;
  int mouse_y = 0;
  bool close_window = false;     // ProcessWindowMessages reports the window closed
  // The window was in the background this long before the pass (the game paused meanwhile).
  int inactive_milliseconds = 0;
  std::vector<std::string> dropped_files;  // dropped on the window at once, as one drop
  // The window resized (a phone turned, say) to this many pixels before the pass; 0: as it was.
  int window_width = 0;
  int window_height = 0;
};

struct HeadlessOptions {
  std::uint32_t seed = 1;
  // Asked once per pass (when window messages are processed), pass counted from 0.
  std::function<ScriptedInput(int pass)> input;
  // Called after every presented frame, frame counted from 0; BackBufferPixels() holds the frame.
  std::function<void(int frame)> on_present;
  // Where SDL's disk audio driver writes the mixed output; empty: the silent dummy driver.
  std::string audio_capture_path;
  // Pictures asked for stay pending until FinishPictureDecoding (otherwise they are decoded at once).
  bool hold_picture_decoding = false;
  // Pictures are decoded on the worker threads, as in a real window, instead of when asked for.
  bool background_decoding = false;
  // The player's data folder. Empty: there is none (reads find nothing, writes are dropped), so a
  // run touches no disk. A headless run never reads the environment for it.
  std::string data_folder;
  // The player's language, never read from the environment, so that a run draws the same on every
  // machine: a gettext LANGUAGE list ("en", "ja"); empty, the texts as written.
  std::string language;
  // Where the translations are (<folder>/<language>/LC_MESSAGES/tilora.mo); empty, where a real run
  // finds them.
  std::string locale_folder;
  // The game may not end itself, as in a browser's page (CanEndProgram answers 0).
  bool cannot_end = false;
  // The window the game is shown in: its size in its own pixels, and its pixels to a CSS pixel
  // (a phone's page has 2 to 3).
  int window_width = 640;
  int window_height = 480;
  double pixel_ratio = 1.0;
  // The player's calendar date: year, month, day.
  int local_date[3] = {2026, 12, 18};
  // What GetSystemReduceMotion answers.
  int reduce_motion = 0;
};

void UseHeadlessPlatform(const HeadlessOptions &options);

// The calendar date from now on in a headless run (a player coming back tomorrow).
void SetLocalDate(int year, int month, int day);

// The next CheckFolderChanged answers 1, as when the page has added or removed a picture.
void NoteFolderChanged();

// The platform clock in milliseconds since StartPlatform (virtual in a headless run).
std::int64_t PlatformMilliseconds();

// RandomInt answers from `draws` instead of the generator until called again with nullptr.
void UseScriptedRandom(std::function<int(int bound)> draws);

// The back buffer: the frame's pixels (GetFrameSize), 0x00RRGGBB, row by row.
const std::uint32_t *BackBufferPixels();
std::uint32_t BackBufferPixel(int x, int y);
int SaveBackBufferPng(const char *path);

// How many frames reached the window, and how many were skipped because nothing had changed.
int UploadedFrameCount();
int SkippedFrameCount();

// The last SetScreenDescription of this run, and the AnnounceText calls since it began, oldest
// first (the latest thousand or so).
std::string ScreenDescription();
const std::vector<std::string> &Announcements();

// The lines of the on-screen debug print, oldest first.
std::vector<std::string> DebugPrintLines();

struct SoundPlay {
  int sound;
  int play_type;
  std::int64_t at_milliseconds;
};
const std::vector<SoundPlay> &SoundPlayLog();

// Decodes every picture asked for while decoding was held; how many pictures the cache holds.
void FinishPictureDecoding();
int CachedPictureCount();
// With background decoding: waits until the workers have nothing queued or running (what they
// finished is taken in by the next pass); false when the time ran out first.
bool WaitForPictureDecoding(int timeout_milliseconds);
// How many times the picture an image is a tile of has been decoded and taken in.
int PictureDecodeCount(int image);

// An image made from 0xAARRGGBB pixels, row by row, as if loaded from a file; -1 on failure.
int CreateImageFromPixels(int width, int height, const std::uint32_t *argb);

// Takes the one-copy lock of the given caption; false when another holder has it.
bool AcquireInstanceLock(const char *caption);
void ReleaseInstanceLock();

// The data files' writer takes no job until the next FlushDataFiles, SetAsideDataFile or
// ShutPlatform, so that a test sees what waits in its queue.
void HoldDataFileWrites();
// How many data files the writer has put in place since the process started.
int DataFilesWritten();
