// phone_pictures_test.cpp — the phone's pictures screen through the real loop: the thumbnails, a drag that scrolls, the sizes, a picture opened, Back, and Play, upright and turned.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "app/choices.h"
#include "app/harness.h"
#include "menus/game_menu.h"
#include "phone/phone.h"
#include "phone/phone_pictures.h"

namespace {

constexpr int PICTURES = 10;  // five rows upright: more than the screen holds

std::uint32_t colour_of(int k) { return static_cast<std::uint32_t>((40 + 20 * k) << 16 | (200 - 15 * k) << 8 | (90 + 10 * k)); }

struct window_shape {
  const char *name;
  int width, height;
};
constexpr window_shape UPRIGHT{"upright", 1082, 2402};
constexpr window_shape TURNED{"turned", 2402, 1082};

int window_pixels(int css_pixels) { return static_cast<int>(std::lround(css_pixels * phone.ratio)); }

// A tap as a finger makes it: down in one pass, up in the next.
void tap(std::deque<ScriptedInput> &out, const phone_rect &r) {
  out.push_back(pointer_at(r.x + r.w / 2, r.y + r.h / 2, true));
  out.push_back(pointer_at(r.x + r.w / 2, r.y + r.h / 2, false));
}

// A finger put down at (x, y), moved by dy over a few passes, and lifted.
void drag(std::deque<ScriptedInput> &out, int x, int y, int dy) {
  constexpr int STEPS = 6;
  for (int s = 0; s <= STEPS; ++s) out.push_back(pointer_at(x, y + dy * s / STEPS, true));
  out.push_back(pointer_at(x, y + dy, false));
}

class PhonePictures : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int k = 0; k < PICTURES; ++k) {
      SDL_Surface *plain = SDL_CreateRGBSurfaceWithFormat(0, 160, 120, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_FillRect(plain, nullptr, 0xFF000000u | colour_of(k));
      const std::string name = "p" + std::to_string(k) + ".png";
      ASSERT_EQ(IMG_SavePNG(plain, ("dat/img/" + name).c_str()), 0) << IMG_GetError();
      SDL_FreeSurface(plain);
      colour_by_name[name] = colour_of(k);
    }
    phone_pictures = {};
  }

  // The colour card k's picture was made in.
  std::uint32_t card_colour(int k) { return colour_by_name[picture_names[static_cast<std::size_t>(k + FIRST_CATALOGUE_INDEX)]]; }

  // Every card wholly on screen shows its picture's colour, at its middle and near its corners; and
  // at least `least` of them do.
  bool cards_show_their_pictures(int least) {
    const phone_pictures_layout layout = lay_out_phone_pictures();
    int shown = 0;
    for (int k = 0; k < phone_picture_total(); ++k) {
      const phone_rect card = phone_picture_card(layout, k);
      if (card.y < layout.body.y || card.y + card.h > phone.height) continue;
      const phone_rect p = phone_card_picture(card);
      for (const auto &[x, y] : {std::pair{p.x + p.w / 2, p.y + p.h / 2}, {p.x + 2, p.y + 2}, {p.x + p.w - 3, p.y + p.h - 3}}) {
        if (BackBufferPixel(x, y) != card_colour(k)) return false;
      }
      ++shown;
    }
    return shown >= least;
  }

  // Runs the game at `shape` with the title tapped away; `step` then gets each pass of the pictures
  // screen and on, its input queued on `out` (or nothing), until it answers false.
  void run(const window_shape &shape, const std::function<bool(std::deque<ScriptedInput> &out)> &step,
           bool background = false) {
    std::deque<ScriptedInput> queued;
    bool done = false, title_tapped = false;
    scripted_run game;
    game.background_pictures = background;
    game.window_width = shape.width;
    game.window_height = shape.height;
    game.pixel_ratio = 2.625;
    game.input = [&](int pass) -> ScriptedInput {
      if (queued.empty() && !done && pass <= 2000) {
        if (!title_tapped) {
          if (func_state != STATE_TITLE || !phone.active) return {};
          title_tapped = true;
          tap(queued, {0, 0, shape.width, shape.height});
        } else {
          done = !step(queued);
        }
      }
      if (queued.empty()) return done || pass > 2000 ? key(KEY_ESCAPE) : ScriptedInput{};
      const ScriptedInput next = queued.front();
      queued.pop_front();
      return next;
    };
    game.run();
    EXPECT_TRUE(done) << shape.name << ": the script ran out of passes";
  }
  game_folder folder;  // the test's own picture folder, current before SetUp writes into it
  std::map<std::string, std::uint32_t> colour_by_name;
};

