// phone_picture.h — the picture on the phone's board decoded at the board's own pixel size, so that nothing on a phone's screen is scaled twice.
#pragma once

// The tile of `picture` cut side x side from a decode of the whole picture at width x height
// pixels; 0 until that decode is ready (the caller draws the classic tile meanwhile).
int sharp_tile(int picture, int side, int tile, int width, int height);
// Forgets every picture kept (a new run's images are new).
void reset_sharp_pictures();
