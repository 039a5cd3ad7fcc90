// recording.h — a replay file: the data folder, the seed, the window, the script, and per pass the input, the frame and the sounds.
//
// The head: `data DESCRIPTION` (fixture.h), `seed N`, and optionally `window W H RATIO`, then
// `script` ... `end`. The passes: one line a run of equal passes; a pass whose window was resized
// has a `turn W H` line of its own just before it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What one pass was given and what it showed.
struct pass_record {
  std::vector<int> keys;  // scan codes held down, ascending
  int x = 0, y = 0;       // pointer
  bool button = false;    // left button down
  bool close = false;     // the window was closed before this pass
  // The window resized to this many pixels before this pass (a phone turned); 0 x 0: as it was.
  int turn_width = 0, turn_height = 0;
  bool presented = false;
  std::uint64_t frame = 0;          // checksum of the presented back buffer
  std::vector<std::string> sounds;  // plays started in this pass, as "name:type"

  bool same_input(const pass_record &other) const {
    return keys == other.keys && x == other.x && y == other.y && button == other.button && close == other.close &&
           turn_width == other.turn_width && turn_height == other.turn_height;
  }
  bool same_output(const pass_record &other) const {
    return presented == other.presented && frame == other.frame && sounds == other.sounds;
  }
};

struct recording {
  std::vector<std::string> head;  // the written lines up to and including the script's "end", kept as they are
  std::string data = "shipped";   // the data folder's description
  std::uint32_t seed = 1;
  // The "window W H RATIO" line: the run's window in its own pixels and its pixels to a CSS pixel,
  // and the phone's layout allowed. Without it, the classic 640 x 480 window.
  bool window = false;
  int window_width = 640, window_height = 480;
  double pixel_ratio = 1.0;
  std::vector<std::string> script;  // the script's commands, without comments
  std::vector<pass_record> passes;
  int exit_code = 0;
};

// Reads a recording; on failure returns false and says why in `error`.
bool read_recording(const std::string &path, recording &out, std::string &error);
// Writes the head as read and the passes as recorded now, runs of equal passes on one line.
bool write_recording(const std::string &path, const recording &rec);

// Key names as scripts and recordings write them, and back; -1 for a name not known.
int key_code(const std::string &name);
std::string key_name(int code);

// FNV-1a (64-bit) over a frame of `width` x `height` pixels, row by row, one 0xRRGGBB pixel at a time.
std::uint64_t frame_checksum(const std::uint32_t *pixels, int width, int height);
