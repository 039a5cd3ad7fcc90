// drawing_test.cpp — frames of the title, selection and result screens drawn from a fixed fixture, checked where they must show, in each language.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "app/choices.h"
#include "menus/stage.h"

namespace {

struct frame {
  std::vector<std::uint32_t> pixels;

  static frame capture() {
    const std::uint32_t *p = BackBufferPixels();
    return frame{std::vector<std::uint32_t>(p, p + 640 * 480)};
  }
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * 640 + std::size_t(x)] & 0xFFFFFFu; }

  // Pixels of the rectangle [x0, x1) x [y0, y1) that are none of the given background colours.
  int ink(int x0, int y0, int x1, int y1, std::set<std::uint32_t> background) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += background.count(at(x, y)) == 0;
    }
    return n;
  }
  int count(int x0, int y0, int x1, int y1, std::uint32_t rgb) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += at(x, y) == rgb;
    }
    return n;
  }
  // The darkest pixel of a rectangle, by its brightest channel.
  int darkest(int x0, int y0, int x1, int y1) const {
    int low = 255;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const std::uint32_t c = at(x, y);
        low = std::min(low, int(std::max({c >> 16 & 255, c >> 8 & 255, c & 255})));
      }
    }
    return low;
  }
  bool same(const frame &other, int x0, int y0, int x1, int y1, int dy = 0) const {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (at(x, y) != other.at(x, y + dy)) return false;
      }
    }
    return true;
  }
};

// Every scripted pass's frame. With TILORA_FRAMES set to a folder, each is also saved there for review.
std::vector<frame> frames_of(stage &s) {
  std::vector<frame> frames;
  const char *folder = std::getenv("TILORA_FRAMES");
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  s.look = [&](int pass) {
    frames.push_back(frame::capture());
    if (folder) SaveBackBufferPng((std::string(folder) + "/" + test + "-" + std::to_string(pass) + ".png").c_str());
  };
  s.run();
  return frames;
}

const std::set<std::uint32_t> list_paper = {colour::clover1, colour::clover3, colour::clover2};
// The list panel with the next-page button that lies over its right edge.
const std::set<std::uint32_t> list_panel = {colour::clover1, colour::clover3, colour::clover2, colour::next};
constexpr int INK_MAX = 0x30;  // text in (5, 5, 5) reaches at least this dark somewhere

