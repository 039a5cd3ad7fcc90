// platform.h — everything the game asks of the machine: window, frame, input, images, drawing, text and its language, sound, data files, time.
//
// Handles (images, sounds, fonts) are ints; -1 means failure, and drawing or playing -1 (or any
// handle that was never made) does nothing. All coordinates are back-buffer pixels, origin top left.
#pragma once

#include <string>
#include <vector>

// The drawing target that stands for the back buffer.
constexpr int DRAW_TARGET_BACK = -2;

// Keyboard scan codes (DirectInput numbering) of the keys the game reads.
constexpr int KEY_ESCAPE = 1;
constexpr int KEY_3 = 4;  // the digit keys 3 to 8 follow one another: KEY_3 + n - 3
constexpr int KEY_8 = 9;
constexpr int KEY_BACKSPACE = 14;
constexpr int KEY_TAB = 15;
constexpr int KEY_RETURN = 28;
constexpr int KEY_M = 50;
constexpr int KEY_F1 = 59;
constexpr int KEY_F11 = 87;
constexpr int KEY_I = 23;
constexpr int KEY_S = 31;
constexpr int KEY_N = 49;
constexpr int KEY_H = 35;
constexpr int KEY_Z = 44;
constexpr int KEY_C = 46;
constexpr int KEY_V = 47;
constexpr int KEY_D = 32;
constexpr int KEY_LCONTROL = 29;
constexpr int KEY_RCONTROL = 157;
constexpr int KEY_LWIN = 219;  // the command keys of a Mac's keyboard
constexpr int KEY_RWIN = 220;
constexpr int KEY_X = 45;
constexpr int KEY_UP = 200;
constexpr int KEY_LEFT = 203;
constexpr int KEY_RIGHT = 205;
constexpr int KEY_DOWN = 208;

constexpr int MOUSE_BUTTON_LEFT = 1;
constexpr int MOUSE_BUTTON_RIGHT = 2;

// Font types for CreateFontToHandle.
constexpr int FONT_TYPE_ANTIALIASED = 2;
constexpr int FONT_TYPE_ANTIALIASED_EDGE = 3;

// Play types for PlaySound.
constexpr int PLAY_ONCE = 1;
constexpr int PLAY_LOOP = 3;

#define PLATFORM_PRINTF(fmt_index) __attribute__((format(printf, fmt_index, fmt_index + 1)))

// Window and frame. Set the caption, icon and mode before StartPlatform.
int SetMainWindowText(const char *caption);
int SetWindowIconId(int resource_id);
int ChangeWindowMode(int windowed);
int GetWindowMode();                 // 1 windowed, 0 full screen (F11 switches it while the game runs)
int ToggleFullScreen();              // as F11 does
// The window as the game may lay itself out in it: its size in its own pixels, and how many of them
// make one of the page's CSS pixels (1 on a desktop).
int GetWindowShape(int *width, int *height, double *pixel_ratio);
// The frame the game draws: 640 x 480 (the start's), scaled into the window keeping its shape, or
// any other size; at the window's own size it is shown pixel for pixel. Every drawing position,
// and the mouse's, is in the frame's pixels.
int SetFrameSize(int width, int height);
int GetFrameSize(int *width, int *height);
int StartPlatform();                 // -1 on failure (no display, another copy running, ...)
int SetDrawTarget(int target);       // 0 when target is DRAW_TARGET_BACK
int ProcessWindowMessages();         // non-zero once the window is closed or a quit was asked
int ClearDrawTarget();               // fills the back buffer with black; 0 on success
int PresentFrame();                  // shows the back buffer, one pass per display refresh
int ShutPlatform();                  // also waits for the player's data files to be written
int CanEndProgram();                 // 0 where the game must not end itself (a page in a browser)
int PrintDebugText(const char *format, ...) PLATFORM_PRINTF(1);

// Input.
int GetKeyboardState(char keys[256]);  // byte k is 1 while scan code k is down (or was tapped since the last read)
int GetMouseButtons();                 // bit mask, MOUSE_BUTTON_LEFT is bit 0
int GetMousePosition(int *x, int *y);
int SetMouseVisible(int visible);
// A press the game makes itself (its menu standing in for a key): the next reads see it as a fresh
// press of that key, in turn with the player's own presses, exactly as if the key had been tapped.
int PostKeyPress(int scan_code);

