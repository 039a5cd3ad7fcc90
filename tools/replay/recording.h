// recording.h — a replay file: the data folder, the seed, the script, and per pass the input, the frame and the sounds.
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
  bool presented = false;
  std::uint64_t frame = 0;          // checksum of the presented back buffer
  std::vector<std::string> sounds;  // plays started in this pass, as "name:type"

  bool same_input(const pass_record &other) const {
    return keys == other.keys && x == other.x && y == other.y && button == other.button && close == other.close;
  }
  bool same_output(const pass_record &other) const {
    return presented == other.presented && frame == other.frame && sounds == other.sounds;
  }
};

struct recording {
  std::vector<std::string> head;  // the written lines up to and including the script's "end", kept as they are
  std::string data = "shipped";   // the data folder's description
  std::uint32_t seed = 1;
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

// FNV-1a (64-bit) over the 640 x 480 back buffer, one 0xRRGGBB pixel at a time.
std::uint64_t frame_checksum(const std::uint32_t *pixels);
