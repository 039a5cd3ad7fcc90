// partial_paint_test.cpp — a back buffer painted again only where the frame changed equals the whole frame painted afresh, through a game.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "app/harness.h"
#include "platform/platform_internal.h"

namespace {

// Two pictures in which every pixel differs from its neighbours, so that a pixel painted from the
// wrong place, or left from an earlier frame, shows.
class PartialPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char *source = std::getenv("TILORA_SOURCE")) {
      std::filesystem::copy(std::filesystem::path(source) / "dat/system", "dat/system",
                            std::filesystem::copy_options::recursive);
    }
    for (std::uint32_t salt : {0u, 0x5A5A5Au}) {
      SDL_Surface *picture = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
      for (int y = 0; y < 480; ++y) {
        auto *row = reinterpret_cast<std::uint32_t *>(static_cast<unsigned char *>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < 640; ++x) row[x] = 0xFF000000u | (((std::uint32_t(x) * 7 + std::uint32_t(y) * 13) ^ salt) & 0xFFFFFFu);
      }
      const std::string name = "dat/img/pattern_" + std::to_string(salt) + ".png";
      ASSERT_EQ(IMG_SavePNG(picture, name.c_str()), 0) << IMG_GetError();
      SDL_FreeSurface(picture);
    }
  }
  game_folder folder;
};

// A click on the tile of the gap's row furthest from it: every tile between glides with it.
ScriptedInput click_along_the_gaps_row(bool down) {
  const int side = board_side();
  for (int k = 0; k < side * side; ++k) {
    const board_cell &cell = board.cells[(side + 3) + (side + 2) * (k / side) + k % side];
    if (cell.occupied != 0) continue;
    const int column = k % side < side / 2 ? side - 1 : 0;
    return pointer_at(column * 640 / side + 20, k / side * 480 / side + 20, down);
  }
  return {};
}

// The play screen's script, by its pass: the strip switched on (its text changes with every move),
// arrows pressed faster than a glide ends, the same with H held for the numbers, two clicks that
// slide a row, then S held until the board is solved.
ScriptedInput play_input(int pass) {
  ScriptedInput input;
  if (pass == 2) input = key(KEY_I);
  if (pass >= 5 && pass < 125 && pass % 3 == 0) input = key(pass % 6 == 0 ? KEY_LEFT : KEY_RIGHT);
  if (pass >= 125 && pass < 165) input = click_along_the_gaps_row(pass == 130 || pass == 150);
  if (pass >= 165) input = key(KEY_S);
  input.keys[KEY_H] = (pass >= 65 && pass < 125) || (pass >= 145 && pass < 165);
  return input;
}

// The classic screens throughout, or the game turned to a phone's upright screen as play begins,
// where a move's count at the top and its tiles below change apart.
class PartialPaintAtSize : public PartialPaint, public ::testing::WithParamInterface<bool> {};

TEST_P(PartialPaintAtSize, EveryFrameOfAGameEqualsTheSameFramePaintedWhole) {
  const bool phone = GetParam();
  std::set<int> screens;
  int title = 0, selection = 0, play = 0, result = 0;
  scripted_run game;
  game.input = [&](int pass) -> ScriptedInput {
    if (pass > 5000) return key(KEY_ESCAPE);
    switch (func_state) {
      case STATE_TITLE: return ++title % 4 == 3 ? key(KEY_Z) : ScriptedInput{};
      case STATE_SELECTION: {
        if (result > 0) return key(KEY_ESCAPE);
        const int script[] = {0, 0, KEY_DOWN, 0, KEY_UP, 0, KEY_Z, 0, KEY_DOWN, 0, KEY_Z};
        const int at = ++selection % 11;
        return script[at] ? key(script[at]) : ScriptedInput{};
      }
      case STATE_PLAY: {
        ScriptedInput input = play_input(++play);
        if (phone && play == 1) input.window_width = 540, input.window_height = 1170;
        return input;
      }
      case STATE_RESULT: return ++result % 4 == 3 ? key(KEY_Z) : ScriptedInput{};
      default: return {};
    }
  };
  int differing = 0, partial = 0, partial_with_numbers = 0, row_glides = 0, apart = 0;
  std::vector<std::uint32_t> painted;
  game.on_present = [&](int frame) {
    screens.insert(func_state);
    int width = 0, height = 0;
    GetFrameSize(&width, &height);
    const long long PIXELS = static_cast<long long>(width) * height;
    painted.resize(static_cast<std::size_t>(PIXELS));
    const platform::frame_parts parts = platform::paint_frame();
    const SDL_Rect area = parts.bounds();
    std::copy_n(BackBufferPixels(), PIXELS, painted.begin());
    platform::forget_shown_frame();
    const std::uint32_t *whole = BackBufferPixels();
    if (!std::equal(painted.begin(), painted.end(), whole) && ++differing <= 3) {
      const auto at = std::mismatch(painted.begin(), painted.end(), whole).first - painted.begin();
      ADD_FAILURE() << "frame " << frame << " in state " << func_state << " differs first at (" << at % width << ", "
                    << at / width << ") after painting " << parts.count << " parts within " << area.x << "," << area.y
                    << " " << area.w << "x" << area.h;
    }
    if (parts.count > 0 && parts.pixels() < PIXELS) {
      ++partial;
      apart += parts.count > 1;
      partial_with_numbers += key_hold[KEY_H] != 0;
      row_glides += board.glide_tiles > 1 && board.glide_step > 0;
    }
  };
  game.run();
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(screens, (std::set<int>{STATE_TITLE, STATE_SELECTION, STATE_SHUFFLE, STATE_PLAY, STATE_RESULT}));
  EXPECT_GT(result, 0) << "the board was solved";
  EXPECT_GT(partial, 100) << "most changed frames were painted in part";
  if (phone) {
    EXPECT_GT(apart, 10) << "moves counted above the board while its tiles glide: parts painted apart";
  } else {
    EXPECT_GT(partial_with_numbers, 10);
    EXPECT_GT(row_glides, 0) << "a click slid a row";
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PartialPaintAtSize, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "Phone" : "Classic"; });

}  // namespace