// Images. Pure black is transparent when an image is drawn with transparency.
int LoadImage(const char *path);
int LoadSplitImage(const char *path, int count, int across, int down, int tile_width,
                   int tile_height, int *handles);
int GetImageSize(int image, int *width, int *height);
// The whole picture that `image` is a tile of, cut again into across x down tiles in reading order,
// with no pixel lost or repeated: tiles of one row or column differ in size by at most one pixel.
// The new tiles share the picture's pixels, decoded once. -1 when `image` is no tile of a picture.
int SplitPictureImage(int image, int across, int down, int *handles);
// A split picture is decoded when first needed, in the background; its tiles draw nothing until then.
constexpr int IMAGE_READY = 0;
constexpr int IMAGE_PENDING = 1;
constexpr int IMAGE_FAILED = -1;
int GetImageState(int image);                        // of the picture the image is a tile of
int SetPicturesWanted(const int *images, int count);  // tiles of the pictures needed soon, nearest first

// Drawing.
int MakeColor(int red, int green, int blue);
int DrawImage(int x, int y, int image, int transparent);
int DrawStretchedImage(int left, int top, int right, int bottom, int image, int transparent);
// Lines are one pixel wide: the game asks for no other width.
int DrawLine(int x1, int y1, int x2, int y2, int color, int ignored_thickness);
// The rectangle from (left, top) to just before (right, bottom) filled with one colour.
int DrawFilledBox(int left, int top, int right, int bottom, int color);

// Text, UTF-8. A null or empty face means the default face; size -1 means 16-pixel cells. Every
// text is UTF-8, so a font has no character set of its own.
int CreateFontToHandle(const char *face, int size, int thickness, int font_type, int ignored_char_set,
                       int edge_size, int italic);
int DeleteFontToHandle(int font);
int DrawFormatTextToHandle(int x, int y, int color, int font, const char *format, ...)
    PLATFORM_PRINTF(5);
int DrawFormatText(int x, int y, int color, const char *format, ...) PLATFORM_PRINTF(4);
// How wide a text is drawn in a font, in pixels; -1 for no such font.
int GetTextWidthToHandle(int font, const char *text);
// Every fixed text the game draws, given before StartPlatform: the default face, and any face asked
// for by name, must cover all their characters and those of their translations.
int SetGameTexts(const char *const *texts, int count);
// A fixed text in the player's language, chosen once at StartPlatform from the system's settings;
// the text itself when that language has no translation of it, and before StartPlatform. The
// answer lives as long as the program.
const char *TranslateText(const char *text);

// Sound. A sound file is always read whole into memory (a long one streams from there), so there
// is no streaming to ask for; and every play starts at the beginning of the sound.
int LoadSound(const char *path, int copies, int ignored_stream);
int PlaySound(int sound, int play_type, int ignored_from_start);
// Muted (M switches it while the game runs): the music stands still and the sounds play silent.
int SetSoundMute(int muted);
int GetSoundMute();

// Folders. The names (UTF-8) of everything in a folder but "." and ".."; -1 when it cannot be read.
int ListFolder(const char *path, std::vector<std::string> &names);
// 1 once files came into, left or were written in the folder since the last call, else 0. The first
// call starts watching the folder: call it before listing the folder. On news, pictures that could
// not be read and pictures whose files changed are decoded again: a file copied in may have been
// read before it was whole, and a picture may have been saved over.
int CheckFolderChanged(const char *path);
// The folder as the player would look for it: its whole path, links followed (the installed game's
// picture folder is a link into the player's own pictures), even while it is missing; "" where the
// player has no folder to look in (a browser's page keeps the pictures added to it).
std::string FolderPathShown(const char *path);
// Shows the folder to the player: the system's file manager opens it; in a browser's page, the
// page's own way to add pictures is offered. -1 when nothing could be opened.
int ShowFolder(const char *path);
// Files dropped on the window. Each that is a picture the game reads (checked by decoding it) is
// copied into `folder`, off the main thread, never over a file there: "sunset.jpg" becomes
// "sunset (2).jpg" when that name is taken. Anything else is not copied, with one line on stderr.
// Once a drop's files are all dealt with, `copied` gets the names of its copies in the folder, in
// the order dropped, and the answer is their count; 0 otherwise. Drops wait until this is called.
int TakeDroppedFiles(const char *folder, std::vector<std::string> &copied);