// With the decoders on their own threads, as in a window: the cache holds what the phone's screen
// shows, so every card on it gets its picture, and so does a picture opened large after them.
TEST_F(PhonePictures, WithTheDecodersOnTheirThreadsEveryCardOnScreenAndAPictureOpenedLargeComeIn) {
  bool thumbnails = false, large = false, opened = false;
  run(UPRIGHT, [&](std::deque<ScriptedInput> &out) {
    const phone_pictures_layout layout = lay_out_phone_pictures();
    WaitForPictureDecoding(1000);
    if (!opened) {
      if (func_state != STATE_SELECTION || !cards_show_their_pictures(2 * layout.columns)) return true;
      thumbnails = true;
      tap(out, phone_picture_card(layout, 1));
      opened = true;
      return true;
    }
    if (menu.phase != PHASE_CHOSEN) return true;
    const phone_rect p = lay_out_phone_picture_view(layout).picture;
    large = BackBufferPixel(p.x + p.w / 8, p.y + p.h / 8) == card_colour(1);
    return !large;
  }, true);
  EXPECT_TRUE(thumbnails) << "every card on screen shows its picture";
  EXPECT_TRUE(large) << "the picture opened large";
}

TEST_F(PhonePictures, ATappedThumbnailOpensLargeBackKeepsTheGridAndPlayStartsItsGameAtTheSizeChosen) {
  const struct {
    window_shape shape;
    int card;  // the one tapped: on the first row, the last column the shape has
    int side;
  } cases[] = {{UPRIGHT, 1, 5}, {TURNED, 2, 6}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.shape.name);
    enum { GRID, SIZED, OPENED, BACK, PLAYING } at = GRID;
    int waited = 0;
    bool thumbnails = false, large = false;
    run(c.shape, [&](std::deque<ScriptedInput> &out) {
      const phone_pictures_layout layout = lay_out_phone_pictures();
      if (++waited > 200) return false;
      switch (at) {
        case GRID:
          if (func_state != STATE_SELECTION || !cards_show_their_pictures(layout.columns)) return true;
          thumbnails = true;
          EXPECT_EQ(phone_picture_card(layout, c.card).y, phone_picture_card(layout, 0).y) << "one row";
          EXPECT_GE(layout.columns, c.shape.width > c.shape.height ? 3 : 2);
          SaveBackBufferPng((std::string("/tmp/phone_pictures_") + c.shape.name + ".png").c_str());
          tap(out, layout.sizes[c.side - MIN_SIDE]);
          at = SIZED;
          return true;
        case SIZED:
          EXPECT_EQ(choices.board_side, c.side);
          EXPECT_EQ(choices.size_chosen, 1);
          tap(out, phone_picture_card(layout, c.card));
          at = OPENED;
          return true;
        case OPENED: {
          if (menu.phase != PHASE_CHOSEN) return true;
          EXPECT_EQ(menu.selected_picture, c.card + 1);
          // As the classic list leaves a choice: its row on the page shown, the cursor on it.
          EXPECT_EQ(menu.first_index + menu.chosen_row - LIST_FIRST_ROW - 1, menu.selected_picture);
          EXPECT_EQ(menu.cursor_row, menu.chosen_row);
          const phone_rect p = lay_out_phone_picture_view(layout).picture;
          // Inside a tile, away from the cuts the chosen size draws on it.
          large = p.w >= 2 * phone_card_picture(phone_picture_card(layout, 0)).w && BackBufferPixel(p.x + p.w / (2 * c.side), p.y + p.h / (2 * c.side)) == card_colour(c.card);
          SaveBackBufferPng((std::string("/tmp/phone_picture_") + c.shape.name + ".png").c_str());
          tap(out, lay_out_phone_picture_view(layout).back);
          at = BACK;
          return true;
        }
        case BACK:
          EXPECT_EQ(menu.phase, PHASE_BROWSING);
          EXPECT_TRUE(cards_show_their_pictures(1));
          tap(out, phone_picture_card(layout, c.card));
          tap(out, lay_out_phone_picture_view(layout).play);
          at = PLAYING;
          return true;
        case PLAYING:
          if (func_state != STATE_PLAY) return true;
          EXPECT_EQ(menu.selected_picture, c.card + 1);
          EXPECT_EQ(board_side(), c.side);
          return false;
      }
      return false;
    });
    EXPECT_TRUE(thumbnails) << "every card on screen shows its picture";
    EXPECT_TRUE(large) << "the picture opened large";
    EXPECT_EQ(func_state, STATE_PLAY);
  }
}

