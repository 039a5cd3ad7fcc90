// catalogue.cpp — listing the picture folder and loading every picture's tiles, screen images and sounds.
#include "app/app.h"

std::vector<std::string> picture_names;
int picture_count;
int picture_tiles[TILE_GROUPS][TILES_PER_PICTURE];
int img_back, img_clover1, img_clover2, img_clover3, img_btm, img_clover2_2, img_bg, img_logo,
    img_back_b, img_next;
int snd_kesiki, snd_pi01;

void scan_pictures() {}
void load_assets() {}