// The player's data: small files by plain name (letters, digits, '-', '_', '.'; no folders) in the
// player's data folder. Outside input: the game checks whatever it reads.
// Reads a data file whole: 1 read, 0 no such file, -1 there but unreadable (a folder, too large
// (over 4 MiB), a read error).
int ReadDataFile(const char *name, std::string &contents);
// Replaces a data file atomically (a new file in the same folder, flushed to disk, renamed over
// the old one, the folder flushed), so the file is always the old one or the new one, whatever
// ends the game. The write happens on a thread of its own; a later write or delete of the same
// name replaces one still waiting. 0 queued; -1 when there is no data folder. The first failure to
// write says so in one line on stderr; later ones say nothing more.
int WriteDataFile(const char *name, const std::string &contents);
int DeleteDataFile(const char *name);  // queued like a write; a missing file is no failure
// Moves an unreadable file aside, never deleting it: renamed to "<name>.bad-<UTC time, e.g. 20261216T183000Z>"
// (a suffix -2, -3 ... when taken), with one line on stderr saying which file was set aside and why
// (`reason`). Waits for the writes queued for that name first. 0 done, -1 failed (also said on stderr).
int SetAsideDataFile(const char *name, const char *reason);
// Waits until every queued write and delete is done (or failed). The game calls it before it ends.
// 0, or -1 when a write or delete failed since the last flush.
int FlushDataFiles();
// A hash of a file's whole contents (up to the size a picture may have), as lower-case hex; "" when
// the file cannot be read. Used to know a picture by its contents.
std::string HashFileContents(const char *path);

// Time and random numbers.
int WaitMilliseconds(int milliseconds);
// Milliseconds since StartPlatform while the game ran: the clock stands still while the game is
// paused because its window is not the active one (virtual in a headless run).
long long GetActiveMilliseconds();
int RandomInt(int bound);  // uniform in 0 .. bound inclusive
// The player's calendar date now, by the local clock and time zone.
int GetLocalDate(int *year, int *month, int *day);
// 1 when the system asks programs for less motion (the page's prefers-reduced-motion, Windows'
// animations switched off), 0 when it does not or cannot say.
int GetSystemReduceMotion();

// The options the program was started with (the page passes its link's as options too).
void SetProgramArguments(int argc, char **argv);
// "--name VALUE" or "--name=VALUE": VALUE; "--name" alone: ""; not given: nullptr.
const char *ProgramOption(const char *name);

// Typed text, in the keyboard's own layout: while entry is on, the characters typed since the last
// take (UTF-8); switching it on or off drops what was kept.
int SetTextEntry(int on);
std::string TakeTypedText();

// The clipboard: 0 on success. ShareText offers the text to the system's share sheet where there
// is one (a phone's browser), with the page's address and `link` as its fragment ("#today"): 1
// when it did, else it copies the text (in a page, with the address) and answers 0.
int CopyText(const char *text);
int PasteText(std::string &text);
int ShareText(const char *text, const char *link);
// A page shows its own Share button for the text while it is offered (nullptr: no longer);
// elsewhere nothing happens.
void OfferShareText(const char *text, const char *link);

// Words for a player who cannot see the frame. The screen as it stands, in a line a screen reader
// reads as the name of the game's picture (a page's canvas label); said again only once changed.
void SetScreenDescription(const char *text);
// What just happened, said once by a screen reader after what it is saying (a page's polite live
// region), each call anew; a headless run keeps both texts for its tests.
void AnnounceText(const char *text);
// 1 where the words reach a screen reader (a page) or a test; 0 in a desktop's window, where the
// screen's words need not be made at all.
int ScreenWordsHeard();