std::string at_text(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

TEST(TitleDrawing, ColumnsLogoAndPrompt) {
  stage s;
  s.state = STATE_TITLE;
  s.script = {nothing()};
  const frame f = frames_of(s)[0];
  for (int i = 0; i < 9; ++i) {
    for (int y : {0, 479}) {
      EXPECT_EQ(f.at(78 * i, y), colour::bg_left) << "column " << i;
      if (i == 8) continue;  // the ninth column is cut before its middle
      EXPECT_EQ(f.at(78 * i + 38, y), colour::bg_left) << "column " << i;
      EXPECT_EQ(f.at(78 * i + 39, y), colour::bg_right) << "column " << i;
      EXPECT_EQ(f.at(78 * i + 77, y), colour::bg_right) << "column " << i;
    }
  }
  EXPECT_EQ(f.at(639, 240), colour::bg_left) << "the ninth column is cut at the screen's edge";
  EXPECT_EQ(f.at(220, 100), colour::logo);
  EXPECT_EQ(f.at(419, 199), colour::logo);
  for (auto [x, y] : {std::pair{219, 150}, {420, 150}, {300, 99}, {300, 200}}) {
    EXPECT_NE(f.at(x, y), colour::logo) << at_text(x, y);
  }
  const std::set<std::uint32_t> bg = {colour::bg_left, colour::bg_right};
  EXPECT_GT(f.ink(190, 340, 470, 362, bg), 200) << "the prompt";
  EXPECT_LE(f.darkest(190, 340, 470, 362), INK_MAX);
  EXPECT_EQ(f.ink(0, 200, 640, 340, bg), 0) << "nothing between the logo and the prompt";
  EXPECT_EQ(f.ink(0, 362, 640, 480, bg), 0) << "nothing below the prompt";
  EXPECT_EQ(f.ink(0, 340, 190, 362, bg), 0) << "the prompt starts at x 190";
  EXPECT_EQ(f.ink(470, 340, 640, 362, bg), 0) << "35 cells of 8 pixels end by x 470";
}

// A clover panel, corners inclusive: caps of 48 rows top and bottom, strips between them, and the
// background just outside each side (at probe_y beside it, probe_x above and below).
struct clover_panel {
  const char *name;
  int left, top, right, bottom, probe_x, probe_y;
};
void expect_clover_panel(const frame &f, const clover_panel &p) {
  EXPECT_EQ(f.at(p.left, p.top), colour::clover1) << p.name;
  EXPECT_EQ(f.at(p.right, p.top + CLOVER_CAP - 1), colour::clover1) << p.name;
  EXPECT_EQ(f.at(p.left, p.top + CLOVER_CAP), colour::clover3) << p.name;
  EXPECT_EQ(f.at(p.right, p.bottom - CLOVER_CAP), colour::clover3) << p.name;
  EXPECT_EQ(f.at(p.left, p.bottom - CLOVER_CAP + 1), colour::clover2) << p.name;
  EXPECT_EQ(f.at(p.right, p.bottom), colour::clover2) << p.name;
  for (auto [x, y] : {std::pair{p.left - 1, p.probe_y}, {p.right + 1, p.probe_y}, {p.probe_x, p.top - 1},
                      {p.probe_x, p.bottom + 1}}) {
    EXPECT_EQ(f.at(x, y), colour::back) << at_text(x, y) << " is outside the " << p.name << " panel";
  }
}

// Checks the parts drawn whatever the list holds: background, list panel, page buttons, preview panel.
void expect_fixed_parts(const frame &f) {
  for (auto [x, y] : {std::pair{0, 0}, {639, 479}, {360, 300}, {50, 450}, {630, 100}}) {
    EXPECT_EQ(f.at(x, y), colour::back) << at_text(x, y);
  }
  expect_clover_panel(f, {"list", 370, 20, 619, 459, 500, 100});
  EXPECT_EQ(f.at(590, 220), colour::next);
  EXPECT_EQ(f.at(590 + PAGE_BUTTON_WIDTH - 1, 220 + PAGE_BUTTON_HEIGHT - 1), colour::next);
  EXPECT_EQ(f.at(390, 220), colour::back_b);
  EXPECT_EQ(f.at(390 + PAGE_BUTTON_WIDTH - 1, 220 + PAGE_BUTTON_HEIGHT - 1), colour::back_b);
  expect_clover_panel(f, {"preview", 80, 30, 319, 269, 200, 150});
}

void expect_nothing_chosen(const frame &f) {
  EXPECT_EQ(f.ink(420, 60, 435, 420, list_paper), 0) << "no chosen-row marker";
  EXPECT_EQ(f.ink(80, 30, 320, 270, list_paper), 0) << "no preview tiles";
  EXPECT_EQ(f.count(0, 280, 360, 480, colour::back), 360 * 200) << "no OK button";
}

void expect_cursor_on(const frame &f, int row) {
  for (int r = 3; r <= 20; ++r) {
    const bool here = r == row;
    EXPECT_EQ(f.at(395, 20 * r), here ? colour::btm : f.at(394, 20 * r)) << "row " << r;
    EXPECT_EQ(f.at(414, 20 * r + 19) == colour::btm, here) << "row " << r;
  }
  EXPECT_NE(f.at(415, 20 * row + 10), colour::btm);
  EXPECT_NE(f.at(394, 20 * row + 10), colour::btm);
}

// With no pictures (an empty folder, or none that could be listed) the preview's box says where
// pictures go; nothing else is drawn that a list with pictures would not draw.
TEST(SelectionDrawing, AnEmptyListSaysWherePicturesGo) {
  for (bool search_failed : {false, true}) {
    stage s;
    s.search_failed = search_failed;
    s.script = {nothing()};
    const frame f = frames_of(s)[0];
    expect_fixed_parts(f);
    expect_cursor_on(f, 3);
    EXPECT_EQ(f.ink(420, 20, 620, 460, list_panel), 0) << "no names and no page counter";
    EXPECT_EQ(f.ink(420, 60, 435, 420, list_paper), 0) << "no chosen-row marker";
    EXPECT_GT(f.ink(100, 70, 300, 90, list_paper), 50) << "the first line";
    EXPECT_GT(f.ink(100, 160, 300, 200, list_paper), 20) << "the folder";
    EXPECT_EQ(f.count(0, 280, 360, 480, colour::back), 360 * 200) << "no OK button";
  }
}

TEST(SelectionDrawing, PagesOf25ShowTheirNamesAndCounter) {
  stage s;
  s.names = picture_files(25);
  s.script = {nothing()};
  tap(s.script, KEY_RIGHT);
  const std::vector<frame> frames = frames_of(s);
  const frame &first = frames[0], &second = frames[2];
  for (const frame *f : {&first, &second}) {
    expect_fixed_parts(*f);
    expect_cursor_on(*f, 3);
    expect_nothing_chosen(*f);
  }
  for (int row = 3; row <= 20; ++row) {
    EXPECT_GT(first.ink(435, 20 * row, 580, 20 * row + 18, list_paper), 20) << "page 1, row " << row;
    EXPECT_LE(first.darkest(435, 20 * row, 580, 20 * row + 18), INK_MAX) << "page 1, row " << row;
    EXPECT_EQ(second.ink(435, 20 * row, 580, 20 * row + 18, list_paper) > 0, row <= 9) << "page 2, row " << row;
  }
  EXPECT_EQ(first.ink(580, 20, 620, 460, list_panel), 0) << "names of 5 characters end well before x 580";
  // "1/2" and "2/2": the first cell differs, the rest is the same.
  EXPECT_GT(first.ink(480, 420, 504, 440, list_paper), 20);
  EXPECT_FALSE(first.same(second, 480, 420, 488, 440));
  EXPECT_TRUE(first.same(second, 488, 420, 504, 440));
  EXPECT_EQ(first.ink(504, 420, 620, 460, list_paper), 0);
  EXPECT_EQ(first.ink(420, 420, 480, 460, list_paper), 0);
}

TEST(SelectionDrawing, NamesAreCutBetweenCharacters) {
  stage s;
  // Pairs of rows that must look the same, from row 4 on, where the panel behind is one colour.
  s.names = {"first.png", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234.png", "ABCDEFGHIJKLMNOPQR.png", "a夕焼けの海岸と白い.png", "a夕焼けの海岸と白.png",
             "\xFF\xFEok.png", "\xEF\xBF\xBD\xEF\xBF\xBDok.png", "abcd", "sunset.png", "sunset"};
  s.script = {pointer_at(0, 0)};
  const frame f = frames_of(s)[0];
  auto same_rows = [&](int a, int b) { return f.same(f, 420, 20 * a, 620, 20 * a + 20, 20 * (b - a)); };
  EXPECT_TRUE(same_rows(4, 5)) << "a long name shows its first 18 characters";
  EXPECT_GT(f.ink(560, 80, 580, 100, list_paper), 0) << "the 18th character reaches x 579";
  EXPECT_EQ(f.ink(580, 80, 620, 100, list_paper), 0) << "and nothing goes past it";
  EXPECT_TRUE(same_rows(6, 7)) << "a full-width character takes two of the 18 cells, and none is split";
  EXPECT_GT(f.ink(555, 120, 571, 138, list_paper), 0) << "eight full-width characters after one half-width one";
  EXPECT_TRUE(same_rows(8, 9)) << "stray bytes show as replacement characters";
  EXPECT_GT(f.ink(435, 160, 580, 178, list_paper), 20);
  EXPECT_EQ(f.ink(420, 200, 620, 220, list_paper), 0) << "a name of four characters is an empty row";
  EXPECT_GT(f.ink(435, 220, 580, 238, list_paper), 20);
  EXPECT_FALSE(same_rows(11, 12)) << "\"sunset\" loses its last four characters too";
}

TEST(SelectionDrawing, AChosenPictureShowsMarkerPreviewAndOkButton) {
  stage s;
  s.names = picture_files(25);
  tap(s.script, KEY_DOWN, 2);
  tap(s.script, KEY_Z);                                // choose row 5: picture 3
  s.script.push_back(pointer_at(490, 150));            // the cursor follows the pointer to row 7
  s.script.push_back(key(KEY_X));
  const std::vector<frame> frames = frames_of(s);
  const frame &f = frames[6];
  expect_fixed_parts(f);
  expect_cursor_on(f, 7);
  // The chosen-row marker lies 5 pixels below row 5's band, 420 to 599 across.
  for (auto [x, y] : {std::pair{420, 105}, {434, 124}, {599, 105}, {590, 124}}) {
    EXPECT_EQ(f.at(x, y), colour::clover2_2) << at_text(x, y);
  }
  for (auto [x, y] : {std::pair{419, 110}, {600, 110}, {425, 104}, {425, 125}}) {
    EXPECT_EQ(f.at(x, y), colour::clover3) << at_text(x, y);
  }
  EXPECT_GT(f.ink(435, 100, 580, 118, {colour::clover3, colour::clover2_2}), 20) << "the name over the marker";
  // The preview: tile t squeezed to 45 x 45 at (110 + 45 (t mod 4), 60 + 45 (t div 4)).
  for (int t = 0; t < 16; ++t) {
    const int left = 110 + 45 * (t % 4), top = 60 + 45 * (t / 4);
    EXPECT_EQ(f.at(left, top), colour::tile(3, t)) << "tile " << t;
    EXPECT_EQ(f.at(left + 44, top + 44), colour::tile(3, t)) << "tile " << t;
    EXPECT_EQ(f.count(left, top, left + 45, top + 45, colour::tile(3, t)), 45 * 45) << "tile " << t;
  }
  for (auto [x, y] : {std::pair{109, 100}, {290, 100}, {200, 59}, {200, 240}}) {
    EXPECT_TRUE(list_paper.count(f.at(x, y))) << at_text(x, y) << " is the panel";
  }
  // The OK button: a panel from (100, 300) to (300, 400) with one strip, its text and its mark.
  EXPECT_EQ(f.at(100, 300), colour::clover1);
  EXPECT_EQ(f.at(299, 347), colour::clover1);
  EXPECT_EQ(f.at(299, 348), colour::clover3);
  EXPECT_EQ(f.at(100, 351), colour::clover3);
  EXPECT_EQ(f.at(100, 352), colour::clover2);
  EXPECT_EQ(f.at(299, 399), colour::clover2);
  for (auto [x, y] : {std::pair{99, 350}, {300, 350}, {200, 299}, {200, 400}}) {
    EXPECT_EQ(f.at(x, y), colour::back) << at_text(x, y);
  }
  EXPECT_EQ(f.count(120, 330, 150, 360, colour::btm), 30 * 30) << "the mark beside the text";
  EXPECT_EQ(f.count(100, 300, 300, 400, colour::btm), 30 * 30);
  EXPECT_GT(f.ink(160, 340, 250, 360, list_paper), 100) << "これでOK!";
  EXPECT_LE(f.darkest(160, 340, 250, 360), INK_MAX);
  EXPECT_EQ(f.ink(250, 300, 300, 400, list_paper), 0) << "the text ends within nine cells";
  // X hides marker, preview and button again.
  const frame &cancelled = frames[7];
  expect_fixed_parts(cancelled);
  expect_nothing_chosen(cancelled);
}

TEST(SelectionDrawing, APictureWithoutTilesStillShowsItsButton) {
  stage s;
  s.names = picture_files(25);
  s.script = {pointer_at(490, 150, true)};  // row 7: picture 5, which has no tiles
  const frame f = frames_of(s)[0];
  EXPECT_EQ(f.ink(80, 30, 320, 270, list_paper), 0) << "the preview draws nothing";
  EXPECT_EQ(f.at(425, 145), colour::clover2_2);
  EXPECT_EQ(f.count(120, 330, 150, 360, colour::btm), 30 * 30);
}

void solved_result(stage &s, int phase) {
  s.names = picture_files(3);
  s.state = STATE_RESULT;
  s.prepare = [phase] {
    menu.selected_picture = 2;
    menu.phase = phase;
  };
  s.script = {nothing()};
}

TEST(ResultDrawing, TheWholePictureWithoutGridOrText) {
  stage s;
  solved_result(s, 1);
  const frame f = frames_of(s)[0];
  for (int n = 0; n < 16; ++n) {
    const int x = 160 * (n % 4), y = 120 * (n / 4);
    EXPECT_EQ(f.count(x, y, x + 160, y + 120, colour::tile(2, n)), 160 * 120) << "tile " << n << ", the gap's included";
  }
}

TEST(ResultDrawing, TheCongratulationInMagentaInItsBox) {
  stage s;
  solved_result(s, 3);
  const frame f = frames_of(s)[0];
  // The box from (180, 200) to (440, 320): caps of 48, six strips of 4.
  EXPECT_EQ(f.at(180, 200), colour::clover1);
  EXPECT_EQ(f.at(439, 247), colour::clover1);
  EXPECT_EQ(f.at(180, 248), colour::clover3);
  EXPECT_EQ(f.at(439, 271), colour::clover3);
  EXPECT_EQ(f.at(180, 272), colour::clover2);
  EXPECT_EQ(f.at(439, 319), colour::clover2);
  EXPECT_EQ(f.at(179, 260), colour::tile(2, 9));
  EXPECT_EQ(f.at(440, 260), colour::tile(2, 10));
  EXPECT_EQ(f.at(300, 199), colour::tile(2, 5));
  EXPECT_EQ(f.at(300, 320), colour::tile(2, 9));
  const int magenta = f.count(0, 0, 640, 480, 0xFF05FF);
  EXPECT_GT(magenta, 100) << "congratulation!! in (255, 5, 255)";
  EXPECT_EQ(f.count(208, 248, 400, 275, 0xFF05FF), magenta) << "all of it from (210, 250), 16 cells of 10 pixels";
  EXPECT_GT(f.count(205, 245, 405, 278, 0x000000), 50) << "with its black edge";
  EXPECT_EQ(f.ink(180, 200, 440, 248, list_paper), 0);
  EXPECT_EQ(f.ink(180, 280, 440, 320, list_paper), 0);
}

TEST(ResultDrawing, TheNoticeOnTwoLines) {
  stage s;
  solved_result(s, 4);
  const frame f = frames_of(s)[0];
  EXPECT_EQ(f.at(180, 200), colour::clover1);
  EXPECT_EQ(f.at(439, 319), colour::clover2);
  EXPECT_EQ(f.count(0, 0, 640, 480, 0xFF05FF), 0);
  EXPECT_GT(f.ink(230, 240, 390, 258, list_paper), 200) << "選択画面に戻ります。 at (230, 240)";
  EXPECT_LE(f.darkest(230, 240, 390, 258), INK_MAX);
  EXPECT_EQ(f.ink(180, 240, 230, 258, list_paper), 0);
  EXPECT_GT(f.ink(200, 260, 424, 278, list_paper), 200) << "Z_Key Push! or Mouse Click!! at (200, 260)";
  EXPECT_EQ(f.ink(180, 262, 200, 278, list_paper), 0);
  EXPECT_EQ(f.ink(180, 200, 440, 238, list_paper), 0);
  EXPECT_EQ(f.ink(180, 280, 440, 320, list_paper), 0);
}

// The screens' texts in each language: the texts as written (no language), English, and Japanese,
// whose catalogue translates only the strip's words.
struct text_line {
  const char *name;
  const char *text;                     // the constant the game draws
  const char *english;                  // what the English screen holds
  const char *japanese;                 // what the Japanese screen holds
  std::function<void(stage &)> screen;  // nullptr: the start-up frame
  int x, y, cell;                       // where the text starts; a half-width character's width
  int end;                              // where the next thing on the line starts
  std::set<std::uint32_t> background;   // anything else on the line is the text
};

struct shown {
  frame f;
  std::string text;  // TranslateText's answer while the screen was up
};

// With TILORA_FRAMES set to a folder, each screen is also saved there for review.
shown screen_in(const text_line &line, const std::string &language) {
  shown s;
  const auto capture = [&] {
    s.f = frame::capture();
    s.text = TranslateText(line.text);
    if (const char *folder = std::getenv("TILORA_FRAMES")) {
      std::string name = std::string(folder) + "/language-" + line.name + "-" + (language.empty() ? "as-written" : language) + ".png";
      std::replace(name.begin() + long(std::string(folder).size()), name.end(), ' ', '-');
      SaveBackBufferPng(name.c_str());
    }
  };
  if (!line.screen) {
    // The tests' working folder has no dat/img: the start-up frame says the folder could not be read.
    scripted_run game;
    game.language = language;
    game.input = [](int pass) { return pass == 0 ? nothing() : key(KEY_ESCAPE); };
    game.on_present = [&](int presented) {
      if (presented == 0) capture();
    };
    game.run();
    return s;
  }
  stage st;
  line.screen(st);
  st.script = {nothing()};
  st.language = language;
  st.look = [&](int pass) {
    if (pass == 0) capture();
  };
  st.run();
  return s;
}

// Half-width cells of a text: a character of three UTF-8 bytes (the Japanese here) takes two.
int cells_of(std::string_view text) {
  int cells = 0;
  for (unsigned char c : text) cells += c < 0x80 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 0;
  return cells;
}
int last_character_cells(std::string_view text) { return static_cast<unsigned char>(text.back()) < 0x80 ? 1 : 2; }

// The rightmost column of the line's rows that holds something other than the background; -1 if none.
int rightmost_ink(const frame &f, const text_line &line) {
  for (int x = line.end - 1; x >= std::max(line.x - 2, 0); --x) {
    for (int y = std::max(line.y - 2, 0); y < std::min(line.y + 2 * line.cell + 2, 480); ++y) {
      if (line.background.count(f.at(x, y)) == 0) return x;
    }
  }
  return -1;
}

void on_the_strip(stage &s) {
  solved_result(s, 1);
  s.prepare = [] {
    menu.selected_picture = 2;
    menu.phase = PHASE_CHOSEN;
    choices.show_strip = 1;
    board.helped = true;
  };
}

TEST(LanguageDrawing, EachScreenDrawsItsTextInThePlayersLanguage) {
  const std::set<std::uint32_t> title_bg = {colour::bg_left, colour::bg_right};
  const std::set<std::uint32_t> strip = {0x181818};
  const text_line lines[] = {
      {"failed folder", TEXT_SEARCH_FAILED, "Could not read the folder", TEXT_SEARCH_FAILED, nullptr, 0, 0, 8, 640,
       {colour::cleared}},
      {"title prompt", TEXT_TITLE_PROMPT, "- Press Z or click the mouse! -", TEXT_TITLE_PROMPT,
       [](stage &s) { s.state = STATE_TITLE; }, 190, 340, 8, 640, title_bg},
      {"OK button", TEXT_OK_BUTTON, "This one!", TEXT_OK_BUTTON,
       [](stage &s) {
         s.names = picture_files(3);
         s.prepare = [] { choose(2, 4); };
       },
       160, 340, 8, 300, list_paper},
      {"congratulation", TEXT_CONGRATULATION, "Congratulations!", TEXT_CONGRATULATION,
       [](stage &s) { solved_result(s, 3); }, 210, 250, 10, 440, list_paper},
      {"notice", TEXT_BACK_TO_LIST, "Back to the picture list.", TEXT_BACK_TO_LIST,
       [](stage &s) { solved_result(s, 4); }, 230, 240, 8, 440, list_paper},
      {"result prompt", TEXT_RESULT_PROMPT, "Press Z or click the mouse!", TEXT_RESULT_PROMPT,
       [](stage &s) { solved_result(s, 4); }, 200, 260, 8, 440, list_paper},
      {"strip moves", TEXT_MOVES, "moves", "手数", on_the_strip, 110, 461, 8, 158, strip},
      {"strip time", TEXT_TIME, "time", "時間", on_the_strip, 260, 461, 8, 300, strip},
      // The deal's code follows at the right, nine characters ending at x 630.
      {"strip help", TEXT_HELPED, "helped by S", "Sの助け", on_the_strip, 420, 461, 8, 558, strip},
  };
  for (const text_line &line : lines) {
    const shown written = screen_in(line, "");
    const shown english = screen_in(line, "en");
    const shown japanese = screen_in(line, "ja");
    EXPECT_EQ(written.text, line.text) << line.name;
    EXPECT_EQ(english.text, line.english) << line.name;
    EXPECT_EQ(japanese.text, line.japanese) << line.name;
    EXPECT_EQ(english.f.pixels != written.f.pixels, english.text != line.text) << line.name;
    EXPECT_EQ(japanese.f.pixels != written.f.pixels, japanese.text != line.text) << line.name;
    // Each screen holds a text as long as the one its language has: it ends in its last character's cells.
    for (const shown *s : {&written, &english, &japanese}) {
      const int cells = cells_of(s->text);
      const int ink = rightmost_ink(s->f, line);
      EXPECT_GE(ink, line.x + line.cell * (cells - last_character_cells(s->text))) << line.name << ": " << s->text;
      EXPECT_LE(ink, line.x + line.cell * cells + 1) << line.name << ": " << s->text;
    }
  }
}

}  // namespace
