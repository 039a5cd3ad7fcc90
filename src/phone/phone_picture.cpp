// phone_picture.cpp — pictures decoded again at the size a phone's board shows them, a few kept.
#include "phone/phone_picture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/platform.h"

namespace {

// A phone turned shows the picture at two sizes; a third is the picture played before.
constexpr std::size_t KEPT = 3;

struct sharp_picture {
  int picture, width, height;
  int whole;                                // the picture decoded at width x height, as one tile
  std::vector<std::vector<int>> cuts;       // per side (3 to 8), its tiles; empty until asked for
};

struct sharp_pictures_record {
  std::vector<sharp_picture> kept;  // the most recent last
};

sharp_pictures_record sharp;

sharp_picture *picture_at_size(int picture, int width, int height) {
  for (auto at = sharp.kept.begin(); at != sharp.kept.end(); ++at) {
    if (at->picture == picture && at->width == width && at->height == height) {
      std::rotate(at, at + 1, sharp.kept.end());
      return &sharp.kept.back();
    }
  }
  const std::size_t index = static_cast<std::size_t>(picture) + 1;
  if (index >= picture_names.size() || width < 1 || height < 1) return nullptr;
  int whole = 0;
  const std::string path = std::string(PICTURE_FOLDER) + picture_names[index];
  if (LoadSplitImage(path.c_str(), 1, 1, 1, width, height, &whole) != 0 || whole <= 0) return nullptr;
  if (sharp.kept.size() >= KEPT) sharp.kept.erase(sharp.kept.begin());
  sharp.kept.push_back({picture, width, height, whole, std::vector<std::vector<int>>(9)});
  return &sharp.kept.back();
}

}  // namespace

int sharp_tile(int picture, int side, int tile, int width, int height) {
  if (side < 3 || side > 8 || tile < 0 || tile >= side * side) return 0;
  sharp_picture *found = picture_at_size(picture, width, height);
  // Asking for the state asks for the decode; until it is done the tiles would draw nothing.
  if (!found || GetImageState(found->whole) != IMAGE_READY) return 0;
  std::vector<int> &tiles = found->cuts[static_cast<std::size_t>(side)];
  if (tiles.empty()) {
    tiles.assign(static_cast<std::size_t>(side * side), 0);
    if (SplitPictureImage(found->whole, side, side, tiles.data()) != 0) tiles.assign(tiles.size(), 0);
  }
  return tiles[static_cast<std::size_t>(tile)];
}

void reset_sharp_pictures() { sharp = sharp_pictures_record{}; }