TEST_F(PhonePictures, ADragScrollsTheGridStopsAtEitherEndAndChoosesNothing) {
  // Each drag from where the one before left the grid, and what the scroll is after it, in CSS
  // pixels (-1: as far as it goes).
  const struct {
    const char *name;
    int dy;
    int scroll;
  } drags[] = {
      {"up a little", -100, 100},
      {"up past the end", -5000, -1},
      {"down past the top", 5000, 0},
      {"up to the end again", -5000, -1},
  };
  std::size_t next = 0;
  enum { DRAGGING, TAPPED, CLOSED } at = DRAGGING;
  int scroll_before = 0;
  bool back_to_grid = false;
  run(UPRIGHT, [&](std::deque<ScriptedInput> &out) {
    const phone_pictures_layout layout = lay_out_phone_pictures();
    if (func_state != STATE_SELECTION) return true;
    switch (at) {
      case DRAGGING:
        if (next > 0) {
          const auto &d = drags[next - 1];
          const int expected = d.scroll < 0 ? phone_pictures_max_scroll(layout) : window_pixels(d.scroll);
          EXPECT_EQ(phone_pictures.scroll, expected) << d.name;
          EXPECT_EQ(menu.phase, PHASE_BROWSING) << d.name << ": a drag chooses nothing";
        }
        if (next < std::size(drags)) {
          drag(out, phone.width / 2, layout.body.y + layout.body.h / 2, window_pixels(drags[next++].dy));
          return true;
        }
        // Scrolled to the end, the last card is on screen and a tap on it chooses it.
        EXPECT_GT(phone_pictures_max_scroll(layout), 0) << "more cards than the screen holds";
        EXPECT_TRUE(cards_show_their_pictures(2));
        SaveBackBufferPng("/tmp/phone_pictures_scrolled.png");
        scroll_before = phone_pictures.scroll;
        tap(out, phone_picture_card(layout, PICTURES - 1));
        at = TAPPED;
        return true;
      case TAPPED:
        if (menu.phase != PHASE_CHOSEN) return true;
        EXPECT_EQ(menu.selected_picture, PICTURES);
        out.push_back(key(KEY_X));
        out.push_back({});
        at = CLOSED;
        return true;
      case CLOSED:
        back_to_grid = menu.phase == PHASE_BROWSING && phone_pictures.scroll == scroll_before && cards_show_their_pictures(2);
        return false;
    }
    return false;
  });
  EXPECT_TRUE(back_to_grid) << "X goes back to the grid, at the place it was left";
}


