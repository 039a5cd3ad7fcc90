// phone_picture.h — pictures decoded at the size a phone's screen shows them (the board, a picture opened large, each card's thumbnail), so that nothing on it is scaled twice.
#pragma once

// The tile of `picture` cut side x side from a decode of the whole picture at width x height
// pixels; 0 until that decode is ready (the caller draws the classic tile meanwhile).
int sharp_tile(int picture, int side, int tile, int width, int height);
// The whole of `picture` decoded for a thumbnail of about width x height (the image's own size
// may be a little larger): one image a picture; 0 for none. It draws nothing until decoded.
int thumbnail_image(int picture, int width, int height);
// Forgets every picture kept (a new run's images are new).
void reset_sharp_pictures();
