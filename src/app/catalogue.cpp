// catalogue.cpp — listing the picture folder and loading every picture's tiles, screen images and sounds.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/assets.h"
#include "app/catalogue.h"
#include "app/progress.h"
#include "app/texts.h"
#include "platform/platform.h"

std::vector<std::string> picture_names;
int picture_count;
std::vector<std::array<int, TILES_PER_PICTURE>> picture_tiles;
std::vector<std::vector<std::vector<int>>> picture_cuts;
std::vector<std::string> picture_hashes;
int img_back, img_clover1, img_clover2, img_clover3, img_btm, img_clover2_2, img_bg, img_logo,
    img_back_b, img_next;
int snd_kesiki, snd_pi01;

namespace {

constexpr const char *UNREADABLE_PICTURE = "?";  // a picture_hashes entry: the file could not be read

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digit runs compare as numbers and letters without case, so picture2 comes before picture10.
bool natural_less(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (is_digit(a[i]) && is_digit(b[j])) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && is_digit(a[ei])) ++ei;
      while (ej < b.size() && is_digit(b[ej])) ++ej;
      std::string_view na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
      while (na.size() > 1 && na[0] == '0') na.remove_prefix(1);
      while (nb.size() > 1 && nb[0] == '0') nb.remove_prefix(1);
      if (na.size() != nb.size()) return na.size() < nb.size();
      if (na != nb) return na < nb;
      i = ei;
      j = ej;
      continue;
    }
    const auto ca = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(a[i])));
    const auto cb = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(b[j])));
    if (ca != cb) return ca < cb;
    ++i;
    ++j;
  }
  if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
  return a < b;  // names equal but for case or leading zeros still get one fixed order
}

}  // namespace

void scan_pictures() {
  // Watching starts before the listing, so that nothing coming in between is missed.
  CheckFolderChanged(PICTURE_FOLDER);
  std::vector<std::string> names;
  if (ListFolder(PICTURE_FOLDER, names) == -1) {
    DrawFormatText(0, 0, MakeColor(255, 255, 255), "%s", TranslateText(TEXT_SEARCH_FAILED));
    return;
  }
  std::sort(names.begin(), names.end(), natural_less);
  // The folder's own "." and ".." hold the first two places, as the list always counts from 2.
  picture_names = {".", ".."};
  picture_names.insert(picture_names.end(), names.begin(), names.end());
  picture_count = static_cast<int>(picture_names.size()) - 1;
}

// The folder is listed again and each picture still there keeps its tiles and cuts (the platform
// decodes a picture saved over again); its hash is read again when next needed, as its contents
// may have changed. Pictures that came are split, and those that left leave their handles behind
// unused.
bool refresh_pictures(std::vector<int> &new_index_of, int &first_dropped) {
  new_index_of.clear();
  first_dropped = -1;
  std::vector<std::string> dropped;
  const bool copied = TakeDroppedFiles(PICTURE_FOLDER, dropped) > 0;
  const bool changed = CheckFolderChanged(PICTURE_FOLDER) != 0;
  if (!changed && !copied) return false;
  std::vector<std::string> names;
  if (ListFolder(PICTURE_FOLDER, names) == -1) return false;  // the list shown stays as it is
  std::sort(names.begin(), names.end(), natural_less);
  names.insert(names.begin(), {".", ".."});
  std::vector<std::array<int, TILES_PER_PICTURE>> tiles(names.size() - 1);
  std::vector<std::vector<std::vector<int>>> cuts(names.size() - 1);
  picture_cuts.resize(picture_tiles.size());
  new_index_of.assign(picture_names.size(), -1);
  std::unordered_map<std::string_view, std::size_t> old_index;
  for (std::size_t was = 2; was < picture_names.size(); ++was) old_index.emplace(picture_names[was], was);
  std::vector<std::size_t> arrived;
  for (std::size_t at = 2; at < names.size(); ++at) {
    const auto old = old_index.find(names[at]);
    if (old == old_index.end()) {
      const std::string path = PICTURE_FOLDER + names[at];
      LoadSplitImage(path.c_str(), TILES_PER_PICTURE, 4, 4, 160, 120, tiles[at - 1].data());
      arrived.push_back(at);
      continue;
    }
    const std::size_t was = old->second;
    new_index_of[was] = static_cast<int>(at);
    tiles[at - 1] = picture_tiles[was - 1];
    cuts[at - 1] = std::move(picture_cuts[was - 1]);
  }
  // One picture leaving as one arrives, in the same news, is a rename: the cursor and a choice follow
  // it. Its tiles are made afresh all the same, from the file under its new name.
  if (arrived.size() == 1 && names.size() == picture_names.size()) {
    const auto left = std::find(new_index_of.begin() + std::min<std::size_t>(2, new_index_of.size()), new_index_of.end(), -1);
    if (left != new_index_of.end()) *left = static_cast<int>(arrived.front());
  }
  picture_names = std::move(names);
  picture_count = static_cast<int>(picture_names.size()) - 1;
  if (copied) {
    const auto first = std::find(picture_names.begin() + 2, picture_names.end(), dropped.front());
    if (first != picture_names.end()) first_dropped = static_cast<int>(first - picture_names.begin());
  }
  picture_tiles = std::move(tiles);
  picture_cuts = std::move(cuts);
  picture_hashes.assign(picture_names.size(), "");
  return true;
}