TEST_F(PhonePictures, AnUnreadablePictureIsMarkedAndPlayRefusesItWithTheNotice) {
  { std::ofstream("dat/img/zz_broken.png") << "not a picture"; }
  int broken = -1, waited = 0;
  enum { FIND, OPENED, REFUSED } at = FIND;
  bool marked = false, refused = false;
  run(UPRIGHT, [&](std::deque<ScriptedInput> &out) {
    const phone_pictures_layout layout = lay_out_phone_pictures();
    if (func_state != STATE_SELECTION || ++waited > 300) return false;
    switch (at) {
      case FIND: {
        for (int k = 0; k < phone_picture_total(); ++k) {
          if (picture_names[static_cast<std::size_t>(k + FIRST_CATALOGUE_INDEX)] == "zz_broken.png") broken = k;
        }
        if (broken < 0) return false;
        const phone_rect card = phone_picture_card(layout, broken);
        if (card.y + card.h > phone.height) {
          drag(out, phone.width / 2, layout.body.y + layout.body.h / 2, -phone.height);
          return true;
        }
        const phone_rect p = phone_card_picture(card);
        // Grey, crossed in red: neither a picture's colour nor the placeholder's.
        marked = BackBufferPixel(p.x + 2, p.y + 2) == 0x606060u;
        tap(out, card);
        at = OPENED;
        return true;
      }
      case OPENED:
        if (menu.phase != PHASE_CHOSEN) return true;
        EXPECT_EQ(menu.selected_picture, broken + 1);
        tap(out, lay_out_phone_picture_view(layout).play);
        for (int k = 0; k < 10; ++k) out.push_back({});
        at = REFUSED;
        return true;
      case REFUSED:
        refused = menu.phase == PHASE_CHOSEN && chosen_picture_unreadable() && menu.start_waiting == 0;
        SaveBackBufferPng("/tmp/phone_picture_unreadable.png");
        return false;
    }
    return false;
  });
  EXPECT_GE(broken, 0) << "the file is listed";
  EXPECT_TRUE(marked) << "its thumbnail is marked";
  EXPECT_TRUE(refused) << "Play starts no game on it";
}

TEST_F(PhonePictures, AnEmptyFolderShowsTheNoticeAndATapDoesNothing) {
  std::filesystem::remove_all("dat/img");
  std::filesystem::create_directories("dat/img");
  bool notice = false;
  int passes = 0;
  run(UPRIGHT, [&](std::deque<ScriptedInput> &out) {
    const phone_pictures_layout layout = lay_out_phone_pictures();
    if (func_state != STATE_SELECTION) return true;
    if (++passes == 1) {
      // The notice's panel stands in the middle of the screen, in the game's cream.
      notice = BackBufferPixel(phone.width / 2, layout.body.y + layout.body.h / 2 - css(40)) == 0xFCFAECu;
      SaveBackBufferPng("/tmp/phone_pictures_empty.png");
      tap(out, {0, layout.body.y, phone.width, layout.body.h});
      return true;
    }
    EXPECT_EQ(menu.phase, PHASE_BROWSING);
    return passes < 4;
  });
  EXPECT_TRUE(notice);
}

TEST_F(PhonePictures, AFingerHeldOnACardUntilTheMenuOpensChoosesNothingOnceItCloses) {
  enum { HOLD, CLOSE, AFTER } at = HOLD;
  bool menu_opened = false, chose = false;
  int passes = 0;
  run(UPRIGHT, [&](std::deque<ScriptedInput> &out) {
    const phone_pictures_layout layout = lay_out_phone_pictures();
    if (func_state != STATE_SELECTION || ++passes > 300) return false;
    const phone_rect card = phone_picture_card(layout, 0);
    switch (at) {
      case HOLD:
        if (!game_menu.open) {
          out.push_back(pointer_at(card.x + card.w / 2, card.y + card.h / 2, true));
          return true;
        }
        menu_opened = true;
        out.push_back(pointer_at(card.x + card.w / 2, card.y + card.h / 2, false));
        out.push_back(key(KEY_ESCAPE));
        at = CLOSE;
        return true;
      case CLOSE:
        if (game_menu.open) return true;
        for (int k = 0; k < 5; ++k) out.push_back(pointer_at(card.x + card.w / 2, card.y + card.h / 2, false));
        at = AFTER;
        return true;
      case AFTER:
        chose = menu.phase != PHASE_BROWSING;
        return false;
    }
    return false;
  });
  EXPECT_TRUE(menu_opened) << "a finger held still opens the game's menu";
  EXPECT_FALSE(chose) << "the press the menu took is spent";
}

}  // namespace
