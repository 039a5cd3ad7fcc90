// settings.cpp — the player's settings kept between runs: the board size, the strip, mute, full screen, and the settings for players who need them.
#include "app/choices.h"
#include "app/data_json.h"
#include "app/progress.h"
#include "menus/menus.h"
#include "platform/platform.h"

settings_record settings;

namespace {

constexpr const char *SETTINGS_FILE = "settings.json";

// As the game stands now: the menu's two, and the two the platform switches itself (M, F11).
settings_record current_settings() {
  settings_record now;
  now.board_side = choices.board_side;
  now.show_strip = choices.show_strip ? 1 : 0;
  now.muted = GetSoundMute() ? 1 : 0;
  now.full_screen = GetWindowMode() == 0 ? 1 : 0;
  now.tile_numbers = choices.tile_numbers ? 1 : 0;
  now.reduce_motion = choices.reduce_motion_chosen ? (choices.reduce_motion ? 1 : 0) : -1;
  now.arrows_move_gap = choices.arrows_move_gap ? 1 : 0;
  return now;
}

}  // namespace

// A setting missing from the file keeps its default (a file from before it existed); one that is
// there must be right.
bool parse_settings(const std::string &text, settings_record &read) {
  const json object = parse_data_object(text);
  if (object.is_discarded()) return false;
  settings_record found;
  const auto take = [&](const char *key, auto &&reader) { return !object.contains(key) || reader(key); };
  const bool good =
      take("board_side", [&](const char *key) { return read_integer(object, key, MIN_SIDE, MAX_SIDE, found.board_side); }) &&
      take("strip", [&](const char *key) { return read_flag(object, key, found.show_strip); }) &&
      take("muted", [&](const char *key) { return read_flag(object, key, found.muted); }) &&
      take("full_screen", [&](const char *key) { return read_flag(object, key, found.full_screen); }) &&
      take("tile_numbers", [&](const char *key) { return read_flag(object, key, found.tile_numbers); }) &&
      take("reduce_motion", [&](const char *key) { return read_flag(object, key, found.reduce_motion); }) &&
      take("arrows_move_gap", [&](const char *key) { return read_flag(object, key, found.arrows_move_gap); });
  if (!good) return false;
  read = found;
  return true;
}

std::string settings_text(const settings_record &written) {
  json object = new_data_object();
  object["board_side"] = written.board_side;
  object["strip"] = written.show_strip != 0;
  object["muted"] = written.muted != 0;
  object["full_screen"] = written.full_screen != 0;
  object["tile_numbers"] = written.tile_numbers != 0;
  // Left out until chosen, so that the system's wish is asked again at each start.
  if (written.reduce_motion >= 0) object["reduce_motion"] = written.reduce_motion != 0;
  object["arrows_move_gap"] = written.arrows_move_gap != 0;
  return data_text(object);
}

void load_settings() {
  settings = settings_record{};
  read_data_file(SETTINGS_FILE, [](const std::string &text) { return parse_settings(text, settings); });
}

void apply_settings() {
  choices.board_side = settings.board_side;
  choices.show_strip = settings.show_strip;
  SetSoundMute(settings.muted);
  choices.tile_numbers = settings.tile_numbers;
  choices.reduce_motion_chosen = settings.reduce_motion >= 0 ? 1 : 0;
  choices.reduce_motion = choices.reduce_motion_chosen ? settings.reduce_motion : GetSystemReduceMotion();
  choices.arrows_move_gap = settings.arrows_move_gap;
}

void keep_settings() {
  const settings_record now = current_settings();
  if (now == settings) return;
  settings = now;
  WriteDataFile(SETTINGS_FILE, settings_text(settings));
}
