// selection_notices.cpp — what the list says when it has nothing to play: a chosen picture that cannot be read, and a folder with no pictures.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/catalogue.h"
#include "app/texts.h"
#include "menus/menus.h"
#include "platform/platform.h"
#include "platform/utf8.h"

namespace {

constexpr int CELL_WIDTH = 8;  // a half-width character of the default face at its 16-pixel size
constexpr int LINE_HEIGHT = 20;

// A text cut into lines of at most `cells` half-width cells: at a space where there is one, else
// (a Japanese text, a long path) between any two characters. A path breaks after its separators.
std::vector<std::string> wrap(std::string_view text, int cells) {
  std::vector<std::string> lines;
  std::string line;
  int used = 0;
  std::size_t last_break = std::string::npos;  // in `line`: where it may end
  int cells_at_break = 0;
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = 0;
    int length = platform::decode_utf8(text.data() + at, text.size() - at, c);
    if (length <= 0) length = 1;
    const int width = platform::character_cells(c);
    if (used + width > cells && !line.empty()) {
      std::string rest;
      if (last_break != std::string::npos) {
        rest = line.substr(last_break);
        line.resize(last_break);
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      lines.push_back(line);
      while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
      line = rest;
      used -= cells_at_break;
      if (last_break == std::string::npos) used = 0;
      last_break = std::string::npos;
    }
    line.append(text.substr(at, static_cast<std::size_t>(length)));
    used += width;
    if (c == ' ' || c == '/' || c == '\\') {
      last_break = line.size();
      cells_at_break = used;
    }
    at += static_cast<std::size_t>(length);
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Draws the lines from (x, y) down; the y below the last.
int draw_lines(int x, int y, int cells, int font, int ink, std::string_view text) {
  for (const std::string &line : wrap(text, cells)) {
    DrawFormatTextToHandle(x, y, ink, font, "%s", line.c_str());
    y += LINE_HEIGHT;
  }
  return y;
}

}  // namespace

void draw_unreadable_notice(int font, int ink) {
  draw_lines(118, 120, 20, font, ink, TranslateText(TEXT_UNREADABLE_PICTURE));
}

// In the box that shows a chosen picture's preview: where the pictures come from.
void draw_no_pictures_notice(int font, int ink) {
  constexpr int x = 100, cells = 26;
  int y = draw_lines(x, 70, cells, font, ink, TranslateText(TEXT_NO_PICTURES)) + LINE_HEIGHT / 2;
  const std::string folder = FolderPathShown(PICTURE_FOLDER);
  if (folder.empty()) {
    draw_lines(x, y, cells, font, ink, TranslateText(TEXT_ADD_IN_PAGE));
    return;
  }
  y = draw_lines(x, y, cells, font, ink, TranslateText(TEXT_ADD_TO_FOLDER)) + LINE_HEIGHT / 2;
  draw_lines(x, y, cells, font, ink, folder);
}
