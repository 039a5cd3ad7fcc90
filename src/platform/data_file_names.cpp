// data_file_names.cpp — which names the player's data files may have, and which are temporaries a killed run left.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/platform_internal.h"

namespace {

// Room left in a file name of 255 bytes for the temporary and set-aside suffixes.
constexpr std::size_t MAX_NAME_BYTES = 200;

bool ascii_alphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

namespace platform {

// Names the same on every system: no folders, nothing hidden, nothing Windows reads as a device
// ("nul.json") or trims ("records."), and nothing the writer's own suffixes could be taken for.
bool plain_data_file_name(const char *name) {
  if (!name) return false;
  const std::string_view text(name);
  if (text.empty() || text.size() > MAX_NAME_BYTES || text.front() == '.' || text.back() == '.') return false;
  for (char c : text) {
    if (!ascii_alphanumeric(c) && c != '-' && c != '_' && c != '.') return false;
  }
  if (text.find("..") != std::string_view::npos || text.find(TEMPORARY_MARK) != std::string_view::npos) return false;
  std::string stem(text.substr(0, text.find('.')));
  for (char &c : stem) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  static constexpr std::string_view devices[] = {"con", "prn", "aux", "nul"};
  for (std::string_view device : devices) {
    if (stem == device) return false;
  }
  return !((stem.starts_with("com") || stem.starts_with("lpt")) && stem.size() == 4 && stem[3] >= '0' && stem[3] <= '9');
}

// "<name>.tmp-<digits>-<digits>", as a killed run leaves it.
bool leftover_temporary(std::string_view file) {
  const std::size_t mark = file.rfind(TEMPORARY_MARK);
  if (mark == std::string_view::npos || mark == 0) return false;
  const std::string_view numbers = file.substr(mark + TEMPORARY_MARK.size());
  const std::size_t dash = numbers.find('-');
  return dash != std::string_view::npos && all_digits(numbers.substr(0, dash)) && all_digits(numbers.substr(dash + 1));
}

}  // namespace platform
