// recording.cpp — reading and writing replay files, and the frame checksum.
#include "recording.h"

#include <cinttypes>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/platform.h"

namespace {

// One table serves both directions, key_code by name and key_name by code, so a name that is
// written reads back as the same key.
struct named_key {
  const char *name;
  int code;
};
// The classic keys, then those of the game's menu and of play beyond them.
constexpr named_key key_names[] = {{"Escape", KEY_ESCAPE}, {"Z", KEY_Z},       {"X", KEY_X},      {"Up", KEY_UP},
                                   {"Down", KEY_DOWN},     {"Left", KEY_LEFT}, {"Right", KEY_RIGHT}, {"Tab", KEY_TAB},
                                   {"F1", KEY_F1},         {"Return", KEY_RETURN}, {"Backspace", KEY_BACKSPACE},
                                   {"S", KEY_S},           {"N", KEY_N},       {"I", KEY_I},      {"H", KEY_H}};

// Any run of blanks separates words, so the padding write_recording adds for its columns vanishes
// here, and a blank line gives an empty list.
std::vector<std::string> words(const std::string &line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::string strip_comment(const std::string &line) {
  const std::size_t hash = line.find('#');
  return hash == std::string::npos ? line : line.substr(0, hash);
}

// The whole text must be a number: "12a" fails because strtol stops at the a. Empty text needs its
// own test, since strtol then stops at the terminator. Negative numbers pass, so ranges are the
// caller's concern; on failure value stays as it was.
bool parse_int(const std::string &text, int &value) {
  char *end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0') return false;
  value = static_cast<int>(v);
  return true;
}

// "<pass> x<times> <keys> <x>,<y> <up|down> <frame|-> [sound ...]"
bool parse_passes(const std::vector<std::string> &w, int expected_pass, std::vector<pass_record> &out, std::string &error) {
  // The size tests come first so that the short-circuit keeps the later ones from indexing words
  // that are not there.
  int first = 0, times = 0;
  if (w.size() < 6 || !parse_int(w[0], first) || w[1].size() < 2 || w[1][0] != 'x' || !parse_int(w[1].substr(1), times) ||
      times < 1) {
    error = "a pass line needs: pass x<times> keys x,y up|down frame [sounds]";
    return false;
  }
  // The due number is the count of passes read so far: after "0 x3" the next line must start with
  // 3, which exposes a lost or repeated line.
  if (first != expected_pass) {
    error = "pass " + w[0] + " where pass " + std::to_string(expected_pass) + " was due";
    return false;
  }
  pass_record pass;
  if (w[2] == "close") {
    pass.close = true;
  } else if (w[2] != "-") {
    // "Up+Z" gives two codes, kept in the order written.
    std::stringstream keys(w[2]);
    for (std::string name; std::getline(keys, name, '+');) {
      const int code = key_code(name);
      if (code < 0) {
        error = "unknown key " + name;
        return false;
      }
      pass.keys.push_back(code);
    }
  }
  const std::size_t comma = w[3].find(',');
  if (comma == std::string::npos || !parse_int(w[3].substr(0, comma), pass.x) || !parse_int(w[3].substr(comma + 1), pass.y)) {
    error = "pointer " + w[3] + " is not x,y";
    return false;
  }
  if (w[4] != "up" && w[4] != "down") {
    error = "button " + w[4] + " is neither up nor down";
    return false;
  }
  pass.button = w[4] == "down";
  if (w[5] != "-") {
    char *end = nullptr;
    pass.frame = std::strtoull(w[5].c_str(), &end, 16);
    if (w[5].size() != 16 || *end != '\0') {
      error = "frame " + w[5] + " is not 16 hex digits";
      return false;
    }
    // Kept apart from the checksum, so a checksum of 0 still differs from a pass without a frame.
    pass.presented = true;
  }
  pass.sounds.assign(w.begin() + 6, w.end());
  // A run is unrolled into equal records, so a record's index in the list is its pass number.
  for (int i = 0; i < times; ++i) out.push_back(pass);
  return true;
}

}  // namespace

// Table names win; otherwise "k" and a number from 0 to 255 is taken as the code itself, as
// key_name writes it for keys outside the table. Anything else gives -1.
int key_code(const std::string &name) {
  for (const named_key &k : key_names) {
    if (name == k.name) return k.code;
  }
  int code = 0;
  if (name.size() > 1 && name[0] == 'k' && parse_int(name.substr(1), code) && code >= 0 && code < 256) return code;
  return -1;
}

std::string key_name(int code) {
  for (const named_key &k : key_names) {
    if (code == k.code) return k.name;
  }
  return "k" + std::to_string(code);
}

bool read_recording(const std::string &path, recording &out, std::string &error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  out = recording{};
  // The part only moves forward, on the lines "script", "end" and "exit".
  enum { head, script, passes, done } part = head;
  int number = 0;
  int turn_width = 0, turn_height = 0;  // a turn line's, for the pass line after it
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::vector<std::string> w = words(strip_comment(line));
    auto fail = [&](const std::string &why) {
      error = path + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    // Stored as typed, with comments and blank lines, and before the part changes, so the "end"
    // line is included and write_recording can repeat the head unaltered.
    if (part != passes && part != done) out.head.push_back(line);
    if (w.empty()) continue;
    if (part == head) {
      if (w[0] == "data") {
        out.data.clear();
        for (std::size_t i = 1; i < w.size(); ++i) out.data += (i > 1 ? " " : "") + w[i];
      } else if (w[0] == "seed" && w.size() == 2) {
        // A word that does not start with a number also gives 0 here, so the check below refuses
        // it too.
        out.seed = static_cast<std::uint32_t>(std::strtoul(w[1].c_str(), nullptr, 10));
        // The platform takes seed 0 as "seed from the clock", which no replay could repeat.
        if (out.seed == 0) return fail("the seed must be a number from 1 to 4294967295");
      } else if (w[0] == "window") {
        char *end = nullptr;
        out.window = w.size() == 4 && parse_int(w[1], out.window_width) && parse_int(w[2], out.window_height);
        if (out.window) out.pixel_ratio = std::strtod(w[3].c_str(), &end);
        // The window test comes first because end is still null when the ratio was never parsed.
        // Writing !(ratio > 0) also refuses a NaN.
        if (!out.window || *end != '\0' || out.window_width < 1 || out.window_height < 1 || !(out.pixel_ratio > 0)) {
          return fail("a window line needs: window WIDTH HEIGHT RATIO, all above 0");
        }
      } else if (w[0] == "script" && w.size() == 1) {
        part = script;
      } else {
        return fail("expected data, seed, window or script, found " + w[0]);
      }
    } else if (part == script) {
      if (w.size() == 1 && w[0] == "end") {
        part = passes;
      } else {
        std::string command;
        for (const std::string &word : w) command += (command.empty() ? "" : " ") + word;
        out.script.push_back(command);
      }
    } else if (part == passes) {
      // A turn waits for the next pass line, so neither the exit nor a second turn may come while
      // one is pending.
      if (turn_width > 0 && (w[0] == "exit" || w[0] == "turn")) return fail("a turn line must come before a pass line");
      if (w[0] == "exit" && w.size() == 2 && parse_int(w[1], out.exit_code)) {
        part = done;
      } else if (w[0] == "turn") {
        if (w.size() != 3 || !parse_int(w[1], turn_width) || !parse_int(w[2], turn_height) || turn_width < 1 || turn_height < 1) {
          return fail("a turn line needs: turn WIDTH HEIGHT, both above 0");
        }
      } else {
        // One line may add several records; the turn belongs to the first of them only, and is
        // then cleared so that later passes do not repeat it.
        const std::size_t first = out.passes.size();
        if (!parse_passes(w, static_cast<int>(first), out.passes, error)) return fail(error);
        out.passes[first].turn_width = turn_width;
        out.passes[first].turn_height = turn_height;
        turn_width = turn_height = 0;
      }
    } else {
      return fail("nothing may follow the exit line");
    }
  }
  // A file that stops right after the script is accepted, with an empty list of passes.
  if (part == head || part == script) {
    error = path + ": no script ... end";
    return false;
  }
  if (turn_width > 0) {
    error = path + ": a turn line must come before a pass line";
    return false;
  }
  return true;
}

bool write_recording(const std::string &path, const recording &rec) {
  std::ostringstream out;
  for (const std::string &line : rec.head) out << line << '\n';
  out << "\n# Written by tools/replay from the script above; renew with scripts/renew-replays.\n";
  // The column heads line up with the columns below; a phone's window has pointers of four digits.
  const bool wide = rec.window;
  out << (wide ? "#pass x-run keys     pointer   left frame            sounds started\n"
               : "#pass x-run keys     pointer left frame            sounds started\n");
  // Equal neighbours are folded into one line: if passes 4 to 6 match, it reads "4 x3" and the
  // next line starts at 7.
  for (std::size_t i = 0; i < rec.passes.size();) {
    const pass_record &p = rec.passes[i];
    std::size_t run = 1;
    // Passes that start a sound or turn the window stay on lines of their own, so the line names the pass.
    while (p.sounds.empty() && p.turn_width == 0 && i + run < rec.passes.size() && rec.passes[i + run].same_input(p) &&
           rec.passes[i + run].same_output(p)) {
      ++run;
    }
    if (p.turn_width > 0) out << "turn " << p.turn_width << ' ' << p.turn_height << '\n';
    std::string keys;
    for (int code : p.keys) keys += (keys.empty() ? "" : "+") + key_name(code);
    if (p.close) keys = "close";
    // An empty column would shift the words after it when the line is read back.
    if (keys.empty()) keys = "-";
    char frame[20] = "-";
    // Padded with zeros to 16 digits, the only length parse_passes accepts.
    if (p.presented) std::snprintf(frame, sizeof frame, "%016" PRIx64, p.frame);
    char line[160];
    std::snprintf(line, sizeof line, wide ? "%-5zu x%-4zu %-8s %4d,%-4d %-4s %s" : "%-5zu x%-4zu %-8s %3d,%-3d %-4s %s", i, run,
                  keys.c_str(), p.x, p.y, p.button ? "down" : "up", frame);
    out << line;
    for (const std::string &s : p.sounds) out << ' ' << s;
    out << '\n';
    i += run;
  }
  out << "exit " << rec.exit_code << '\n';
  // Opened only now, so the old file is not emptied until the new text is complete.
  std::ofstream file(path, std::ios::trunc);
  file << out.str();
  return static_cast<bool>(file);
}

// The top byte of each pixel is ignored. Multiplying after each xor makes the order of pixels
// count, and the unsigned product simply wraps. Width and height only set how many pixels are
// read; they do not enter the hash themselves.
std::uint64_t frame_checksum(const std::uint32_t *pixels, int width, int height) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  const std::size_t count = std::size_t(width) * std::size_t(height);
  for (std::size_t i = 0; i < count; ++i) {
    hash ^= pixels[i] & 0xFFFFFFu;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}
