// phone_pictures.h — the phone's pictures screen: where its parts stand, and the grid's scroll and the press being followed.
#pragma once

#include "phone/phone_widgets.h"

// The board sizes offered at the top, 3 x 3 to 8 x 8.
constexpr int PHONE_SIZE_CHOICES = 6;

struct phone_pictures_record {
  int scroll;  // window pixels the grid is moved up; kept while a picture is open and played
  // A press that began on the grid and is not yet let go; once it travelled past a tap's slack it
  // scrolls the grid and chooses nothing.
  int pressing;
  int press_x, press_y, press_scroll;
  int dragged;
  // A draw with no update before it is one under the game's menu: the press it interrupted is spent.
  int updated;
  int drawn_alone;
};

extern phone_pictures_record phone_pictures;

struct phone_pictures_layout {
  phone_rect header;
  phone_rect title;
  phone_rect today;  // today's puzzle, at the title's right
  phone_rect sizes[PHONE_SIZE_CHOICES];
  phone_rect body;  // below the header: the grid, or a picture opened large
  int columns;
  int gap;
  int card_w, card_h;  // a thumbnail with its name and best under it
  int content_h;       // every row of cards, with the gaps
};

phone_pictures_layout lay_out_phone_pictures();
// The pictures the grid shows: catalogue entries FIRST_CATALOGUE_INDEX .. picture_count.
int phone_picture_total();
// Where card k (0 the first picture) stands on the screen at the grid's scroll.
phone_rect phone_picture_card(const phone_pictures_layout &layout, int k);
// The picture's 4:3 place in its card.
phone_rect phone_card_picture(const phone_rect &card);
int phone_pictures_max_scroll(const phone_pictures_layout &layout);

// A picture opened large: the picture as large as fits, its name and records beside or under it,
// and the Play and Back buttons.
struct phone_picture_view {
  phone_rect name;
  phone_rect picture;
  phone_rect records;
  phone_rect play, back;
};

phone_picture_view lay_out_phone_picture_view(const phone_pictures_layout &layout);