// Splitting a picture only names it: the platform decodes it in the background when it is needed.
void load_assets() {
  picture_tiles.assign(static_cast<std::size_t>(std::max(picture_count, 1)), {});
  picture_cuts.clear();
  for (int i = 2; i <= picture_count; ++i) {
    const std::string path = PICTURE_FOLDER + picture_names[static_cast<std::size_t>(i)];
    LoadSplitImage(path.c_str(), TILES_PER_PICTURE, 4, 4, 160, 120, picture_tiles[static_cast<std::size_t>(i - 1)].data());
  }
  img_back = LoadImage("./dat/system/back.dat");
  img_clover1 = LoadImage("./dat/system/clover1.dat");
  img_clover2 = LoadImage("./dat/system/clover2.dat");
  img_clover3 = LoadImage("./dat/system/clover3.dat");
  img_btm = LoadImage("./dat/system/btm.dat");
  img_clover2_2 = LoadImage("./dat/system/clover2_2.dat");
  img_bg = LoadImage("./dat/system/bg.dat");
  img_logo = LoadImage("./dat/system/logo.dat");
  img_back_b = LoadImage("./dat/system/back_b.dat");
  img_next = LoadImage("./dat/system/next.dat");
  snd_kesiki = LoadSound("./dat/system/sound/kesiki.mp3", 3, -1);
  snd_pi01 = LoadSound("./dat/system/sound/pi01.mp3", 3, -1);
}

// Cutting a picture again costs nothing until it is drawn: the cuts share the picture's pixels.
int tile_image(int picture, int side, int tile) {
  if (!picture_group_exists(picture) || tile < 0 || tile >= side * side) return 0;
  const auto group = static_cast<std::size_t>(picture);
  if (side == 4) return picture_tiles[group][static_cast<std::size_t>(tile)];
  if (side < 3 || side > 8) return 0;
  if (picture_cuts.size() < picture_tiles.size()) picture_cuts.resize(picture_tiles.size());
  std::vector<std::vector<int>> &cuts = picture_cuts[group];
  if (cuts.empty()) cuts.resize(9);
  std::vector<int> &handles = cuts[static_cast<std::size_t>(side)];
  if (handles.empty()) {
    handles.assign(static_cast<std::size_t>(side * side), 0);
    if (SplitPictureImage(picture_tiles[group][0], side, side, handles.data()) != 0) handles.assign(handles.size(), 0);
  }
  return handles[static_cast<std::size_t>(tile)];
}

// A picture is known by its contents, so a renamed file keeps its progress and an edited one starts
// afresh. Each is read when first asked for, and again after news of the folder.
std::string progress_key(int picture, int side) {
  const std::size_t index = static_cast<std::size_t>(picture) + 1;
  if (picture < 1 || index >= picture_names.size() || side < 3 || side > 8) return "";
  if (picture_hashes.size() < picture_names.size()) picture_hashes.resize(picture_names.size());
  std::string &hash = picture_hashes[index];
  if (hash.empty()) {
    hash = HashFileContents((PICTURE_FOLDER + picture_names[index]).c_str());
    if (hash.empty()) hash = UNREADABLE_PICTURE;
  }
  if (hash == UNREADABLE_PICTURE) return "";
  return hash + "-" + std::to_string(side);
}
