// data_json.h — reading and writing the data files' JSON: the version, and values taken only when of the right type and range.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using json = nlohmann::json;

// The file's object when `text` is JSON, an object, and of our version; a discarded value otherwise.
// Nothing throws: a parse error, however deep in the text, is a discarded value.
json parse_data_object(const std::string &text);

// A new file's object, with the version in it.
json new_data_object();

// `value` at `key` when it is an integer within low .. high; false (out untouched) when missing or not.
bool read_integer(const json &object, const char *key, long long low, long long high, long long &out);
bool read_integer(const json &object, const char *key, int low, int high, int &out);
// The array at `key`, of at most `most` integers each within low .. high.
bool read_integers(const json &object, const char *key, std::size_t most, int low, int high, std::vector<int> &out);
// A yes or no, written as true or false.
bool read_flag(const json &object, const char *key, int &out);

std::string data_text(const json &object);
