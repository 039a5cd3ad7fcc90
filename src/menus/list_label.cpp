// list_label.cpp — a picture's file name as the list shows it: its extension left off, cut to the width the list has always given a name.
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "menus/menus.h"
#include "platform/utf8.h"

namespace {

constexpr const char *REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";
constexpr std::size_t EXTENSION_CHARACTERS = 4;
// The extensions of the pictures the game reads. The four-character rule was made for three-letter
// extensions: ".jpeg", ".webp", ".heic", ".heif" and ".avif" would leave their dot behind.
constexpr std::string_view PICTURE_EXTENSIONS[] = {".png",  ".jpg",  ".jpeg", ".bmp",  ".tga", ".dds",
                                                   ".dat",  ".webp", ".heic", ".heif", ".avif"};

bool ends_with_ignoring_case(std::string_view name, std::string_view ending) {
  if (name.size() < ending.size()) return false;
  const std::string_view tail = name.substr(name.size() - ending.size());
  for (std::size_t i = 0; i < ending.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(tail[i])) != ending[i]) return false;
  }
  return true;
}

// How many characters the list leaves off a name: a picture extension the game reads (all ASCII,
// so its bytes are its characters), else the last four.
std::size_t extension_characters(std::string_view name) {
  for (std::string_view extension : PICTURE_EXTENSIONS) {
    if (ends_with_ignoring_case(name, extension)) return extension.size();
  }
  return EXTENSION_CHARACTERS;
}
// The names were cut at 18 bytes of Shift-JIS: 18 half-width cells, a full-width character taking two.
constexpr std::size_t LABEL_CELLS = 18;

// A name's characters: each well-formed sequence is one, and so is each byte of anything else.
struct character {
  std::size_t at;
  std::size_t bytes;
  bool valid;
  char32_t code;
};

std::vector<character> characters_of(std::string_view text) {
  std::vector<character> found;
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const int length = platform::decode_utf8(text.data() + at, text.size() - at, code);
    const std::size_t bytes = length > 0 ? static_cast<std::size_t>(length) : 1;
    found.push_back({at, bytes, length > 0, code});
    at += bytes;
  }
  return found;
}

}  // namespace

std::string list_label(std::string_view file_name) {
  std::vector<character> chars = characters_of(file_name);
  const std::size_t extension = extension_characters(file_name);
  if (chars.size() >= extension) chars.resize(chars.size() - extension);
  std::string label;
  std::size_t bytes = 0;
  for (const character &c : chars) {
    // A byte that is no character is drawn as a full-width box: it takes the room of two.
    const std::size_t cost = c.valid ? static_cast<std::size_t>(platform::character_cells(c.code)) : 2;
    if (bytes + cost > LABEL_CELLS) break;
    bytes += cost;
    if (c.valid) {
      label.append(file_name.substr(c.at, c.bytes));
    } else {
      label += REPLACEMENT_CHARACTER;
    }
  }
  return label;
}
