// saved_files.cpp — the data files as the game reads them: JSON of our version, checked value by value, and a bad file set aside.
#include <cstdio>
#include <utility>
#include <vector>

#include "app/data_json.h"
#include "app/progress.h"
#include "platform/platform.h"

// Turns the text of data files into checked JSON and back. parse_data_object answers a discarded
// value, without throwing, for text that does not parse, is no object or has another version.
// Values are then taken by key through the read functions, which check type and range and write to
// the caller's variable only on success. read_data_text fetches the text itself and sets aside a
// file that cannot be read.
json parse_data_object(const std::string &text) {
  json object = json::parse(text, nullptr, false);
  if (object.is_discarded() || !object.is_object()) return json(json::value_t::discarded);
  long long version = 0;
  if (!read_integer(object, "version", DATA_VERSION, DATA_VERSION, version)) return json(json::value_t::discarded);
  return object;
}

json new_data_object() { return json{{"version", DATA_VERSION}}; }

namespace {

// A number written as 3.0 is a float to the parser and is refused. With low and high both 1, a 2
// stops at the unsigned test and a -1 at the low bound.
bool integer_in_range(const json &value, long long low, long long high, long long &out) {
  if (!value.is_number_integer()) return false;
  // A value past the range of long long is read as unsigned; it is out of range either way.
  if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(high)) return false;
  const long long read = value.get<long long>();
  if (read < low || read > high) return false;
  out = read;
  return true;
}

}  // namespace

bool read_integer(const json &object, const char *key, long long low, long long high, long long &out) {
  const auto found = object.find(key);
  return found != object.end() && integer_in_range(*found, low, high, out);
}

bool read_integers(const json &object, const char *key, std::size_t most, int low, int high, std::vector<int> &out) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_array() || found->size() > most) return false;
  // Gathered aside first: with a range of 0 to 63, the list 5, 7, 900 fails at its third number
  // and leaves out as it was. An empty array passes and empties out.
  std::vector<int> read;
  for (const json &value : *found) {
    long long number = 0;
    if (!integer_in_range(value, low, high, number)) return false;
    read.push_back(static_cast<int>(number));
  }
  out = std::move(read);
  return true;
}

bool read_integer(const json &object, const char *key, int low, int high, int &out) {
  long long value = 0;
  if (!read_integer(object, key, static_cast<long long>(low), static_cast<long long>(high), value)) return false;
  // Nothing is lost in narrowing, since both bounds are ints.
  out = static_cast<int>(value);
  return true;
}

bool read_flag(const json &object, const char *key, int &out) {
  const auto found = object.find(key);
  // A 0 or 1 in the file is refused too.
  if (found == object.end() || !found->is_boolean()) return false;
  out = found->get<bool>() ? 1 : 0;
  return true;
}

std::string data_text(const json &object) { return object.dump(1) + "\n"; }

bool read_data_text(const std::string &name, std::string &text) {
  const int read = ReadDataFile(name.c_str(), text);
  if (read == 1) return true;
  // Only -1 sets the file aside; any other failure just answers false.
  if (read == -1) set_aside_data_file(name, "it cannot be read");
  return false;
}

void set_aside_data_file(const std::string &name, const char *reason) { SetAsideDataFile(name.c_str(), reason); }
