// catalogue.h — the picture catalogue: the folder's pictures by number, their tiles at every board size, their hashes, and the list made again when pictures come and go.
#pragma once

#include <array>
#include <string>
#include <vector>

// The player's pictures, one file each.
constexpr const char *PICTURE_FOLDER = "./dat/img/";

// The picture catalogue: entries 0 and 1 are "." and "..", pictures follow from entry 2.
// A picture's number is its catalogue index - 1, and also its group in picture_tiles.
constexpr int TILES_PER_PICTURE = 16;
constexpr int FIRST_CATALOGUE_INDEX = 2;

extern std::vector<std::string> picture_names;
extern int picture_count;  // index of the last catalogue entry; 0 when the folder could not be listed
// One group per picture number, as many as the catalogue has; group 0 is never filled.
extern std::vector<std::array<int, TILES_PER_PICTURE>> picture_tiles;

// Whether picture number `picture` has a group of tiles (it may still draw nothing).
inline bool picture_group_exists(int picture) {
  return picture >= 1 && picture < static_cast<int>(picture_tiles.size());
}

// The picture cut again for the other board sizes, made when first drawn: per picture number, per
// side (3 to 8, 4 unused), the tiles in reading order.
extern std::vector<std::vector<std::vector<int>>> picture_cuts;
// The image of tile `tile` of picture `picture` cut side x side (for 4, its group in picture_tiles);
// 0, which draws nothing, when there is no such tile.
int tile_image(int picture, int side, int tile);
// Each picture's hash, by catalogue index, found when first needed ("" until then).
extern std::vector<std::string> picture_hashes;

void scan_pictures();
// When files came into or left the picture folder, or pictures dropped on the window were copied
// into it: the list made again in its order, each picture still there keeping its tiles;
// new_index_of[i] is the new index of the entry at old index i (-1 when it left), and
// first_dropped the index of a drop's first picture (-1 without a drop). False, with nothing
// changed, when there is no news or the folder cannot be read.
bool refresh_pictures(std::vector<int> &new_index_of, int &first_dropped);
