// assets.h — the screens' own images and sounds, loaded at start.
#pragma once

extern int img_back, img_clover1, img_clover2, img_clover3, img_btm, img_clover2_2, img_bg,
    img_logo, img_back_b, img_next;
extern int snd_kesiki, snd_pi01;

void load_assets();
