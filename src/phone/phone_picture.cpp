// phone_picture.cpp — pictures decoded again at the size a phone's screen shows them: the board's and the one opened large (a few kept), and every card's thumbnail.
#include "phone/phone_picture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/catalogue.h"
#include "platform/platform.h"

namespace {

// A phone turned shows the picture at two sizes; a third is the picture played before.
constexpr std::size_t KEPT = 3;
// Thumbnails are decoded at their size rounded up to this many pixels, and drawn a little smaller
// where they are: a window dragged to a new size every frame does not ask for a decode each time.
constexpr int THUMBNAIL_STEP = 64;

// A picture is known by its file, not its number: numbers move when pictures come and go.
struct picture_at_size {
  std::string path;
  int width, height;
  int whole;                            // the picture decoded at width x height, as one tile
  std::vector<std::vector<int>> cuts;   // per side (3 to 8), its tiles; empty until asked for
};

struct sharp_pictures_record {
  std::vector<picture_at_size> kept;        // the most recent last
  std::vector<picture_at_size> thumbnails;  // one a picture, at the cards' size
};

sharp_pictures_record sharp;

std::string path_of(int picture) {
  const std::size_t index = static_cast<std::size_t>(picture) + 1;
  if (picture < 1 || index >= picture_names.size()) return "";
  return std::string(PICTURE_FOLDER) + picture_names[index];
}

bool load(picture_at_size &made) {
  if (made.path.empty() || made.width < 1 || made.height < 1) return false;
  made.whole = 0;
  made.cuts.assign(9, {});
  return LoadSplitImage(made.path.c_str(), 1, 1, 1, made.width, made.height, &made.whole) == 0 && made.whole > 0;
}

picture_at_size *sharp_at(int picture, int width, int height) {
  const std::string path = path_of(picture);
  for (auto at = sharp.kept.begin(); at != sharp.kept.end(); ++at) {
    if (at->path == path && at->width == width && at->height == height) {
      std::rotate(at, at + 1, sharp.kept.end());
      return &sharp.kept.back();
    }
  }
  picture_at_size made{path, width, height, 0, {}};
  if (!load(made)) return nullptr;
  if (sharp.kept.size() >= KEPT) sharp.kept.erase(sharp.kept.begin());
  sharp.kept.push_back(std::move(made));
  return &sharp.kept.back();
}

int rounded_up(int length) { return (length + THUMBNAIL_STEP - 1) / THUMBNAIL_STEP * THUMBNAIL_STEP; }

}  // namespace

int sharp_tile(int picture, int side, int tile, int width, int height) {
  if (side < 3 || side > 8 || tile < 0 || tile >= side * side) return 0;
  picture_at_size *found = sharp_at(picture, width, height);
  // Asking for the state asks for the decode; until it is done the tiles would draw nothing.
  if (!found || GetImageState(found->whole) != IMAGE_READY) return 0;
  std::vector<int> &tiles = found->cuts[static_cast<std::size_t>(side)];
  if (tiles.empty()) {
    tiles.assign(static_cast<std::size_t>(side * side), 0);
    if (SplitPictureImage(found->whole, side, side, tiles.data()) != 0) tiles.assign(tiles.size(), 0);
  }
  return tiles[static_cast<std::size_t>(tile)];
}

int thumbnail_image(int picture, int width, int height) {
  const std::string path = path_of(picture);
  const int w = rounded_up(width), h = rounded_up(height);
  for (picture_at_size &t : sharp.thumbnails) {
    if (t.path != path) continue;
    if (t.width != w || t.height != h) {
      t.width = w;
      t.height = h;
      if (!load(t)) return 0;
    }
    return t.whole;
  }
  picture_at_size made{path, w, h, 0, {}};
  if (!load(made)) return 0;
  sharp.thumbnails.push_back(std::move(made));
  return sharp.thumbnails.back().whole;
}

void reset_sharp_pictures() { sharp = sharp_pictures_record{}; }
