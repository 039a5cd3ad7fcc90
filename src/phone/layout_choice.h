// layout_choice.h — which of the game's two layouts a window gets: the classic 640 x 480 screens, or the phone's, laid out for the window's own pixels.
#pragma once

// A window taller than wide, or whose shorter side is under 480 CSS pixels, gets the phone's
// layout; any other keeps the classic screens, scaled to fit. `pixel_ratio` is the window's pixels
// to a CSS pixel (1 on a desktop).
bool phone_layout_fits(int width, int height, double pixel_ratio);
